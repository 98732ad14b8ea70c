#pragma once
// The budget as periodic transaction rules of the plain-text accounting
// journal read by hledger: each budget period the items' budget figures go
// out on expenses:CODE (a loan's principal on liabilities:loan:CODE) and the
// income sources' figures come in, each a goal of its own. Started on the
// household's first budget session, every period begins on a payday, so
// that hledger's budget report over the rules and the session journal puts
// as many paydays against as many periods.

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

// The rules' one commodity, declared as the session journal declares it.
inline constexpr std::string_view kCommodityDirective = "commodity $1000.00";
// An amount of the data file's form as a plain decimal ("1.5E+07" ->
// "15000000", ".16" -> "0.16"), the digits unchanged.
std::string plainDecimalOf(std::string_view amountText);

// The period expressions of the rules of a cycle. From the first session
// date ("YYYY-MM-DD"): "every 7 days from DATE", "every 14 days from DATE",
// "every 5th day of month from DATE", and for a twice-monthly budget two
// rules, on the session's day and fifteen days from it. Without one, as
// hledger aligns them: "weekly", "biweekly", "monthly", the 1st and the 16th.
std::vector<std::string> periodExpressionsOf(std::string_view programType,
                                             std::string_view firstSession = {});

// Writes the rules, from firstSession on when given. Items that are vacant
// or blank and figures of 0 get no posting; a time-payment item's figure is
// split as its next payment would be (interest at its balance now and escrow
// spent, the rest on its loan). A cycle letter with no budget period writes
// nothing and is an error.
core::Status writeLedgerRules(const core::BudgetData& data, std::ostream& out,
                              std::string_view firstSession = {});

}  // namespace tools
