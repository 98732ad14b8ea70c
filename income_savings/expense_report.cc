#include "income_savings/expense_report.h"

// Placeholder until the report is written.
namespace purserep {

void showIncomeExpenseReport(PurseRun& run) { run.w.reportAnswer = 0; }

}  // namespace purserep
