#include "budget_init/tallyset_program.h"

#include <string>

#include "budget_init/add_delete.h"
#include "budget_init/budget_entry.h"
#include "budget_init/budget_table.h"
#include "core/session_date.h"
#include "budget_init/zero_values.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/loading_screen.h"
#include "core/main_menu.h"
#include "core/masks.h"
#include "core/program_switch.h"
#include "core/saving.h"
#include "core/screen_text.h"
#include "core/start_up.h"
#include "core/title_screen.h"

namespace tallyset {

namespace {

// Cold start: nothing of an earlier run survives, the working values included.
void prepareColdStart(TallyRun& run) {
  core::resetForColdStart(run.suite);
  run.w = TallyWork{};
}

// The session date came with the hand-over only when TALLYSET asked it
// earlier in this session: a session begun in PURSEREP, which asks none,
// brings an empty date and month 0, from which every due month and arrears
// figure would be reckoned wrongly.
bool hasSessionDate(const core::SessionState& session) {
  std::int16_t month = 0;
  return core::isAcceptedSessionDate(session.sessionDate, month) && month == session.sessionMonth;
}

// The entry or display of the budget, then "Any changes?" until no more are
// made (the review step asks again itself). False when left with Z.
bool runEntryAndReview(TallyRun& run) {
  if (leftForMenu(run.suite, runBudgetEntry(run))) return false;
  return !leftForMenu(run.suite, runReviewStep(run));
}

// After a completed budget the income and savings come next: say so and
// open the menu on that option.
void pointToIncomeOption(core::Suite& suite) {
  core::useRole(suite, core::Role::Prompt);
  core::blankRight(suite, 24);
  core::showAt(suite, 24, 20, "The next step is to select Menu Option 'INIT.INCOME/SVGS'.");
  core::showAt(suite, 25, 20, " To continue, press any key.");
  core::waitKey(suite);
  suite.session.menuPreselect = core::MenuPreselect::IncomeSavings;
  core::blankRight(suite, 24);
  core::blankRight(suite, 25);
}

void runCreate(TallyRun& run) {
  if (!runEntryAndReview(run)) return;
  pointToIncomeOption(run.suite);
  run.suite.data.budgetRevised = 0;
  core::saveAfterStep(run.suite);
}

void runDisplay(TallyRun& run) {
  if (!runEntryAndReview(run)) return;
  core::saveAfterStep(run.suite);
}

void runMainLoop(TallyRun& run) {
  core::Suite& suite = run.suite;
  for (;;) {
    const core::MenuCode code = core::showMainMenu(suite);
    switch (code) {
      case core::MenuCode::CreateBudget:
        runCreate(run);
        break;
      case core::MenuCode::DisplayBudget:
        runDisplay(run);
        break;
      case core::MenuCode::ZeroAllValues:
        zeroAllValues(run);
        break;
      case core::MenuCode::AddDelete:
        runAddDeleteFlow(run);
        break;
      case core::MenuCode::InitiateIncome:
      case core::MenuCode::DisplayIncome:
      case core::MenuCode::LoadBudget:
        core::handOverTo(suite, core::switchTargetFor(suite.program, code));
      case core::MenuCode::EndSession:
        return;  // End Session: nothing saved, the screen left as it is
      case core::MenuCode::None:
        break;
    }
  }
}

}  // namespace

void runTallyset(TallyRun& run, bool warmStart) {
  core::Suite& suite = run.suite;
  if (!warmStart) prepareColdStart(run);
  core::showTitleScreen(suite);
  // Every start reads the data file, so TALLYSET always begins with the data
  // set as last saved, even when the hand-over held unsaved changes.
  if (warmStart) {
    const std::string handedOverCycle = suite.data.programType;
    core::readDataFile(suite);
    core::requireSameCycleLetter(handedOverCycle, suite.data.programType);
    // The date and the session values came with the hand-over, unless the
    // session began in a program that asks no date.
    suite.session.handOverFlag = 0;
    if (!hasSessionDate(suite.session)) core::askSessionDate(suite);
  } else {
    core::readDataSetForColdStart(suite);
    core::requireSetupDone(suite);
    core::askSessionDate(suite);
  }
  runMainLoop(run);
}

}  // namespace tallyset
