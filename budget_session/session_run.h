#pragma once
// The state of one run of the budget-session program: the shared core's
// Suite (data set, session values, menuCode, menuReturn) and where printed
// pages go.

#include "console/printer.h"
#include "core/colour_roles.h"
#include "core/program_profile.h"
#include "core/suite.h"

namespace budget {

// What the budget-session program hands the core: keys as typed, its name on
// the title, the prompt and help colours of the income screens. It carries
// out no option of the main menu: it has a menu of its own.
inline constexpr core::ProgramProfile kBudgetProfile{
    .handOverName = "BUDGET",
    .upperCaseKeys = false,
    .titleBand = {"BUDGET SESSION", 32, 16},
    .ownedCodes = {},
    .keyLetterBg = core::markerBg,
    .fixedHelpShadowBg = core::kRed,
    .loadsBudgetInMenuColours = false,
};

struct BudgetRun {
  core::Suite suite;
  // The status page goes to the spooler, or is appended to PRINTOUT.TXT in
  // the data directory when there is none.
  console::PrinterRoute printer;

  explicit BudgetRun(console::Console& con) : suite(con, kBudgetProfile) {}
};

}  // namespace budget
