/*
 * Runs the screen on which bills are paid: it lists the items in use with their envelopes and what
 * is due, asks for an item and an amount, and records the payment once the user confirms it.
 * runPaymentStep loops over drawScreen and payOneBill until the user is done or leaves for the
 * menu, and a leave at a question is passed straight up through the return values. A payment is
 * built up as a BudgetStep while the questions are asked, and the data set is left alone until
 * recordAndShow gets it. The marks in the list come from the step history together with the
 * session's date.
 */
#include "budget_session/payment_screen.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "budget_session/bill_schedule.h"
#include "budget_session/item_rows.h"
#include "budget_session/step_history.h"
#include "budget_session/money_steps.h"
#include "budget_session/prompts.h"
#include "budget_session/recorded_step.h"
#include "budget_session/screen_rows.h"
#include "budget_session/step_recording.h"
#include "budget_session/session_calendar.h"
#include "budget_session/session_week.h"
#include "core/colour_roles.h"
#include "core/masks.h"
#include "core/screen_text.h"

namespace budget {

namespace {

// The words follow the order in which drawItemRow fills a row: number, code, payment, envelope,
// frequency letter, due mark. Change both together.
constexpr std::string_view kHeading = "No Code   Payment Envelope F Due";


// What the Due column says of a bill: OWES and DUE (in the marker colour,
// with the code) while something is to be paid, PAID with the date once
// the bill is settled for its current due date.
struct DueMark {
  std::string text;
  bool stands = false;  // shown in the marker colour
};

// The order of the checks decides the mark. What is still owed comes first, so a bill paid in part
// shows OWES. The paid date comes before isDueNow, which knows the period but not the payments: a
// bill settled this week would otherwise show DUE again. Half a cent is the limit, so an amount
// that rounds to 0.00 does not count as owed.
DueMark dueMarkOf(const core::Suite& suite, const StepHistory& history, int item) {
  const BillStanding standing = billStandingOf(suite.data, suite.session, history, item);
  if (standing.owed >= 0.005f) return {"OWES " + plainAmount(standing.owed), true};
  if (!standing.paidOn.empty()) return {"PAID " + shownDateOf(standing.paidOn).substr(0, 5), false};
  if (isDueNow(suite.data, suite.session, item)) return {"DUE", true};
  return {};
}

// `position` is the place in the list, from 0, and `item` the item's number; they drift apart
// where vacant slots are left out. `listed` is the length of the list, on which the layout
// depends.
void drawItemRow(core::Suite& suite, const StepHistory& history, int position, int item,
                 int listed) {
  const int last = lastColumnOf(position, listed);
  const core::BudgetItem& it = itemOf(suite.data, item);
  const DueMark mark = dueMarkOf(suite, history, item);
  core::useRole(suite, core::Role::Normal);
  blankListRow(suite, position, listed);
  drawNumberAndCode(suite, position, item);
  // The code is written a second time, over the one just drawn, to give it the marker colour.
  if (mark.stands) {
    core::useRole(suite, core::Role::Marker);
    core::showAt(suite, listRowOf(position), listColumnOf(position) + 3,
                 core::formatText(it.itemCode));
  }
  showNextField(suite, last, core::formatMask(it.payment, "#####.##"));
  showNextField(suite, last, core::formatMask(it.reserveHeld, "#####.##"), 1,
                it.reserveHeld < 0 ? core::Role::Marker : core::Role::Normal);
  // An item without a frequency gets a blank, so the due mark after it keeps its column.
  showNextField(suite, last, it.frequency.empty() ? " " : it.frequency.substr(0, 1));
  if (!mark.text.empty())
    showNextField(suite, last, mark.text, 1, mark.stands ? core::Role::Marker : core::Role::Normal);
}

void drawScreen(core::Suite& suite, const std::vector<int>& items) {
  // Fetched once for all rows, and again at each redraw, so that a payment just recorded shows as
  // PAID or OWES.
  const StepHistory history = stepHistoryIn(suite.dataDir);
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  drawScreenTitle(suite, "PAY BILLS");
  drawHeadings(suite, kHeading, static_cast<int>(items.size()));
  for (size_t n = 0; n < items.size(); ++n)
    drawItemRow(suite, history, static_cast<int>(n), items[n], static_cast<int>(items.size()));
  core::showAt(suite, kTotalsRow, 1, "Checking ");
  core::show(suite, core::formatMask(suite.data.checkingBalance, "######.##"));
  core::show(suite, "   Bills due this period are marked ");
  core::useRole(suite, core::Role::Marker);
  core::show(suite, "DUE");
  core::useRole(suite, core::Role::Normal);
}

// Row 22 of a time-payment account: where the payment goes.
void showSplit(core::Suite& suite, int item, float paid) {
  // Worked out from the balance before the payment, so this has to run before the step is
  // recorded. It takes over the row that holds the checking balance until drawScreen puts that
  // back.
  const TimePaymentSplit split = splitTimePayment(itemOf(suite.data, item), paid);
  core::useRole(suite, core::Role::Normal);
  core::blankRow(suite, kTotalsRow);
  core::showAt(suite, kTotalsRow, 1, "Interest ");
  core::show(suite, core::formatMask(split.interest, "####.##"));
  core::show(suite, "  Escrow ");
  core::show(suite, core::formatMask(split.escrow, "####.##"));
  core::show(suite, "  Principal ");
  core::show(suite, core::formatMask(split.principal, "#####.##"));
  core::show(suite, "  Balance after ");
  core::show(suite, core::formatMask(split.balanceAfter, "######.##"));
}

// A payment that differs from the bill: settled or still owed when it is
// less, a larger bill or a paying off of what was owed when it is more.
SessionStepOutcome askHowTheBillEnds(core::Suite& suite, BudgetStep& step,
                                     std::string_view unfinished) {
  // Called only when amount and bill differ by a cent or more, so "not less" means more. With
  // 700.50 paid of 800, Y settles the bill and leaves the item 99.50 ahead; N keeps 99.50 owed.
  const std::string code = shownCode(itemOf(suite.data, step.item));
  const bool less = step.amount < step.bill;
  const YesNo answer =
      less ? askYesNo(suite,
                      "Paid " + plainAmount(step.amount) + " of " + code + "'s bill of " +
                          plainAmount(step.bill) + ". Is the bill settled? (Y/N)",
                      HelpTopic::SmallerPayment, unfinished,
                      "Y = a smaller bill: settled, the rest stays ahead  N = " +
                          plainAmount(roundToCent(static_cast<double>(step.bill) - step.amount)) +
                          " still owed")
           : askYesNo(suite,
                      "Paid " + plainAmount(step.amount) + " to " + code + ", whose bill is " +
                          plainAmount(step.bill) + ". Was the bill larger? (Y/N)",
                      HelpTopic::LargerPayment, unfinished,
                      "Y = a larger bill (the item goes behind)  N = it pays off what was owed");
  if (answer == YesNo::LeftForMenu) return SessionStepOutcome::LeftForMenu;
  // Y needs no change, as a new step already has billEnd at Settled.
  if (answer == YesNo::No)
    step.billEnd = less ? BillEnd::RestStillOwed : BillEnd::PaysOffWhatWasOwed;
  return SessionStepOutcome::WentOn;
}

// One bill: the amount (the bill and what is still owed of it offered),
// what a different amount did to the bill, the split of a time-payment
// account, and Y to record it.
SessionStepOutcome payOneBill(core::Suite& suite, const std::vector<int>& items, int item) {
  const core::BudgetItem& it = itemOf(suite.data, item);
  const std::string code = shownCode(it);
  const std::string unfinished = "The payment to " + code;
  const BillStanding standing =
      billStandingOf(suite.data, suite.session, stepHistoryIn(suite.dataDir), item);
  const bool billed = isBillItem(suite.data, item);
  // For a billed item the standing's bill also holds what is still owed from before; an envelope
  // that is spent from has no such rest, so its plain payment is offered.
  const float bill = billed ? standing.bill : it.payment;
  const Answer answer = askAmount(
      suite, "Amount paid to " + code + "? (Enter = " + core::formatMask(bill, "#####.##") + ") ",
      bill, HelpTopic::AmountPaid, Letters{.unfinished = unfinished});
  if (answer.kind == AnswerKind::LeftForMenu) return SessionStepOutcome::LeftForMenu;
  // Leaves before a step is built; the user is back at the list.
  if (answer.amount == 0) {
    tellAndWait(suite, "An amount of 0 records nothing. Press any key");
    return SessionStepOutcome::WentOn;
  }
  BudgetStep step;
  step.kind = StepKind::Payment;
  step.amount = answer.amount;
  step.item = item;
  step.bill = bill;
  // Ties the payment to the due date it is for, which lets the history tell a settled bill from
  // the next one.
  step.dueKey = standing.dueKey;
  // Both sides are rounded first, so a difference below a cent raises no question. The call also
  // fills in step.billEnd, and items that are not billed skip it.
  if (billed && roundToCent(step.amount) != roundToCent(bill) &&
      askHowTheBillEnds(suite, step, unfinished) == SessionStepOutcome::LeftForMenu)
    return SessionStepOutcome::LeftForMenu;
  // Shown before the question below, so the user sees where the money goes while N can still drop
  // the payment.
  if (isTimePaymentItem(suite.data, item)) showSplit(suite, item, answer.amount);
  const YesNo record = askYesNo(
      suite,
      "Record " + core::formatMask(answer.amount, "#####.##") + " paid to " + code + "? (Y/N)",
      HelpTopic::RecordPayment, unfinished,
      shortfallNotice(code, it.reserveHeld, answer.amount));
  if (record == YesNo::LeftForMenu) return SessionStepOutcome::LeftForMenu;
  if (record == YesNo::No) return SessionStepOutcome::WentOn;
  clearPromptRows(suite);
  // The redraw is handed over as a function that refers to suite and items; both belong to the
  // callers and outlive this call.
  recordAndShow(suite, step, [&suite, &items] { drawScreen(suite, items); });
  return SessionStepOutcome::WentOn;
}

}  // namespace

SessionStepOutcome runPaymentStep(BudgetRun& run) {
  core::Suite& suite = run.suite;
  // Comes before the first drawing, because the due marks depend on the session's week.
  if (ensureSessionWeek(suite) == SessionStepOutcome::LeftForMenu)
    return SessionStepOutcome::LeftForMenu;
  // Taken once for the whole loop: a payment changes amounts, not which items are in use.
  const std::vector<int> items = itemsInUse(suite.data);
  for (;;) {
    drawScreen(suite, items);
    showHelpLine(suite, "D=Done  Z=Menu  H=Help");
    const Answer answer = askItemNumber(suite, "Number of the item paid? (D=Done) ", items,
                                        HelpTopic::BillNumber, Letters{.done = true});
    if (answer.kind == AnswerKind::LeftForMenu) return SessionStepOutcome::LeftForMenu;
    // D ends the step as finished, so the session goes on; only Z reports a leave for the menu.
    if (answer.kind != AnswerKind::Value) return SessionStepOutcome::WentOn;
    if (payOneBill(suite, items, answer.item) == SessionStepOutcome::LeftForMenu)
      return SessionStepOutcome::LeftForMenu;
  }
}

}  // namespace budget
