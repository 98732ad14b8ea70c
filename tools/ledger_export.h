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
#include "core/status.h"

namespace tools {

inline constexpr std::string_view kUnbudgetedAccount = "equity:unbudgeted";
// What is spent on an item goes to expenses:CODE, in the budget rules and in
// the session journal alike, so that hledger's budget report compares them.
inline constexpr std::string_view kExpensePrefix = "expenses:";

// A code as one component of an account name, safe inside a posting:
// letters, digits, '-', '.' and single inner blanks stay; every other byte
// (a blank at either end or beside another blank, ':', ';', '_', brackets,
// PC characters above 127...) becomes "_" and its two hex digits, so that
// different codes never give the same name.
std::string accountComponentOf(std::string_view code);

// prefix + the component of code, made unique among used: an empty component
// or one already used gets "_n" and the row number (which no code can give).
std::string uniqueAccountName(std::string_view prefix, std::string_view code, int rowNumber,
                              std::set<std::string>& used);

// The account names of the 38 item slots under prefix ("expenses:",
// "assets:checking:envelope:"), 1..38. Items in use are named in slot order
// by uniqueAccountName, so the budget rules and the session journal give an
// item the same name; a vacant or blank slot gets its component and "_n" and
// its slot number, which no item in use can have.
using ItemAccountNames = std::array<std::string, core::kItemSlots + 1>;
ItemAccountNames itemAccountNames(const core::BudgetData& data, std::string_view prefix);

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
