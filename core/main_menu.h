#pragma once
// The main menu shared by both programs, and the loading screens shown before a switch.

#include "core/suite.h"

namespace core {

// Draws the menu, lets the user move the highlight, returns the menuCode of
// the line on which Enter was pressed (also stored in suite.menuCode).
// Consumes menuPreselect. Leaves the normal colour selected.
MenuCode showMainMenu(Suite& suite);

}  // namespace core
