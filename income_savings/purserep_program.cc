#include "income_savings/purserep_program.h"

#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/loading_screen.h"
#include "core/main_menu.h"
#include "core/saving.h"
#include "core/screen_text.h"
#include "core/start_up.h"
#include "core/title_screen.h"
#include "income_savings/expense_report.h"
#include "income_savings/income_block.h"
#include "income_savings/savings_block.h"

namespace purserep {

namespace {

// Cold start: nothing of an earlier run survives, the working values included.
void prepareColdStart(PurseRun& run) {
  core::resetForColdStart(run.suite);
  run.w = PurseWork{};
}

// A step left with Z goes back to the menu through returnToMenu, which
// reloads the last save when the answer was not to save.
bool leftForMenu(core::Suite& suite, PassOutcome outcome) {
  if (outcome != PassOutcome::LeftForMenu) return false;
  core::returnToMenu(suite);
  return true;
}

// "Any Income changes" until it is answered N; false when left with Z.
bool askIncomeChangesUntilNone(PurseRun& run) {
  for (;;) {
    const PassOutcome changes = askIncomeChanges(run);
    if (leftForMenu(run.suite, changes)) return false;
    if (changes == PassOutcome::WentOn) return true;
    run.w.changeMode = ChangeMode::None;
  }
}

enum class IncomePart { Done, LeftByZ, ReviseBudget };

// Steps 1 to 3 of the pass: the income, its changes and the report. The I
// answer of the report runs them again as an initiate pass.
IncomePart runIncomeAndReport(PurseRun& run) {
  for (;;) {
    if (leftForMenu(run.suite, showEstimatedIncome(run))) return IncomePart::LeftByZ;
    if (!askIncomeChangesUntilNone(run)) return IncomePart::LeftByZ;
    const ReportAnswer report = showIncomeExpenseReport(run);
    run.w.reportAnswer = ReportAnswer::Continue;
    if (report == ReportAnswer::ReviseBudget) return IncomePart::ReviseBudget;
    if (report == ReportAnswer::Continue) return IncomePart::Done;
    run.suite.menuCode = core::MenuCode::InitiateIncome;
  }
}

// "Any Savings changes" until it is answered N; false when left with Z.
bool askSavingsChangesUntilNone(PurseRun& run) {
  for (;;) {
    const PassOutcome changes = askSavingsChanges(run);
    if (leftForMenu(run.suite, changes)) return false;
    if (changes == PassOutcome::WentOn) return true;
  }
}

// After the first complete pass the budget sessions come next: say so and
// open the menu on the option that loads BUDGET.
void pointToBudgetOption(core::Suite& suite) {
  core::useRole(suite, core::Role::Prompt);
  core::blankRight(suite, 24);
  core::showAt(suite, 24, 20, "Your next step is to choose option that loads BUDGET. Then");
  core::blankRight(suite, 25);
  core::showAt(suite, 25, 20, "choose the Deposit option from menu. Press any key.");
  core::waitKey(suite);
  suite.session.menuPreselect = core::MenuPreselect::LoadBudget;
  core::blankRow(suite, 25);
}

void runMainLoop(PurseRun& run) {
  core::Suite& suite = run.suite;
  for (;;) {
    const core::MenuCode code = core::showMainMenu(suite);
    switch (code) {
      case core::MenuCode::InitiateIncome:
      case core::MenuCode::DisplayIncome:
        runIncomeSavingsPass(run);
        break;
      case core::MenuCode::CreateBudget:
      case core::MenuCode::DisplayBudget:
      case core::MenuCode::LoadBudget:
      case core::MenuCode::ZeroAllValues:
      case core::MenuCode::AddDelete:
        core::handOverTo(suite, core::switchTargetFor(suite.program, code));
      case core::MenuCode::EndSession:
        return;  // End Session: nothing saved
      case core::MenuCode::None:
        break;
    }
  }
}

}  // namespace

void runIncomeSavingsPass(PurseRun& run) {
  core::Suite& suite = run.suite;
  // A pass left by Z in the middle of a correction must not hand that
  // correction on: the income entry would take it for one cell corrected
  // and stop at the first empty source.
  run.w.changeMode = ChangeMode::None;
  if (runIncomeAndReport(run) != IncomePart::Done) return;
  if (leftForMenu(suite, showSavings(run))) return;
  if (!askSavingsChangesUntilNone(run)) return;
  if (suite.data.incomeSavingsInitiated == 0) pointToBudgetOption(suite);
  suite.data.incomeSavingsInitiated = 1;
  core::saveAfterStep(suite);
}

void runPurserep(PurseRun& run, bool warmStart) {
  core::Suite& suite = run.suite;
  if (!warmStart) prepareColdStart(run);
  core::showTitleScreen(suite);
  suite.session.menuPreselect = core::MenuPreselect::IncomeSavings;
  if (warmStart) {
    // The data set, the colours and the tables came with the hand-over.
    suite.session.handOverFlag = 0;
  } else {
    core::readDataSetForColdStart(suite);
  }
  core::requireSetupDone(suite);
  runMainLoop(run);
}

}  // namespace purserep
