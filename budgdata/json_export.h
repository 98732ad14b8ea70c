#pragma once
// `budgdata export --json`: the whole data set as one JSON object, every
// field of the data file under its name, so that `budgdata import --json`
// can write the same file back byte for byte.

#include <ostream>

#include "core/budget_data.h"

namespace tools {

// The scalars, the three figures worked out from them (totalIncome,
// totalExpenses, freeAmount; the import does not read them back), then
// "items" (the items in use, each with its "slot" and "blank"),
// "unusedSlots" (every other slot: vacant, or past itemCount), "incomeSources" and
// "reserveAccounts" (every row, with its "number"), "spareItemRow", "weeksBehindTable", "auxListA"
// and "auxListB". Strings in ASCII with \u escapes; amounts with the digits of the data file.
void writeJsonExport(const core::BudgetData& data, std::ostream& out);

}  // namespace tools
