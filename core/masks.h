#pragma once
// The print masks through which numbers and codes are shown.

#include <string>
#include <string_view>

namespace core {

// A numeric mask such as "#####.##", ".###" or "##": rounds halves away from
// zero to the mask's decimals, right-aligns the digits before the point, puts
// a minus directly left of the first digit and shows 0 before the point for
// values below 1 where the mask has a position there. A value that needs more
// positions than the mask has is shown as "%" and its digits in full.
std::string formatMask(double value, std::string_view mask);

// The text mask "\   \": the first 5 characters, blank-padded to 5.
std::string formatText(std::string_view text);

// A whole number as the system prints numbers inside texts: a blank (or the
// minus sign), the digits, one trailing blank: 5 -> " 5 ", -3 -> "-3 ".
std::string formatNumber(long value);

inline constexpr std::string_view kBlank80 =
    "                                                                                ";
inline constexpr std::string_view kBlank61 = kBlank80.substr(0, 61);

}  // namespace core
