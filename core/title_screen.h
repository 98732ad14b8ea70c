#pragma once
// The title screen each program shows at every start, cold or warm.

#include "core/suite.h"

namespace core {

// Draws the title screen with "Please Stand By"; leaves yellow on the
// title-rule background selected (the date question is shown in it).
void showTitleScreen(Suite& suite);

}  // namespace core
