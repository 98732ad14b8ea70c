#pragma once
// Where the session screens put their items: one list of the items in use,
// shown down the left half of the screen, and in two halves (like the budget
// table) when there are more than 19. The same geometry for the deposit,
// the bills, the spending and the status screens.

#include <string>
#include <string_view>
#include <vector>

#include "budget_session/money_steps.h"
#include "core/budget_data.h"
#include "core/colour_roles.h"
#include "core/suite.h"

namespace budget {

inline constexpr int kFirstItemRow = 3;
inline constexpr int kRowsPerHalf = 19;
inline constexpr int kRightHalfColumn = 41;

// Item i of the data set; i is an item index 1..38 the caller has checked.
inline const core::BudgetItem& itemOf(const core::BudgetData& data, int i) {
  return data.items[static_cast<size_t>(i)];
}

// The items money is spent from: GAS, GROC, MISC and every item paid once
// per budget period (W, B, T in their budgets) or indefinite (I); never a
// time-payment item, which is paid through Pay Bills.
std::vector<int> spendingItems(const core::BudgetData& data);
bool isSpendingItem(const core::BudgetData& data, int item);

// Screen row and first column of the n-th listed item (0-based).
int listRowOf(int position);
int listColumnOf(int position);

// The position of an item in a list, or -1 when it is not listed.
int positionOf(const std::vector<int>& list, int item);

// Row 1: the screen's title in the banner colour and the session date.
void drawScreenTitle(core::Suite& suite, std::string_view title);
// Row 2: the column heading over each half in use.
void drawHeadings(core::Suite& suite, std::string_view heading, int listed);
// Rows 3..21 cleared in the normal colour.
void clearItemArea(core::Suite& suite);

// A list row blanked in the normal colour from the item's first column to
// its last (lastColumnOf), so that a row drawn again keeps nothing of a
// wider amount.
void blankListRow(core::Suite& suite, int position, int listed);

// The item number ("##") and code ("\   \") at the start of a list row.
void drawNumberAndCode(core::Suite& suite, int position, int item);

// The last column a list row may use: the end of the left half when a right
// half stands beside it, else column 80.
int lastColumnOf(int position, int listed);

// A field of a list row, written after the field before it and `gap` blanks
// (in the normal colour) away from it, in `role`. A figure wider than its
// mask (shown with "%") then moves the rest of the row to the right instead
// of being overwritten by the next field; what would pass lastColumn is cut
// there, so a row never runs into the other half or the next row.
void showNextField(core::Suite& suite, int lastColumn, std::string_view text, int gap = 1,
                   core::Role role = core::Role::Normal);

// The code as a question names it: its first 5 characters, no blanks after.
std::string shownCode(const core::BudgetItem& item);

// Row 23 in the help-line colour.
void showHelpLine(core::Suite& suite, std::string_view text);

// An amount as a question names it: "65.00".
std::string plainAmount(float amount);

// The note under a payment's or a spending's question when the envelope
// holding `held` cannot pay `amount`: how much free money gives; empty when
// the envelope holds enough.
std::string shortfallNotice(std::string_view code, float held, float amount);

}  // namespace budget
