#pragma once
// Single-key answers. TALLYSET upper-cases every key it reads; PURSEREP keeps the case.

#include <string>

#include "core/suite.h"

namespace core {

// Waits for one key (one character, or character 0 and a scan code). In
// TALLYSET the letters a..z come back as A..Z.
std::string waitKey(Suite& suite);

// Waits until the key is Y, N or Z in either case, ignoring every other key
// without a message. Upper-cased in TALLYSET, as typed in PURSEREP.
std::string askYesNoMenu(Suite& suite);

// Reduces an extended key to its scan code: the arrows arrive as H, P, K, M.
std::string arrowOf(const std::string& key);

// Upper-cases a typed answer (TALLYSET reads its answers in capitals).
std::string upperCase(std::string text);

}  // namespace core
