#include "core/loading_screen.h"

#include "core/colour_roles.h"
#include "core/program_switch.h"
#include "core/screen_text.h"

namespace core {

namespace {

// TALLYSET loads BUDGET from the menu's normal colour with the name in the
// prompt colour; every other loading screen is yellow on black.
bool loadsFromMenuColours(const Suite& suite, std::string_view target) {
  return suite.program == ProgramKind::Tallyset && target == "budget";
}

std::string_view loadingText(std::string_view target) {
  if (target == "purserep") return "Now Loading PURSEREP";
  if (target == "tallyset") return "Now Loading TALLYSET";
  return "Now Loading BUDGET";
}

}  // namespace

std::string_view switchTargetFor(ProgramKind program, MenuCode menuCode) {
  if (menuCode == MenuCode::LoadBudget) return "budget";
  const bool budgetOption = menuCode == MenuCode::CreateBudget ||
                            menuCode == MenuCode::DisplayBudget ||
                            menuCode == MenuCode::ZeroAllValues || menuCode == MenuCode::AddDelete;
  const bool incomeOption = isIncomeOption(menuCode);
  switch (program) {
    case ProgramKind::Tallyset: return incomeOption ? "purserep" : "";
    case ProgramKind::Purserep: return budgetOption ? "tallyset" : "";
    case ProgramKind::Budget: return budgetOption ? "tallyset" : incomeOption ? "purserep" : "";
  }
  return "";
}

void showLoadingScreen(Suite& suite, std::string_view target) {
  const std::string_view text = loadingText(target);
  const int column = target == "budget" ? 31 : 30;
  if (loadsFromMenuColours(suite, target)) {
    useRole(suite, Role::Normal);
    clearScreen(suite);
    useRole(suite, Role::Prompt);
  } else {
    console::setColour(suite.con.screen, kYellow, kBlack);
    clearScreen(suite);
  }
  showAt(suite, 10, column, text);
  console::present(suite.con);
}

void handOverTo(Suite& suite, std::string_view target) {
  suite.session.handOverFlag = 1;
  showLoadingScreen(suite, target);
  switchProgram(suite, target);
}

}  // namespace core
