#pragma once
// The PC character set (code page 437) and Unicode: the screen holds PC
// characters, a modern terminal shows and types Unicode.

#include <cstdint>
#include <optional>
#include <string>

namespace console {

// The Unicode form of a PC character. The control range 1..31 shows the PC
// glyphs (24 and 25 are the up and down arrows the menu hint uses); 0 is a blank.
char32_t unicodeOfPcChar(std::uint8_t pcChar);

// The same character as UTF-8 (1 to 3 bytes).
std::string utf8OfPcChar(std::uint8_t pcChar);

// The letter of the VT100 line-drawing set (the terminal's alternate
// characters, curses' ACS) that stands for a PC character, for a terminal
// whose locale cannot show its Unicode form: the arrows, single and double
// lines and corners, shades and a few signs. None for the rest.
std::optional<char> lineDrawingOfPcChar(std::uint8_t pcChar);

// The PC character of a typed Unicode character: printable ASCII as itself
// and the upper half (128..255) by the code page; none for the rest, so that a
// typed glyph never turns into a control key such as Enter.
std::optional<std::uint8_t> pcCharOfTyped(char32_t typed);

}  // namespace console
