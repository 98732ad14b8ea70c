#pragma once
// The help box the programs open over the middle of the screen: rows 8 to 18
// from column 10, 64 columns wide, with its shadow two columns to the left
// and one row below.

#include "core/suite.h"

namespace core {

// Draws the empty box and its shadow; leaves the help-box colours selected
// for the text written into it.
void drawHelpBox(Suite& suite);

}  // namespace core
