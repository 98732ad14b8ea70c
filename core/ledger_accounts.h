#pragma once
// The account names of the plain-text accounting journal that hledger reads:
// the session journal and budgdata's budget rules name an item's accounts the
// same way, so that hledger's budget report compares them.

#include <array>
#include <set>
#include <string>
#include <string_view>

#include "core/budget_data.h"

namespace core {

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

}  // namespace core
