#pragma once
// Texts of the data file (codes, frequency letters) are PC characters, one
// byte each. Outside the programs they are shown and exported as the
// characters the screen shows for them.

#include <string>
#include <string_view>

namespace tools {

// The Unicode characters of a PC text: printable ASCII as itself, every other
// byte (control range, 127, the upper half) as its PC glyph, so that no byte
// of a data file ever reaches a terminal or a file as a control character.
std::u32string unicodeOfPcText(std::string_view pcText);

// The same as UTF-8.
std::string utf8OfPcText(std::string_view pcText);

// The number of characters the text shows as (one per byte).
inline size_t shownWidth(std::string_view pcText) {
  return pcText.size();
}

}  // namespace tools
