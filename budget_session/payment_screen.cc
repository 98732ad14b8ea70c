#include "budget_session/payment_screen.h"

#include <string>
#include <string_view>
#include <vector>

#include "budget_session/item_rows.h"
#include "budget_session/money_steps.h"
#include "budget_session/prompts.h"
#include "budget_session/screen_rows.h"
#include "budget_session/step_recording.h"
#include "budget_session/session_week.h"
#include "core/colour_roles.h"
#include "core/masks.h"
#include "core/screen_text.h"

namespace budget {

namespace {

constexpr std::string_view kHeading = "No Code   Payment Envelope F Due";

// A bill due this period shows its code and "DUE" in the marker colour.
void drawItemRow(core::Suite& suite, int position, int item, int listed) {
  const int last = lastColumnOf(position, listed);
  const core::BudgetItem& it = itemOf(suite.data, item);
  const bool due = isDueNow(suite.data, suite.session, item);
  core::useRole(suite, core::Role::Normal);
  drawNumberAndCode(suite, position, item);
  if (due) {
    core::useRole(suite, core::Role::Marker);
    core::showAt(suite, listRowOf(position), listColumnOf(position) + 3,
                 core::formatText(it.itemCode));
  }
  showNextField(suite, last, core::formatMask(it.payment, "#####.##"));
  showNextField(suite, last, core::formatMask(it.reserveHeld, "#####.##"), 1,
                it.reserveHeld < 0 ? core::Role::Marker : core::Role::Normal);
  showNextField(suite, last, it.frequency.empty() ? " " : it.frequency.substr(0, 1));
  if (due) showNextField(suite, last, "DUE", 1, core::Role::Marker);
}

void drawScreen(core::Suite& suite, const std::vector<int>& items) {
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  drawScreenTitle(suite, "PAY BILLS");
  drawHeadings(suite, kHeading, static_cast<int>(items.size()));
  for (size_t n = 0; n < items.size(); ++n)
    drawItemRow(suite, static_cast<int>(n), items[n], static_cast<int>(items.size()));
  core::showAt(suite, kTotalsRow, 1, "Checking ");
  core::show(suite, core::formatMask(suite.data.checkingBalance, "######.##"));
  core::show(suite, "   Bills due this period are marked ");
  core::useRole(suite, core::Role::Marker);
  core::show(suite, "DUE");
  core::useRole(suite, core::Role::Normal);
}

// Row 22 of a time-payment account: where the payment goes.
void showSplit(core::Suite& suite, int item, float paid) {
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

// One bill: the amount, the split of a time-payment account, and Y to
// record it.
SessionStepOutcome payOneBill(core::Suite& suite, int item) {
  const core::BudgetItem& it = itemOf(suite.data, item);
  const std::string code = shownCode(it);
  const Answer answer = askAmount(
      suite,
      "Amount paid to " + code + "? (Enter = " + core::formatMask(it.payment, "#####.##") + ") ",
      it.payment, HelpTopic::AmountPaid);
  if (answer.kind == AnswerKind::LeftForMenu) return SessionStepOutcome::LeftForMenu;
  if (isTimePaymentItem(suite.data, item)) showSplit(suite, item, answer.amount);
  const YesNo record = askYesNo(
      suite,
      "Record " + core::formatMask(answer.amount, "#####.##") + " paid to " + code + "? (Y/N)",
      HelpTopic::AmountPaid);
  if (record == YesNo::LeftForMenu) return SessionStepOutcome::LeftForMenu;
  if (record == YesNo::No) return SessionStepOutcome::WentOn;
  clearPromptRows(suite);
  BudgetStep step;
  step.kind = StepKind::Payment;
  step.amount = answer.amount;
  step.item = item;
  recordBudgetStep(suite, step);
  return SessionStepOutcome::WentOn;
}

}  // namespace

SessionStepOutcome runPaymentStep(BudgetRun& run) {
  core::Suite& suite = run.suite;
  if (ensureSessionWeek(suite) == SessionStepOutcome::LeftForMenu)
    return SessionStepOutcome::LeftForMenu;
  const std::vector<int> items = itemsInUse(suite.data);
  for (;;) {
    drawScreen(suite, items);
    showHelpLine(suite, "D=Done  Z=Menu  H=Help");
    const Answer answer = askItemNumber(suite, "Number of the item paid? (D=Done) ", items,
                                        HelpTopic::BillNumber, Letters{.done = true});
    if (answer.kind == AnswerKind::LeftForMenu) return SessionStepOutcome::LeftForMenu;
    if (answer.kind != AnswerKind::Value) return SessionStepOutcome::WentOn;
    if (payOneBill(suite, answer.item) == SessionStepOutcome::LeftForMenu)
      return SessionStepOutcome::LeftForMenu;
  }
}

}  // namespace budget
