/*
 * Chooses the items that can be spent from and draws the list screens piece by piece. The list
 * functions take a 0-based position, not an item number; listRowOf, listColumnOf and lastColumnOf
 * turn it into a stretch of one screen row. drawNumberAndCode starts that row and showNextField
 * goes on from wherever the cursor stands, so fields must be drawn from left to right with no
 * other output between them. The list's length is not kept here: callers pass it, and it must be
 * the same for the headings and the rows.
 */
#include "budget_session/item_rows.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "budget_session/money_steps.h"
#include "budget_session/screen_rows.h"
#include "core/budget_figures.h"
#include "core/colour_roles.h"
#include "core/masks.h"
#include "core/screen_text.h"

namespace budget {

namespace {

// The frequency letter of an item paid once per budget period of the cycle.
std::string_view ownPeriodLetter(std::string_view programType) {
  if (programType == "W") return "W";
  if (programType == "B") return "B";
  if (programType == "S") return "T";
  // Other program types have no such letter.
  return {};
}

}  // namespace

bool isSpendingItem(const core::BudgetData& data, int item) {
  // Must come first, as itemOf indexes the array without a check.
  if (!core::isItemIndex(item)) return false;
  const core::BudgetItem& it = itemOf(data, item);
  if (core::isVacantOrBlankItem(it)) return false;
  // A loan is paid through Pay Bills, where its payment is split into
  // interest, escrow and principal, whatever its frequency.
  if (isTimePaymentItem(data, item)) return false;
  // These codes count whatever their frequency, but only after the loan test above has had its
  // say.
  if (isSpendingEnvelopeCode(it.itemCode)) return true;
  if (it.frequency == "I") return true;
  const std::string_view own = ownPeriodLetter(data.programType);
  // Without the test for empty, an item with an empty frequency would match a program type that
  // has no letter of its own.
  return !own.empty() && it.frequency == own;
}

std::vector<int> spendingItems(const core::BudgetData& data) {
  std::vector<int> items;
  for (int i : itemsInUse(data))
    if (isSpendingItem(data, i)) items.push_back(i);
  return items;
}

int listRowOf(int position) {
  // Position 0 is on row 3, 18 on row 21, and 19 on row 3 again, this time in the right half; 38
  // items just fill both halves.
  return kFirstItemRow + position % kRowsPerHalf;
}

int listColumnOf(int position) {
  return position < kRowsPerHalf ? 1 : kRightHalfColumn;
}

int positionOf(const std::vector<int>& list, int item) {
  for (size_t n = 0; n < list.size(); ++n)
    if (list[n] == item) return static_cast<int>(n);
  return -1;
}

void drawScreenTitle(core::Suite& suite, std::string_view title) {
  core::useRole(suite, core::Role::Banner);
  core::showAt(suite, 1, 1, title);
  core::useRole(suite, core::Role::Normal);
  core::show(suite, "  Session ");
  core::show(suite, suite.session.sessionDate);
}

void drawHeadings(core::Suite& suite, std::string_view heading, int listed) {
  core::useRole(suite, core::Role::Normal);
  core::showAt(suite, 2, 1, heading);
  if (listed > kRowsPerHalf) core::showAt(suite, 2, kRightHalfColumn, heading);
}

void clearItemArea(core::Suite& suite) {
  core::useRole(suite, core::Role::Normal);
  for (int row = kFirstItemRow; row < kFirstItemRow + kRowsPerHalf; ++row)
    core::blankRow(suite, row);
}

void blankListRow(core::Suite& suite, int position, int listed) {
  const int first = listColumnOf(position);
  core::useRole(suite, core::Role::Normal);
  // The width is 80 blanks for a single list and 40 for either half of a double one.
  core::showAt(suite, listRowOf(position), first,
               std::string(static_cast<size_t>(lastColumnOf(position, listed) - first + 1), ' '));
}

void drawNumberAndCode(core::Suite& suite, int position, int item) {
  const int column = listColumnOf(position);
  core::showAt(suite, listRowOf(position), column, core::formatMask(item, "##"));
  core::showAt(suite, listRowOf(position), column + 3,
               core::formatText(suite.data.items[static_cast<size_t>(item)].itemCode));
}

int lastColumnOf(int position, int listed) {
  // With 20 items listed, position 0 ends at column 40 and position 19 at column 80.
  return listed > kRowsPerHalf && position < kRowsPerHalf ? kRightHalfColumn - 1
                                                          : console::kColumns;
}

void showNextField(core::Suite& suite, int lastColumn, std::string_view text, int gap,
                   core::Role role) {
  // Measured anew at each use because every write moves the cursor. With lastColumn 40 and the
  // cursor at 36, a gap of 1 leaves room for 4 characters of text. The max keeps a cursor past
  // lastColumn from turning into a huge unsigned length.
  const auto roomLeft = [&suite, lastColumn] {
    return static_cast<size_t>(std::max(0, lastColumn - suite.con.screen.column + 1));
  };
  core::useRole(suite, core::Role::Normal);
  const std::string blanks(static_cast<size_t>(gap), ' ');
  core::show(suite, blanks.substr(0, roomLeft()));
  core::useRole(suite, role);
  if (roomLeft() > 0) core::show(suite, text.substr(0, roomLeft()));
  core::useRole(suite, core::Role::Normal);
}

std::string shownCode(const core::BudgetItem& item) {
  std::string code = core::formatText(item.itemCode);
  while (!code.empty() && code.back() == ' ') code.pop_back();
  return code;
}

void showHelpLine(core::Suite& suite, std::string_view text) {
  core::useRole(suite, core::Role::HelpLine);
  // Blanked first so that nothing of a longer text stays behind the new one.
  core::blankRow(suite, kHelpRow);
  core::showAt(suite, kHelpRow, 1, text);
}

std::string plainAmount(float amount) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(amount));
  return buffer;
}

std::string shortfallNotice(std::string_view code, float held, float amount) {
  const float shortfall = shortfallOf(held, amount);
  if (shortfall <= 0) return {};
  return std::string(code) + "'s envelope lacks " + plainAmount(shortfall) +
         ": that much comes from free money";
}

}  // namespace budget
