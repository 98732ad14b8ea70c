// PURSEREP: income, savings and the income-versus-expenses report. Started
// from the shell (cold start) or by TALLYSET or BUDGET with the hand-over.
#include "core/data_dir_lock.h"
#include "core/program_switch.h"
#include "core/run_program.h"
#include "income_savings/purse_run.h"
#include "income_savings/purserep_program.h"

namespace {

constexpr core::ProgramUsage kUsage{
    "purserep",
    "usage: purserep [-C DIR]\n"
    "       purserep -h | --help | --version\n"
    "Records the income sources, the savings, the reserve accounts and the\n"
    "checking balance of the budget in the data directory, which keelstep\n"
    "has prepared, and reports the income against the budgeted expenses, on a\n"
    "full screen of 80x25 with the main menu it shares with tallyset.\n"
    "  -C DIR, --directory DIR  the data directory (default: the current one)\n"
    "  -h, --help               this text\n"
    "  --version                the version of the suite\n"
    "  --                       ends the options\n"};


}  // namespace

// The run state lives inside the callback, while the lock belongs to main and is captured by
// reference, so it outlasts the whole run and is released only after runSuiteProgram has returned.
int main(int argc, char** argv) {
  core::DataDirLock lock;
  return core::runSuiteProgram(argc, argv, kUsage, lock, [&lock](console::Console& con, int count, char** arguments) {
    purserep::PurseRun run(con);
    // Set before anything else touches the suite, because runPurserep can end in a hand-over to
    // another program and works from this same suite.
    run.suite.dataDirLocks = lock.descriptors();
    // True keeps what the hand-over put into run.suite; on false runPurserep resets the suite and
    // reads the data set from the directory.
    const bool warmStart = core::receiveHandOver(run.suite, count, arguments);
    purserep::runPurserep(run, warmStart);
  });
}
