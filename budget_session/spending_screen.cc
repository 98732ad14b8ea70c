/*
 * Records money spent from envelopes, one amount at a time. The step lists the items that can be
 * spent from, asks for one by number, then for the amount and a Y/N confirmation, and hands a
 * Spending step to the recorder. After each amount the list is drawn again from the current data,
 * until D ends the step or Z leaves for the menu.
 */
#include "budget_session/spending_screen.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "budget_session/item_rows.h"
#include "budget_session/money_steps.h"
#include "budget_session/prompts.h"
#include "budget_session/recorded_step.h"
#include "budget_session/screen_rows.h"
#include "budget_session/step_recording.h"
#include "core/colour_roles.h"
#include "core/masks.h"
#include "core/screen_text.h"

namespace budget {

namespace {


constexpr std::string_view kHeading = "No Code     Share Envelope";

void drawItemRow(core::Suite& suite, int position, int item, int listed) {
  const int last = lastColumnOf(position, listed);
  const core::BudgetItem& it = itemOf(suite.data, item);
  core::useRole(suite, core::Role::Normal);
  drawNumberAndCode(suite, position, item);
  // The fields follow one another across the row, so these calls must stay in column order. A
  // figure too wide for its mask pushes the next field to the right instead of being cut.
  showNextField(suite, last, core::formatMask(it.budgetFigure, "####.##"), 2);
  showNextField(suite, last, core::formatMask(it.reserveHeld, "#####.##"), 1,
                it.reserveHeld < 0 ? core::Role::Marker : core::Role::Normal);
}

void drawScreen(core::Suite& suite, const std::vector<int>& items) {
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  drawScreenTitle(suite, "SPENDING");
  drawHeadings(suite, kHeading, static_cast<int>(items.size()));
  for (size_t n = 0; n < items.size(); ++n)
    drawItemRow(suite, static_cast<int>(n), items[n], static_cast<int>(items.size()));
  core::showAt(suite, kTotalsRow, 1, "Checking ");
  core::show(suite, core::formatMask(suite.data.checkingBalance, "######.##"));
}

// One amount spent: asked, confirmed (with what free money must give when
// the envelope does not hold it) and recorded. An amount of 0 records
// nothing.
SessionStepOutcome spendFrom(core::Suite& suite, const std::vector<int>& items, int item) {
  const std::string code = shownCode(itemOf(suite.data, item));
  // Passed to both questions below, so that leaving either of them names the same unfinished piece
  // of work.
  const std::string unfinished = "The spending from " + code;
  const Answer spent = askAmount(suite, "Amount spent from " + code + "? ", std::nullopt,
                                 HelpTopic::AmountSpent, Letters{.unfinished = unfinished});
  if (spent.kind == AnswerKind::LeftForMenu) return SessionStepOutcome::LeftForMenu;
  // Tested before the confirmation, so a step of 0.00 never reaches the recorder. WentOn takes the
  // user back to the list.
  if (spent.amount == 0) {
    tellAndWait(suite, "An amount of 0 records nothing. Press any key");
    return SessionStepOutcome::WentOn;
  }
  // The notice compares the envelope with the amount before anything is changed: 120.00 held and
  // 135.50 spent tells of 15.50 to come from free money.
  const YesNo record = askYesNo(
      suite,
      "Record " + core::formatMask(spent.amount, "#####.##") + " spent from " + code + "? (Y/N)",
      HelpTopic::RecordSpending, unfinished,
      shortfallNotice(code, itemOf(suite.data, item).reserveHeld, spent.amount));
  if (record == YesNo::LeftForMenu) return SessionStepOutcome::LeftForMenu;
  if (record == YesNo::No) return SessionStepOutcome::WentOn;
  clearPromptRows(suite);
  BudgetStep step;
  step.kind = StepKind::Spending;
  step.amount = spent.amount;
  step.item = item;
  // The redraw is handed over as a callback, so the list can be drawn from the figures the step
  // has changed. It holds references to the suite and the items, which both outlive this call.
  recordAndShow(suite, step, [&suite, &items] { drawScreen(suite, items); });
  return SessionStepOutcome::WentOn;
}

}  // namespace

SessionStepOutcome runSpendingStep(BudgetRun& run) {
  core::Suite& suite = run.suite;
  // Read once before the loop. The same list numbers the rows, limits the numbers accepted and
  // serves the redraw after recording, so the three agree.
  const std::vector<int> items = spendingItems(suite.data);
  if (items.empty()) {
    tellAndWait(suite, "There is no item to spend from (GAS, GROC, MISC). Press any key");
    return SessionStepOutcome::WentOn;
  }
  for (;;) {
    drawScreen(suite, items);
    showHelpLine(suite, "D=Done  Z=Menu  H=Help");
    const Answer chosen = askItemNumber(suite, "Number of the envelope spent from? (D=Done) ",
                                        items, HelpTopic::SpendingNumber, Letters{.done = true});
    if (chosen.kind == AnswerKind::LeftForMenu) return SessionStepOutcome::LeftForMenu;
    // Z has been dealt with above, so D arrives here and ends the step normally.
    if (chosen.kind != AnswerKind::Value) return SessionStepOutcome::WentOn;
    // Only leaving for the menu ends the loop here. A recorded amount, an N and an amount of 0 all
    // come back as WentOn and show the list again.
    if (spendFrom(suite, items, chosen.item) == SessionStepOutcome::LeftForMenu)
      return SessionStepOutcome::LeftForMenu;
  }
}

}  // namespace budget
