#pragma once
// The in-memory 80x25 text screen, like a PC text screen: every drawing goes
// here, a backend presents it. Saving and restoring the screen is copying it.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;

// One character cell: a PC character, foreground 0..31 (16..31 blink), background 0..7.
struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

struct Screen {
  std::array<std::array<Cell, kColumns>, kRows> cells{};
  std::uint8_t fg = 7;  // current colour pair
  std::uint8_t bg = 0;
  // The colour pair of the page's ordinary text. A terminal without colours
  // shows it plain, and keeps the other pairs apart from it by attributes.
  std::uint8_t plainFg = 7;
  std::uint8_t plainBg = 0;
  int row = 1;  // cursor, 1-based
  int column = 1;
};

// Selects the colour pair for the text that follows. Foregrounds above 31 and
// backgrounds above 7 are folded into range, as the PC text screen would.
void setColour(Screen& screen, int fg, int bg);
void setForeground(Screen& screen, int fg);
void setBackground(Screen& screen, int bg);
// Names the colour pair of the page's ordinary text (folded as setColour).
void setPlainColours(Screen& screen, int fg, int bg);

// Fills the screen with blanks in the current colours and homes the cursor.
void clearScreen(Screen& screen);

// Moves the cursor; rows 1..25 and columns 1..80 (values outside are clamped).
void locate(Screen& screen, int row, int column);

// Writes one piece of text at the cursor. A piece that does not fit on the
// rest of the row (cursor not at column 1) starts at column 1 of the next
// row; a character in column 80 moves the cursor to the next row; the screen
// never scrolls: at row 25 the cursor stays on row 25.
void print(Screen& screen, std::string_view piece);

// Moves the cursor to column 1 of the next row (row 25 stays row 25).
void newLine(Screen& screen);

// Puts one character at the cursor with the cursor rules of print, without
// the fitting rule (used by line input echo).
void putChar(Screen& screen, std::uint8_t ch);

// Reading the screen (tests, print-out, backends).
const Cell& cellAt(const Screen& screen, int row, int column);
// The characters of columns first..last of a row, as PC characters.
std::string rowText(const Screen& screen, int row, int first = 1, int last = kColumns);

}  // namespace console
