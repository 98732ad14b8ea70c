/*
 * Draws the budget status page, one row for each item in use with the totals around them, and
 * prints it on request. runStatusStep settles the session week first, then has drawStatusPage read
 * the step history and hand that one copy to each row. A row's due text asks the history what is
 * owed before it falls back on the schedule in the budget data. The totals are worked out apart
 * from the drawing, in statusTotalsOf, and nothing here changes the budget figures.
 */
#include "budget_session/status_screen.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "budget_session/bill_schedule.h"
#include "budget_session/item_rows.h"
#include "budget_session/step_history.h"
#include "budget_session/money_steps.h"
#include "budget_session/prompts.h"
#include "budget_session/screen_rows.h"
#include "budget_session/session_week.h"
#include "console/printer.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/screen_text.h"

namespace budget {

namespace {

constexpr std::string_view kHeading = "No Code    Share Envelope  Arrears Due ";
// Over the unpaid balance of a time-payment item, when the list has one half.
constexpr std::string_view kBalanceHeading = "Balance";
// kHeading is 39 characters long, so a heading that starts in column 1 ends before this column.
constexpr int kBalanceHeadingColumn = 41;
// The empty first name lets a month number 1 to 12 index the table directly.
constexpr std::array<std::string_view, 13> kMonthNames{
    "", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// An amount in the marker colour when it is below zero: an envelope that
// paid out more than it held took the money from free funds.
// Written at the cursor.
void showSignedAmount(core::Suite& suite, float value, std::string_view mask) {
  core::useRole(suite, value < 0 ? core::Role::Marker : core::Role::Normal);
  core::show(suite, core::formatMask(value, mask));
  core::useRole(suite, core::Role::Normal);
}

// Gives the first flagged week only, counted from 1; later flags are not shown. With only week 2
// flagged the text is "2nd" for program type S and "Wk2" for the others. Empty when no week up to
// dueWeeks is flagged.
std::string dueWeekText(const core::BudgetData& data, const core::BudgetItem& it) {
  for (int week = 1; week <= data.shape.dueWeeks; ++week) {
    if (it.dueWeekFlag[static_cast<size_t>(week)] != 1) continue;
    if (data.programType == "S") return week == 1 ? "1st" : "2nd";
    return "Wk" + std::to_string(week);
  }
  return "";
}

// Searches the twelve months beginning with the one after the session's, so the session month
// itself is tried last. With session month 11, step 1 gives 11 % 12 + 1 = 12 (Dec), step 2 gives
// Jan and step 12 gives Nov. A session month outside 1 to 12 counts as 0, which starts the search
// at January.
std::string dueMonthText(const core::BudgetItem& it, int sessionMonth) {
  const int from = sessionMonth >= 1 && sessionMonth <= 12 ? sessionMonth : 0;
  for (int step = 1; step <= 12; ++step) {
    const int month = (from + step - 1) % 12 + 1;
    if (it.dueMonthFlag[static_cast<size_t>(month)] == 1)
      return std::string(kMonthNames[static_cast<size_t>(month)]);
  }
  return "";
}

// position is the row's place in the list and item its slot in the budget data; listed, the length
// of the whole list, decides between the one-half and two-half layouts. The fields go out in the
// order of kHeading.
void drawItemRow(BudgetRun& run, const StepHistory& history, int position, int item,
                 int listed) {
  const int last = lastColumnOf(position, listed);
  core::Suite& suite = run.suite;
  const core::BudgetItem& it = itemOf(suite.data, item);
  core::useRole(suite, core::Role::Normal);
  drawNumberAndCode(suite, position, item);
  showNextField(suite, last, core::formatMask(it.budgetFigure, "####.##"));
  showNextField(suite, last, core::formatMask(it.reserveHeld, "#####.##"), 1,
                it.reserveHeld < 0 ? core::Role::Marker : core::Role::Normal);
  showNextField(suite, last, core::formatMask(it.arrears, "#####.##"));
  const std::string due = dueTextOf(suite.data, suite.session, history, item);
  const core::Role dueRole = due == "NOW" ? core::Role::Marker : core::Role::Normal;
  if (!isTimePaymentItem(suite.data, item)) {
    showNextField(suite, last, due, 1, dueRole);
    return;
  }
  // A time-payment item's unpaid balance: after the due date when the list
  // has one half; in whole dollars in the place of the due date when it has
  // two (the code then shows in the marker colour when it is due).
  if (listed <= kRowsPerHalf) {
    // Pads the due text to three characters without cutting a longer one, so the balance keeps its
    // column: an empty text becomes three blanks, while "NOW" stays as it is.
    showNextField(suite, last, (due + "   ").substr(0, std::max<size_t>(3, due.size())), 1,
                  dueRole);
    showNextField(suite, last, core::formatMask(it.balance, "######.##"));
    return;
  }
  showNextField(suite, last, core::formatMask(it.balance, "#####"));
  if (due == "NOW") {
    core::useRole(suite, core::Role::Marker);
    core::showAt(suite, listRowOf(position), listColumnOf(position) + 3,
                 core::formatText(it.itemCode));
    core::useRole(suite, core::Role::Normal);
  }
}

void drawTotals(BudgetRun& run) {
  core::Suite& suite = run.suite;
  const StatusTotals totals = statusTotalsOf(suite.data);
  core::useRole(suite, core::Role::Normal);
  // Shares row 1 with the title, so it has to be drawn after the rows are blanked. Each show
  // carries on at the cursor the one before it left.
  core::showAt(suite, 1, 42, "Savings ");
  core::show(suite, core::formatMask(totals.savings, "######.##"));
  core::show(suite, "  Reserves ");
  core::show(suite, core::formatMask(totals.reserves, "######.##"));
  core::showAt(suite, kTotalsRow, 1, "Checking ");
  core::show(suite, core::formatMask(totals.checking, "######.##"));
  core::show(suite, "  All envelopes ");
  core::show(suite, core::formatMask(totals.envelopes, "######.##"));
  core::show(suite, "  Free in checking ");
  showSignedAmount(suite, totals.freeInChecking, "######.##");
}

// Where the page went, in words: the spooler's job, or the file.
std::string receiptText(const console::PrintReceipt& receipt) {
  switch (receipt.where) {
    case console::PrintReceipt::Where::Spooler:
      return receipt.job.empty()
                 ? "The page went to the print spooler (lp)."
                 : "The page went to the print spooler (lp) as job " + receipt.job + ".";
    case console::PrintReceipt::Where::File: {
      // The file as the printer route names it, or its name alone where
      // the whole path would not fit on the row.
      constexpr std::string_view kLead = "No print spooler: the page was added to ";
      std::string file = receipt.file.string();
      // The 16 covers the full stop added here and the 14 characters of " Press any key" that
      // printPage appends, with one column to spare. The lead takes 40, so a path longer than
      // kColumns - 56 is cut to its file name.
      if (kLead.size() + file.size() + 16 > static_cast<size_t>(console::kColumns))
        file = receipt.file.filename().string();
      return std::string(kLead) + file + ".";
    }
    case console::PrintReceipt::Where::Nowhere:
      break;
  }
  return "The page was not printed: no spooler, and PRINTOUT.TXT cannot be written.";
}

// The page as it stands, without the help line and the question.
void printPage(BudgetRun& run) {
  // The print is taken from the screen as it stands, so the help and prompt rows must be cleared
  // before it, and the receipt shown only after it.
  core::useRole(run.suite, core::Role::HelpLine);
  core::blankRow(run.suite, kHelpRow);
  clearPromptRows(run.suite);
  const console::PrintReceipt receipt =
      console::printScreenWithReceipt(run.suite.con.screen, run.printer);
  tellAndWait(run.suite, receiptText(receipt) + " Press any key");
}

}  // namespace

StatusTotals statusTotalsOf(const core::BudgetData& data) {
  double envelopes = 0;
  for (int i : itemsInUse(data)) envelopes += itemOf(data, i).reserveHeld;
  StatusTotals totals;
  totals.checking = data.checkingBalance;
  totals.envelopes = static_cast<float>(envelopes);
  totals.freeInChecking = static_cast<float>(double(data.checkingBalance) - envelopes);
  totals.savings = data.totalSavings;
  totals.reserves = data.totalReserves;
  return totals;
}

std::string dueTextOf(const core::BudgetData& data, const core::SessionState& session,
                      const StepHistory& history, int item) {
  if (!core::isItemIndex(item)) return "";
  const BillStanding standing = billStandingOf(data, session, history, item);
  // Half a cent is the threshold because the amounts are floats: a remainder of 0.004 counts as
  // settled.
  if (standing.owed >= 0.005f) return "NOW";
  // With no payment found the schedule alone decides, and may still say NOW. Once there is a
  // payment, the lines below skip the isDueNow test, so a settled bill shows its week or month
  // instead of NOW.
  if (standing.paidOn.empty()) return nextDueText(data, session, item);
  const core::BudgetItem& it = itemOf(data, item);
  if (it.frequency == "M") return dueWeekText(data, it);
  if (it.frequency == "Q" || it.frequency == "S" || it.frequency == "A")
    return dueMonthText(it, session.sessionMonth);
  return "";
}

// Works from the schedule and session alone, without the step history, so it cannot tell that a
// bill has been paid; dueTextOf can.
std::string nextDueText(const core::BudgetData& data, const core::SessionState& session, int item) {
  if (!core::isItemIndex(item)) return "";
  const core::BudgetItem& it = itemOf(data, item);
  if (isDueNow(data, session, item)) return "NOW";
  if (it.frequency == "M") return dueWeekText(data, it);
  if (it.frequency == "Q" || it.frequency == "S" || it.frequency == "A")
    return dueMonthText(it, session.sessionMonth);
  return "";
}

void drawStatusPage(BudgetRun& run) {
  core::Suite& suite = run.suite;
  core::useRole(suite, core::Role::Normal);
  for (int row = 1; row <= kTotalsRow; ++row) core::blankRow(suite, row);
  drawScreenTitle(suite, "BUDGET STATUS");
  const std::vector<int> items = itemsInUse(suite.data);
  const StepHistory history = stepHistoryIn(suite.dataDir);
  drawHeadings(suite, kHeading, static_cast<int>(items.size()));
  const bool loans = suite.data.timePaymentCount > 0;
  // With two halves the balance stands in the due date's place and gets no heading of its own.
  if (loans && items.size() <= static_cast<size_t>(kRowsPerHalf))
    core::showAt(suite, 2, kBalanceHeadingColumn, kBalanceHeading);
  for (size_t n = 0; n < items.size(); ++n)
    drawItemRow(run, history, static_cast<int>(n), items[n], static_cast<int>(items.size()));
  drawTotals(run);
}

SessionStepOutcome runStatusStep(BudgetRun& run) {
  core::Suite& suite = run.suite;
  // Must come before any drawing, since the due texts depend on the session; leaving here keeps
  // the screen untouched.
  if (ensureSessionWeek(suite) == SessionStepOutcome::LeftForMenu)
    return SessionStepOutcome::LeftForMenu;
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  drawStatusPage(run);
  showHelpLine(suite, "P=Print this page   Any other key = back to the menu");
  clearPromptRows(suite);
  core::showAt(suite, kPromptRow, 1, "Print this page? (P)  Press any other key for the menu.");
  const std::string key = core::upperCase(core::waitKey(suite));
  if (key == "P") printPage(run);
  return SessionStepOutcome::WentOn;
}

}  // namespace budget
