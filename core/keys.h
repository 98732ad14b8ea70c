#pragma once
// Single-key answers. A program whose profile says so (TALLYSET) upper-cases
// every key it reads; the others (PURSEREP) keep the case.

#include <string>

#include "core/suite.h"

namespace core {

// Waits for one key (one character, or character 0 and a scan code). With
// upperCaseKeys in the program's profile the letters a..z come back as A..Z.
std::string waitKey(Suite& suite);

// Waits until the key is Y, N or Z in either case, ignoring every other key
// without a message. Upper-cased or as typed, as waitKey reads it.
std::string askYesNoMenu(Suite& suite);

// Reduces an extended key to its scan code: the arrows arrive as H, P, K, M.
std::string arrowOf(const std::string& key);

// Upper-cases a typed answer (TALLYSET reads its answers in capitals).
std::string upperCase(std::string text);

}  // namespace core
