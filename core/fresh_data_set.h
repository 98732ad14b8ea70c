#pragma once
// The data set as the set-up program leaves it: every item slot vacant, no
// income or reserve rows entered, the weeks-behind table filled for the cycle.

#include <cstdint>
#include <string_view>

#include "core/budget_data.h"

namespace core {

BudgetData freshDataSet(std::string_view programType, std::int16_t backupMode = 3);

// Fills weeksBehindTable for the cycle of the data set (see the .cc for the values).
void fillWeeksBehindTable(BudgetData& data);

// A readable default colour set, in CLRVALUE order.
ColourSettings defaultColourSettings();

}  // namespace core
