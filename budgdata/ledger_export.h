#pragma once
// The budget as periodic transaction rules of the plain-text accounting
// journal read by hledger: each budget period the items' budget figures go
// out, the income sources' figures come in, and what is left over (the free
// amount) balances the rule on equity:unbudgeted.

#include <array>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/budget_data.h"
#include "core/ledger_accounts.h"
#include "core/status.h"

namespace tools {

inline constexpr std::string_view kUnbudgetedAccount = "equity:unbudgeted";
// The rules' one commodity, declared as the session journal declares it.
inline constexpr std::string_view kCommodityDirective = "commodity $1000.00";
// An amount of the data file's form as a plain decimal ("1.5E+07" ->
// "15000000", ".16" -> "0.16"), the digits unchanged.
std::string plainDecimalOf(std::string_view amountText);

// The period expressions of the rules of a cycle: "weekly", "biweekly",
// "monthly"; a twice-monthly budget has two rules a month, on the 1st and the 16th.
std::vector<std::string> periodExpressionsOf(std::string_view programType);

// Writes the rules. Items that are vacant or blank and figures of 0 get no
// posting. A cycle letter with no budget period writes nothing and is an error.
core::Status writeLedgerRules(const core::BudgetData& data, std::ostream& out);

}  // namespace tools
