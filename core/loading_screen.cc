#include "core/loading_screen.h"

#include "core/colour_roles.h"
#include "core/program_switch.h"
#include "core/screen_text.h"

namespace core {

namespace {

// TALLYSET loads BUDGET from the menu's normal colour with the name in the
// prompt colour; every other loading screen is yellow on black.
bool loadsFromMenuColours(const Suite& suite, std::string_view target) {
  return suite.program.loadsBudgetInMenuColours && target == "budget";
}

// The executable that carries out each option of the menu.
std::string_view ownerOf(MenuCode menuCode) {
  switch (menuCode) {
    case MenuCode::CreateBudget:
    case MenuCode::DisplayBudget:
    case MenuCode::ZeroAllValues:
    case MenuCode::AddDelete:
      return "tallyset";
    case MenuCode::InitiateIncome:
    case MenuCode::DisplayIncome:
      return "purserep";
    case MenuCode::LoadBudget:
      return "budget";
    case MenuCode::None:
    case MenuCode::EndSession:
      break;
  }
  return "";
}

std::string_view loadingText(std::string_view target) {
  if (target == "purserep") return "Now Loading PURSEREP";
  if (target == "tallyset") return "Now Loading TALLYSET";
  return "Now Loading BUDGET";
}

}  // namespace

std::string_view switchTargetFor(const ProgramProfile& program, MenuCode menuCode) {
  return program.ownedCodes.contains(menuCode) ? "" : ownerOf(menuCode);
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
