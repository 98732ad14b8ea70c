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

// Entry [w][d] is how many budget periods' shares a monthly item's envelope
// should already hold, before the session's own deposit, when the session
// falls in week (or on payday) w and the item is due in week (or half
// month) d. A monthly bill is funded by the shares of the periods up to and
// including its due period, so the session of its due week still owes the
// shares before it, and the session after it owes none. The entry is
// negative, like every other amount behind, so that the monthly item's
// arrears (budget figure times this entry) read the same way: a bill due in
// the week the budget is made starts behind by what this week's share does
// not cover, and a bill paid in full from the envelope that holds its four
// (or two) shares leaves the item at 0.
//
// Weekly: the weeks since the due week, the due week's own not counted:
//   (w - d - 1) mod 4. Week 5 counts on from week 4.
// Biweekly: a session covers its week and the next; when it covers the due
//   week the envelope should hold the one share before it, after the session
//   that paid it none, a session later one again.
// Twice monthly: on the due payday the other payday's share, else none.
namespace {

int sharesOwedBefore(std::string_view programType, int w, int d) {
  const int weeksSince = ((w - d) % 4 + 4) % 4;
  if (programType == "S") return w == d ? 1 : 0;
  if (programType == "B") return weeksSince == 0 || weeksSince == 3 ? 1 : 0;
  return ((w - d - 1) % 4 + 4) % 4;
}

}  // namespace

void fillWeeksBehindTable(BudgetData& data) {
  const auto& shape = data.shape;
  for (int w = 1; w <= shape.behindRows; ++w)
    for (int d = 1; d <= shape.behindColumns; ++d)
      data.weeksBehindTable[static_cast<size_t>(w)][static_cast<size_t>(d)] =
          static_cast<std::int16_t>(-sharesOwedBefore(data.programType, w, d));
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
