// TALLYSET: builds and maintains the budget. Started from the shell (cold
// start) or by PURSEREP or BUDGET with the hand-over (warm start).
#include "budget_init/tally_run.h"
#include "budget_init/tallyset_program.h"
#include "core/data_dir_lock.h"
#include "core/program_switch.h"
#include "core/run_program.h"

int main(int argc, char** argv) {
  core::DataDirLock lock;
  if (!core::lockDataDirAtStart(argc, argv, lock)) return 1;
  return core::runProgram(argc, argv, [&lock](console::Console& con, int count, char** arguments) {
    tallyset::TallyRun run(con);
    run.suite.dataDirLock = lock.fd();
    const bool warmStart = core::receiveHandOver(run.suite, count, arguments);
    tallyset::runTallyset(run, warmStart);
  });
}
