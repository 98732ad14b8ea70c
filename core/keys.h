#pragma once
// Single-key answers. A program whose profile says so (TALLYSET) upper-cases
// every key it reads; the others (PURSEREP) keep the case.

#include <string>
#include <string_view>

#include "core/suite.h"

namespace core {

// Waits for one key (one character, or character 0 and a scan code). With
// upperCaseKeys in the program's profile the letters a..z come back as A..Z.
std::string waitKey(Suite& suite);

// Waits until the key is Y, N or Z in either case, ignoring every other key
// without a message. Upper-cased or as typed, as waitKey reads it.
std::string askYesNoMenu(Suite& suite);

// The scan codes of the arrow keys, as arrowOf gives them. The same capital
// letters typed as plain keys come back from arrowOf unchanged, and move as
// the arrows do.
inline constexpr std::string_view kUpArrow = "H";
inline constexpr std::string_view kDownArrow = "P";
inline constexpr std::string_view kLeftArrow = "K";
inline constexpr std::string_view kRightArrow = "M";

// Reduces an extended key to its scan code: the arrows arrive as kUpArrow,
// kDownArrow, kLeftArrow, kRightArrow.
std::string arrowOf(const std::string& key);

// One of the four arrows, as arrowOf gives them.
inline bool isArrow(std::string_view arrow) {
  return arrow == kUpArrow || arrow == kDownArrow || arrow == kLeftArrow || arrow == kRightArrow;
}

// Upper-cases a typed answer (TALLYSET reads its answers in capitals).
std::string upperCase(std::string text);

}  // namespace core
