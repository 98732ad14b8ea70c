#include "core/start_up.h"

#include <string>

#include "core/colour_file.h"
#include "core/colour_roles.h"
#include "core/data_file.h"
#include "core/keys.h"
#include "core/program_stop.h"
#include "core/saving.h"
#include "core/screen_text.h"

namespace core {

void resetForColdStart(Suite& suite) {
  suite.data = BudgetData{};
  suite.session = SessionState{};
  suite.menuCode = MenuCode::None;
  suite.menuReturn = 0;
  stopOnError(readColourSettings(suite.dataDir, suite.session.colours));
  useRole(suite, Role::Normal);
}

void createTablesForFile(Suite& suite) {
  std::string programType;
  stopOnError(readProgramType(suite.dataDir, programType));
  createTables(suite.data, programType);
}

void readDataFile(Suite& suite) { stopOnError(readBudgetData(suite.dataDir, suite.data)); }

void readDataSetForColdStart(Suite& suite) {
  createTablesForFile(suite);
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

bool leaveStepByZ(Suite& suite) {
  if (suite.menuReturn == 0) return false;
  returnToMenu(suite);
  return true;
}

}  // namespace core
