// TALLYSET: builds and maintains the budget. Started from the shell (cold
// start) or by PURSEREP or BUDGET with the hand-over (warm start).
#include "budget_init/tally_run.h"
#include "budget_init/tallyset_program.h"
#include "core/program_switch.h"
#include "core/run_program.h"

namespace {

constexpr core::ProgramUsage kUsage{
    "tallyset",
    "usage: tallyset\n"
    "       tallyset --help | --version\n"
    "Builds and corrects the household budget in the current directory, which\n"
    "keelstep has prepared (BUDGDATA and CLRVALUE), on a full screen of 80x25.\n"
    "It asks the date of the session, then shows the main menu it shares with\n"
    "purserep.\n"
    "  --help     this text\n"
    "  --version  the version of the suite\n"};

// BUDGDATA is read, and the hand-over held against it, once the title is up.
void startTallyset(console::Console& con, int argc, char** argv) {
  tallyset::TallyRun run(con);
  const bool warmStart = core::takeHandOver(run.suite, argc, argv);
  tallyset::runTallyset(run, warmStart);
}

}  // namespace

int main(int argc, char** argv) {
  return core::runProgram(argc, argv, kUsage, startTallyset);
}
