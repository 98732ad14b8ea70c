#pragma once
// The main menu shared by the three programs, and the loading screens shown before a switch.

#include <cstdint>
#include <span>
#include <string_view>

#include "core/suite.h"

namespace core {

// Draws the menu, lets the user move the highlight, returns the menuCode of
// the line on which Enter was pressed (also stored in suite.menuCode).
// Consumes menuPreselect. Leaves the normal colour selected.
MenuCode showMainMenu(Suite& suite);

// A menu of the suite's look for a program's own options: the title at row 5
// with a rule of "~" under it (both centred on column 40), the options at
// column 25 from row 7, the arrow hint on row 23; Up and Down (or H and P)
// move the highlight without wrapping, Enter returns the code of the
// highlighted option; suite.menuCode, the main menu's choice that the save
// prompts read, is left as it is. Opens on the option
// at `opening` (0 = the first). Leaves the normal colour selected.
struct MenuOption {
  std::string_view text;
  std::int16_t code;
};
std::int16_t showOptionMenu(Suite& suite, std::string_view title, std::span<const MenuOption> options,
                            int opening = 0);

}  // namespace core
