#pragma once
// Handing a menu option over to the program that owns it: the hand-over flag,
// the "Now Loading ..." screen naming the program to come, and the switch.

#include <string_view>

#include "core/suite.h"

namespace core {

// The executable that carries out menuCode when `program` does not own it:
// "purserep", "tallyset" or "budget"; empty when the running program carries
// the code out itself (or the code is End Session).
std::string_view switchTargetFor(const ProgramProfile& program, MenuCode menuCode);

// Clears the screen and names the program to come ("Now Loading PURSEREP"),
// in the colours the running program uses for it.
void showLoadingScreen(Suite& suite, std::string_view target);

// Sets handOverFlag, shows the loading screen and starts `target` in place of
// the running program. Nothing is saved. Does not return; a missing program
// stops with "File not found".
[[noreturn]] void handOverTo(Suite& suite, std::string_view target);

}  // namespace core
