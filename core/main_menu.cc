#include "core/main_menu.h"

// Placeholder until the menu is written: every run ends the session.
namespace core {

std::int16_t showMainMenu(Suite& suite) {
  suite.menuCode = 8;
  return 8;
}

}  // namespace core
