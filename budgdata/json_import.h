#pragma once
// The way back from the JSON form of a data set (budgdata_json_export.h) to
// BudgetData, for `budgdata import --json`.

#include <nlohmann/json.hpp>

#include "core/budget_data.h"
#include "core/status.h"

namespace tools {

// Reads every field of the data set from document. Every field must be
// there with the kind of value the data file holds (a text the file can
// store, a whole number in 16 bits, a finite single-precision amount),
// every table with its length for the cycle, every item slot once in
// "items" or "unusedSlots", every income row and reserve account once; the
// worked-out figures (totalIncome, totalExpenses, freeAmount) and an item's
// "blank" are not read. A name the data set does not have is refused, so a
// misspelt field is never lost in silence. A data set the programs refuse
// is refused too: an item count outside 0..38, setupDone other than 1.
// Messages name the field in jq's path form: ".items[2].payment: ...".
// A refused document leaves data as it was.
core::Status dataSetOfJson(const nlohmann::json& document, core::BudgetData& data);

}  // namespace tools
