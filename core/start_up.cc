#include "core/start_up.h"

#include "core/colour_file.h"
#include "core/colour_roles.h"
#include "core/data_file.h"
#include "core/keys.h"
#include "core/program_stop.h"
#include "core/screen_text.h"

namespace core {

void resetForColdStart(Suite& suite) {
  suite.data = BudgetData{};
  suite.session = SessionState{};
  suite.menuCode = MenuCode::None;
  suite.menuReturn = MenuReturn::None;
  stopOnError(readColourSettings(suite.dataDir, suite.session.colours));
  useRole(suite, Role::Normal);
}

void readDataFile(Suite& suite) { stopOnError(readBudgetData(suite.dataDir, suite.data)); }

// The reader takes the cycle letter from the first value and creates the
// tables in its shape before it reads on, all from the same bytes: the file
// is opened once, and the letter can never belong to another version of it.
void readDataSetForColdStart(Suite& suite) {
  readDataFile(suite);
}

void requireSetupDone(Suite& suite) {
  if (suite.data.setupDone == 1) return;
  clearScreen(suite);
  useRole(suite, Role::Normal);
  showAt(suite, 10, 1, "Sorry...you must run KEELSTEP before running TALLYSET.");
  show(suite, "Press any key to continue");
  waitKey(suite);
  throw ProgramStop{"", 1};  // nothing more to print: the message was on the screen
}

}  // namespace core
