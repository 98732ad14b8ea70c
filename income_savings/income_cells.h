#pragma once
// The cells of the ESTIMATED INCOME block and the texts its prompts share.

#include <string_view>

#include "core/budget_data.h"
#include "income_savings/field_marker.h"
#include "income_savings/purse_run.h"

namespace purserep {

inline constexpr int kFirstIncomeRow = 4;  // source 1
inline constexpr int kLastIncomeRow = 9;   // source 6
inline constexpr int kIncomeCodeColumn = 3;
inline constexpr int kIncomeAmountColumn = 9;

inline constexpr std::string_view kIncomeEntryHelp = "E=Error  Z=Menu  H=Help";
inline constexpr std::string_view kIncomeEditorHelp =
    "Use Arrow keys to move Cursor. R=Ready to correct. D=Done  Z=Menu";

inline bool isIncomeIndex(int source) { return source >= 1 && source <= core::kIncomeSources; }
inline int incomeRowOf(int source) { return source + 3; }

inline core::IncomeSource& incomeSource(PurseRun& run, int source) {
  return run.suite.data.incomes[static_cast<size_t>(source)];
}

// A source's budget figure in its amount cell (columns 10 to 17).
void showIncomeFigure(PurseRun& run, int source);

}  // namespace purserep
