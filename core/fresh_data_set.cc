#include "core/fresh_data_set.h"

namespace core {

BudgetData freshDataSet(std::string_view programType, std::int16_t backupMode) {
  BudgetData data;
  createTables(data, programType);
  for (int i = 1; i <= kItemSlots; ++i) {
    auto& item = data.items[static_cast<size_t>(i)];
    item.itemCode = kVacantCode;
    item.frequency = "0";
    for (int k = 1; k <= 3; ++k) item.itemAuxText[static_cast<size_t>(k)] = "0";
  }
  for (int n = 1; n <= kAuxListLength; ++n) {
    data.auxListA[static_cast<size_t>(n)] = "0";
    data.auxListB[static_cast<size_t>(n)] = "0";
  }
  data.auxText = "0";
  data.itemCount = kItemSlots;
  data.timePaymentCount = 0;
  data.backupMode = backupMode;
  data.setupDone = 1;
  data.incomeSavingsInitiated = 0;
  fillWeeksBehindTable(data);
  return data;
}

// Entry [w][d] is how many budget periods behind a monthly item is when the
// session falls in week (or on payday) w and the item is due in week (or
// half month) d. It is negative, like every other amount behind, so that the
// monthly item's arrears (budget figure times this entry) read the same way.
//
// Weekly: the weeks since the last due week, (w - d) when w >= d, else the
//   due week was last month, (w - d + 4) weeks ago. Week 5 counts on.
// Biweekly: the same weeks counted in whole two-week periods, halved and
//   rounded down.
// Twice monthly: the paydays since the due half, (p - h) mod 2.
void fillWeeksBehindTable(BudgetData& data) {
  const auto& shape = data.shape;
  const bool biweekly = data.programType == "B";
  const bool twiceMonthly = data.programType == "S";
  for (int w = 1; w <= shape.behindRows; ++w) {
    for (int d = 1; d <= shape.behindColumns; ++d) {
      int periods = 0;
      if (twiceMonthly) {
        periods = (w - d + 2) % 2;
      } else {
        const int weeks = w >= d ? w - d : w - d + 4;
        periods = biweekly ? weeks / 2 : weeks;
      }
      data.weeksBehindTable[static_cast<size_t>(w)][static_cast<size_t>(d)] =
          static_cast<std::int16_t>(-periods);
    }
  }
}

ColourSettings defaultColourSettings() {
  // marker blinking yellow on blue; normal bright white on blue; prompt yellow
  // on black; help line black on cyan; banner bright white on red; title in
  // yellow rules, light red stripes and the name on green; help box black on white.
  static constexpr std::int16_t values[24] = {30, 15, 14, 0, 15, 7, 14, 12, 15, 11, 1, 1,
                                              0,  3,  4,  0, 1, 4, 2,  1,  0, 0,  7, 0};
  ColourSettings settings;
  for (int n = 0; n < 24; ++n) settings.value[static_cast<size_t>(n + 1)] = values[n];
  return settings;
}

}  // namespace core
