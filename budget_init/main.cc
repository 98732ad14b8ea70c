// TALLYSET: builds and maintains the budget. Started from the shell (cold
// start) or by PURSEREP or BUDGET with the hand-over (warm start).
#include "budget_init/tally_run.h"
#include "budget_init/tallyset_program.h"
#include "core/data_dir_lock.h"
#include "core/program_switch.h"
#include "core/run_program.h"

namespace {

constexpr core::ProgramUsage kUsage{
    "tallyset",
    "usage: tallyset [-C DIR]\n"
    "       tallyset -h | --help | --version\n"
    "Builds and corrects the household budget in the data directory, which\n"
    "keelstep has prepared (BUDGDATA and CLRVALUE), on a full screen of 80x25.\n"
    "It asks the date of the session, then shows the main menu it shares with\n"
    "purserep.\n"
    "  -C DIR, --directory DIR  the data directory (default: the current one)\n"
    "  -h, --help               this text\n"
    "  --version                the version of the suite\n"
    "  --                       ends the options\n"};


}  // namespace

int main(int argc, char** argv) {
  core::DataDirLock lock;
  return core::runSuiteProgram(argc, argv, kUsage, lock, [&lock](console::Console& con, int count, char** arguments) {
    tallyset::TallyRun run(con);
    run.suite.dataDirLocks = lock.descriptors();
    // BUDGDATA is read (and the hand-over held against it) once the title is up.
    const bool warmStart = core::takeHandOver(run.suite, count, arguments);
    tallyset::runTallyset(run, warmStart);
  });
}
