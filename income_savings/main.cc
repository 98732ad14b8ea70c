// PURSEREP: income, savings and the income-versus-expenses report. Started
// from the shell (cold start) or by TALLYSET or BUDGET with the hand-over.
#include "core/program_switch.h"
#include "core/run_program.h"
#include "income_savings/purse_run.h"
#include "income_savings/purserep_program.h"

int main(int argc, char** argv) {
  return core::runProgram(argc, argv, [](console::Console& con, int count, char** arguments) {
    purserep::PurseRun run(con);
    const bool warmStart = core::receiveHandOver(run.suite, count, arguments);
    purserep::runPurserep(run, warmStart);
  });
}
