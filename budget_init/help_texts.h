#pragma once
// The texts of the field help screens, row by row. Each row is written from
// column 11 as its pieces, one after another.

#include <string>
#include <vector>

#include "budget_init/table_geometry.h"

namespace tallyset {

struct HelpRow {
  int row = 0;
  std::vector<std::string> pieces;
};
using HelpPage = std::vector<HelpRow>;

// The words the help uses for the budget cycle: the period word ("weekly",
// "biweekly", "twice monthly", "monthly") and the frequency letter of an item
// paid once per budget period (W, B, T; none in a monthly budget).
struct CycleWords {
  std::string period;
  std::string letter;
  bool monthly = false;
};
CycleWords cycleWordsFor(char cycle);

// The column that stands for the arrears note: one right of the arrears marker.
inline constexpr int kArrearsNoteColumn = kArrearsColumn + 1;

// The help page of a field's marker column (item code, interest, escrow,
// balance, payment, frequency, the arrears note); empty for any other column.
HelpPage helpPageForColumn(int column, const CycleWords& words);
// The two pages of the arrears help.
HelpPage arrearsFirstPage();
HelpPage arrearsSecondPage();

}  // namespace tallyset
