#pragma once
// The state of one run of the budget-session program: the shared core's
// Suite (data set, session values, menuCode, menuReturn) and where printed
// pages go.

#include "console/printer.h"
#include "core/suite.h"

namespace budget {

struct BudgetRun {
  core::Suite suite;
  // The status page goes to the spooler, or is appended to PRINTOUT.TXT in
  // the data directory when there is none.
  console::PrinterRoute printer;

  explicit BudgetRun(console::Console& con) : suite(con, core::ProgramKind::Budget) {}
};

}  // namespace budget
