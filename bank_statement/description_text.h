#pragma once
// A statement line's description as the matching and the bank ids compare it:
// upper case, blanks squeezed to one, none at either end, so that "City
// Electric " and "CITY  ELECTRIC" are the same description.

#include <string>
#include <string_view>

namespace statement {

std::string normalisedDescription(std::string_view text);

}  // namespace statement
