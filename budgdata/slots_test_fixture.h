#pragma once
// For the budgdata tests: item slots in the states a list can hold.

#include <string>

#include "core/budget_data.h"

namespace tools::testing {

// Empties the slot and gives it a code and a frequency: ("-----", "-") is a
// blank item, ("-----", "0") or ("-----", "") a vacant slot.
inline void setSlot(core::BudgetItem& item, std::string code, std::string frequency) {
  item = {};
  item.itemCode = std::move(code);
  item.frequency = std::move(frequency);
}

}  // namespace tools::testing
