/*
 * Empties a data set into the shape of its cycle letter and recognises slots never entered.
 */
#include "core/budget_data.h"

namespace core {

CycleShape cycleShapeFor(std::string_view programType) {
  if (programType == "W" || programType == "B") return {5, 5, 4};
  if (programType == "S") return {2, 2, 2};
  return {};
}

void createTables(BudgetData& data, std::string_view programType) {
  // programType must not view data's own string, which this assignment replaces.
  data = BudgetData{};
  data.programType = std::string(programType);
  data.shape = cycleShapeFor(programType);
}

bool isVacantSlot(const BudgetItem& item) {
  return item.itemCode == kVacantCode && (item.frequency == "0" || item.frequency.empty());
}

}  // namespace core
