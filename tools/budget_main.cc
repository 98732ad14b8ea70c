// BUDGET: the regular budget session (deposit, bills, spending, status).
// Started from the shell (cold start) or by TALLYSET or PURSEREP with the
// hand-over.
#include "core/program_switch.h"
#include "core/run_program.h"
#include "tools/budget_program.h"
#include "tools/budget_run.h"

int main(int argc, char** argv) {
  return core::runProgram(argc, argv, [](console::Console& con, int count, char** arguments) {
    budget::BudgetRun run(con);
    const bool warmStart = core::receiveHandOver(run.suite, count, arguments);
    budget::runBudget(run, warmStart);
  });
}
