#include "income_savings/income_block.h"

// Placeholder until the income block is written.
namespace purserep {

void showEstimatedIncome(PurseRun&) {}
void enterIncomeCode(PurseRun&, int) {}
void enterIncomeAmount(PurseRun&, int) {}
float convertIncomeAmount(float amount, char, std::string_view) { return amount; }
void showIncomeExplanation(PurseRun&, bool) {}
void askIncomeChanges(PurseRun& run) { run.w.changeMode = 0; }
void computeTotalIncome(PurseRun&) {}

}  // namespace purserep
