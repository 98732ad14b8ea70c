#pragma once
// The account names of the plain-text accounting journal that hledger reads:
// the session journal and budgdata's budget rules name an item's accounts the
// same way, so that hledger's budget report compares them.

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "core/budget_data.h"

namespace core {

// What is spent on an item goes to expenses:CODE, in the budget rules and in
// the session journal alike, so that hledger's budget report compares them.
inline constexpr std::string_view kExpensePrefix = "expenses:";

// A time-payment item's loan: what is still owed on it, paid down by the
// principal of each payment; the budget rules budget that principal there.
inline constexpr std::string_view kLoanPrefix = "liabilities:loan:";

// Checking as the session journal holds it: an envelope per item, money set
// aside for it, and the free rest.
inline constexpr std::string_view kEnvelopePrefix = "assets:checking:envelope:";
inline constexpr std::string_view kFreeAccount = "assets:checking:free";

// Where a deposit comes from: income:SOURCE.
inline constexpr std::string_view kIncomePrefix = "income:";

// The opening balances and the adjustments of a start: money the journal
// takes in as it stands, neither earned nor paid.
inline constexpr std::string_view kEquityPrefix = "equity:";

// Cents as the journal writes them: "$-12.34".
std::string journalDollarsOf(std::int64_t cents);

// A code as one component of an account name, as the screen shows it and
// as hledger can take it: letters, digits, signs and single inner blanks
// stay, a PC character above 127 becomes its Unicode character in UTF-8.
// Only what hledger cannot take is escaped, as "_" and the byte's two hex
// digits: ':' (which would start a subaccount), a blank at either end or
// after another blank (two blanks end an account name), control bytes and
// the no-break space 255. A '_' that two upper-case hex digits follow is
// escaped too ("_5F"), so that different codes never give the same name.
std::string accountComponentOf(std::string_view code);

// prefix + the component of code, made unique among used: an empty code is
// "row N" (its row number), and a name already used gets " row N" added.
std::string uniqueAccountName(std::string_view prefix, std::string_view code, int rowNumber,
                              std::set<std::string>& used);

// The account names of the 38 item slots under prefix ("expenses:",
// "assets:checking:envelope:"), 1..38, made unique in slot order by
// uniqueAccountName, so the budget rules and the session journal give an
// item the same name; a vacant or blank slot is "blank row N".
using ItemAccountNames = std::array<std::string, core::kItemSlots + 1>;
ItemAccountNames itemAccountNames(const core::BudgetData& data, std::string_view prefix);

}  // namespace core
