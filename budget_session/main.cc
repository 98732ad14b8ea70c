// BUDGET: the regular budget session (deposit, bills, spending, status).
// Started from the shell (cold start) or by TALLYSET or PURSEREP with the
// hand-over.
#include "budget_session/session_program.h"
#include "budget_session/session_run.h"
#include "core/data_dir_lock.h"
#include "core/program_switch.h"
#include "core/run_program.h"

namespace {

constexpr core::ProgramUsage kUsage{
    "budget",
    "usage: budget [-C DIR]\n"
    "       budget -h | --help | --version\n"
    "The budget session of every payday, in the data directory, which\n"
    "keelstep and tallyset have prepared: deposit the pay into the items'\n"
    "envelopes, pay the bills that are due, record what was spent, see the\n"
    "status of every envelope, on a full screen of 80x25. Every step is also\n"
    "written to the journal BUDGLOG.journal, which hledger reads.\n"
    "  -C DIR, --directory DIR  the data directory (default: the current one)\n"
    "  -h, --help               this text\n"
    "  --version                the version of the suite\n"
    "  --                       ends the options\n"};

}  // namespace

int main(int argc, char** argv) {
  core::DataDirLock lock;
  return core::runSuiteProgram(
      argc, argv, kUsage, lock, [&lock](console::Console& con, int count, char** arguments) {
        budget::BudgetRun run(con);
        run.suite.dataDirLocks = lock.descriptors();
        // BUDGDATA is read (and the hand-over held against it) once the title is up.
        const bool warmStart = core::takeHandOver(run.suite, count, arguments);
        budget::runBudget(run, warmStart);
      });
}
