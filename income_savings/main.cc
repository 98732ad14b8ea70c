// PURSEREP: income, savings and the income-versus-expenses report. Started
// from the shell (cold start) or by TALLYSET or BUDGET with the hand-over.
#include "core/data_dir_lock.h"
#include "core/program_switch.h"
#include "core/run_program.h"
#include "income_savings/purse_run.h"
#include "income_savings/purserep_program.h"

int main(int argc, char** argv) {
  core::DataDirLock lock;
  if (!core::lockDataDirAtStart(argc, argv, lock)) return 1;
  return core::runProgram(argc, argv, [&lock](console::Console& con, int count, char** arguments) {
    purserep::PurseRun run(con);
    run.suite.dataDirLock = lock.fd();
    const bool warmStart = core::receiveHandOver(run.suite, count, arguments);
    purserep::runPurserep(run, warmStart);
  });
}
