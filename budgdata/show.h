#pragma once
// `budgdata show [FILE]`: the data set as a readable summary for the terminal.

#include <ostream>
#include <string>
#include <vector>

#include "core/budget_data.h"

namespace tools {

// The cycle, the items in use (code, frequency, payment, budget figure,
// arrears; a blank item marked, "no budget items yet" when there is none), the income sources in
// use with their total, the savings, the reserve accounts in use, the checking balance, and income
// minus expenses. Amounts are shown to the cent as the programs' masks show them; codes as the
// characters the screen shows for them.
void writeBudgetSummary(const core::BudgetData& data, std::ostream& out);

// The subcommand: args are the words after "show". Returns the exit status:
// 0 shown, 1 the file could not be read, 2 a wrong command line.
int runShowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
