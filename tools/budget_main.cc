// BUDGET stand-in. The budget-session program is not part of this suite; this
// program takes its place on the menu: it takes the hand-over, says so on
// one screen, and on a key starts TALLYSET warm with the same hand-over.
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/loading_screen.h"
#include "core/program_stop.h"
#include "core/program_switch.h"
#include "core/run_program.h"
#include "core/screen_text.h"
#include "core/suite.h"

namespace {

constexpr core::ProgramUsage kUsage{
    "budget",
    "usage: budget --help | --version\n"
    "Stands in for the budget-session program: started only from the menu of\n"
    "tallyset or purserep (\"Load `BUDGET' Program\"), it says so and on a key\n"
    "returns to tallyset with the data set unchanged.\n"
    "  --help     this text\n"
    "  --version  the version of the suite\n"};

void runBudgetStandIn(console::Console& con, int argc, char** argv) {
  core::Suite suite(con, core::ProgramKind::Budget);
  if (!core::receiveHandOver(suite, argc, argv))
    throw core::ProgramStop{"budget: start it from the menu of TALLYSET or PURSEREP (no hand-over)", 1};
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  core::showAt(suite, 10, 15, "The budget-session program is not part of this suite.");
  core::showAt(suite, 12, 15, "Your data set is unchanged. Press any key to return");
  core::showAt(suite, 13, 15, "to the menu.");
  core::waitKey(suite);
  core::handOverTo(suite, "tallyset");
}

}  // namespace

int main(int argc, char** argv) {
  return core::runProgram(argc, argv, kUsage, runBudgetStandIn);
}
