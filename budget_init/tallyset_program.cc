#include "budget_init/tallyset_program.h"

#include <string>

#include "budget_init/add_delete.h"
#include "budget_init/budget_entry.h"
#include "budget_init/budget_table.h"
#include "budget_init/session_date.h"
#include "budget_init/zero_values.h"
#include "core/colour_file.h"
#include "core/colour_roles.h"
#include "core/data_file.h"
#include "core/keys.h"
#include "core/loading_screen.h"
#include "core/main_menu.h"
#include "core/masks.h"
#include "core/program_stop.h"
#include "core/saving.h"
#include "core/screen_text.h"
#include "core/title_screen.h"

namespace tallyset {

namespace {

// Cold start: nothing of an earlier run survives; the colours come from CLRVALUE.
void prepareColdStart(TallyRun& run) {
  core::Suite& suite = run.suite;
  suite.data = core::BudgetData{};
  suite.session = core::SessionState{};
  suite.menuCode = 0;
  suite.menuReturn = 0;
  run.w = TallyWork{};
  core::stopOnError(core::readColourSettings(suite.dataDir, suite.session.colours));
  core::useRole(suite, core::Role::Normal);
}

// Cold start only: the cycle letter decides the shape of the tables.
void createTablesForFile(core::Suite& suite) {
  std::string programType;
  core::stopOnError(core::readProgramType(suite.dataDir, programType));
  core::createTables(suite.data, programType);
}

// Every start reads the data file, so TALLYSET always begins with the data
// set as last saved, even when the hand-over held unsaved changes.
void readDataFile(core::Suite& suite) { core::stopOnError(core::readBudgetData(suite.dataDir, suite.data)); }

// The data set must have been prepared by the set-up program.
bool setupIsDone(core::Suite& suite) {
  if (suite.data.setupDone == 1) return true;
  core::clearScreen(suite);
  core::useRole(suite, core::Role::Normal);
  core::showAt(suite, 10, 1, "Sorry...you must run KEELSTEP before running TALLYSET.");
  core::show(suite, "Press any key to continue");
  core::waitKey(suite);
  return false;
}

// A step left with Z: back to the menu, reloading the last save if not saved.
bool leftByZ(TallyRun& run) {
  if (run.suite.menuReturn == 0) return false;
  core::returnToMenu(run.suite);
  return true;
}

// The entry or display of the budget, then "Any changes?" until no more are made.
bool runEntryAndReview(TallyRun& run) {
  runBudgetEntry(run);
  if (leftByZ(run)) return false;
  do {
    runReviewStep(run);
    if (leftByZ(run)) return false;
  } while (run.w.reviewMode != 0);
  return true;
}

// After a completed budget the income and savings come next: say so and
// open the menu on that option.
void pointToIncomeOption(core::Suite& suite) {
  core::useRole(suite, core::Role::Prompt);
  core::blankRight(suite, 24);
  core::showAt(suite, 24, 20, "The next step is to select Menu Option 'INIT.INCOME/SVGS'.");
  core::showAt(suite, 25, 20, " To continue, press any key.");
  core::waitKey(suite);
  suite.session.menuPreselect = 1;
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
    const std::int16_t code = core::showMainMenu(suite);
    switch (code) {
      case 1: runCreate(run); break;
      case 2: runDisplay(run); break;
      case 6: zeroAllValues(run); break;
      case 7: runAddDeleteFlow(run); break;
      case 3:
      case 4:
      case 5: core::handOverTo(suite, core::switchTargetFor(suite.program, code));
      case 8: return;  // End Session: nothing saved, the screen left as it is
      default: break;
    }
  }
}

}  // namespace

void runTallyset(TallyRun& run, bool warmStart) {
  core::Suite& suite = run.suite;
  if (!warmStart) prepareColdStart(run);
  core::showTitleScreen(suite);
  if (!warmStart) createTablesForFile(suite);
  readDataFile(suite);
  if (warmStart) {
    // The date and the session values came with the hand-over.
    suite.session.handOverFlag = 0;
  } else {
    if (!setupIsDone(suite)) return;
    askSessionDate(run);
  }
  runMainLoop(run);
}

}  // namespace tallyset
