/*
 * Works out totals and yes-or-no answers from a data set without changing it. The free amount
 * rests on the two totals, and the bill test rests on the clamped item count and the envelope
 * codes.
 */
#include "core/budget_figures.h"

#include <algorithm>

namespace core {

float totalIncomeOf(const core::BudgetData& data) {
  // Single precision rounds at each addition, so a wider type or another order could change the
  // last digits.
  float total = 0;
  for (int source = 1; source <= core::kIncomeSources; ++source)
    total += data.incomes[static_cast<size_t>(source)].incomeFigure;
  return total;
}

float totalExpensesOf(const core::BudgetData& data) {
  float total = 0;
  for (int slot = 1; slot <= core::kItemSlots; ++slot)
    total += data.items[static_cast<size_t>(slot)].budgetFigure;
  return total;
}

float freeAmountOf(const core::BudgetData& data) {
  return totalIncomeOf(data) - totalExpensesOf(data);
}

int paymentsPerYear(std::string_view frequency) {
  if (frequency == "W") return 52;
  if (frequency == "B") return 26;
  if (frequency == "T") return 24;
  if (frequency == "M") return 12;
  if (frequency == "Q") return 4;
  if (frequency == "S") return 2;
  if (frequency == "A") return 1;
  return 0;
}

int listedItemCount(const core::BudgetData& data) {
  // A stored count of 45 gives 38 and one of -3 gives 0.
  return std::clamp<int>(data.itemCount, 0, core::kItemSlots);
}

bool isEmptyRowCode(std::string_view code) {
  return code.empty() || code == kVacantCode;
}

bool isVacantOrBlankItem(const core::BudgetItem& item) {
  return core::isVacantSlot(item) || (item.itemCode == kVacantCode && item.frequency == "-");
}

std::string_view cycleName(std::string_view programType) {
  if (programType == "W") return "weekly";
  if (programType == "B") return "biweekly";
  if (programType == "S") return "twice monthly";
  if (programType == "M") return "monthly";
  return {};
}

bool isSpendingEnvelopeCode(std::string_view itemCode) {
  return itemCode == "GAS" || itemCode == "GROC" || itemCode == "MISC";
}

bool isBillItem(const core::BudgetData& data, int item) {
  // Must come before the table is indexed, since item may be any number.
  if (item < 1 || item > listedItemCount(data)) return false;
  // With a timePaymentCount of 3, items 1 to 3 are billed here even when weekly or coded GAS.
  if (item <= std::min<int>(data.timePaymentCount, listedItemCount(data))) return true;
  const core::BudgetItem& entry = data.items[static_cast<size_t>(item)];
  const std::string_view frequency = entry.frequency;
  // W, B and T are absent, so a weekly item past the time payments is not billed.
  const bool billFrequency =
      frequency == "M" || frequency == "Q" || frequency == "S" || frequency == "A";
  return billFrequency && !isSpendingEnvelopeCode(entry.itemCode);
}

}  // namespace core
