/*
 * Keeps the text screen as a grid of cells with a cursor and a current colour pair. Text passes
 * from print to putChar, which stores one cell in the current colours and then moves the cursor.
 * The cursor must stay within the 25 rows and 80 columns, because cellRef indexes without a check;
 * locate clamps it, and the other moves stop at the edges.
 */
#include "console/screen.h"

#include <algorithm>

namespace console {

namespace {

Cell& cellRef(Screen& screen, int row, int column) {
  return screen.cells[static_cast<size_t>(row - 1)][static_cast<size_t>(column - 1)];
}

void advanceCursor(Screen& screen) {
  if (screen.column < kColumns) {
    ++screen.column;
    return;
  }
  // On row 25 the cursor goes back to column 1 of the same row, so further text overwrites that
  // row.
  screen.column = 1;
  if (screen.row < kRows) ++screen.row;
}

}  // namespace

void setColour(Screen& screen, int fg, int bg) {
  setForeground(screen, fg);
  setBackground(screen, bg);
}

void setForeground(Screen& screen, int fg) { screen.fg = static_cast<std::uint8_t>(fg & 31); }

// Keeps the low three bits, so 9 becomes 1.
void setBackground(Screen& screen, int bg) { screen.bg = static_cast<std::uint8_t>(bg & 7); }

void setPlainColours(Screen& screen, int fg, int bg) {
  screen.plainFg = static_cast<std::uint8_t>(fg & 31);
  screen.plainBg = static_cast<std::uint8_t>(bg & 7);
}

void clearScreen(Screen& screen) {
  for (auto& row : screen.cells)
    for (auto& cell : row) cell = Cell{' ', screen.fg, screen.bg};
  screen.row = 1;
  screen.column = 1;
}

void locate(Screen& screen, int row, int column) {
  screen.row = std::clamp(row, 1, kRows);
  screen.column = std::clamp(column, 1, kColumns);
}

void putChar(Screen& screen, std::uint8_t ch) {
  cellRef(screen, screen.row, screen.column) = Cell{ch, screen.fg, screen.bg};
  advanceCursor(screen);
}

void print(Screen& screen, std::string_view piece) {
  if (piece.empty()) return;
  // At column 75 the room is 80 - 75 + 1 = 6, so a piece of nine characters moves down whole.
  const int room = kColumns - screen.column + 1;
  if (screen.column != 1 && static_cast<int>(piece.size()) > room) newLine(screen);
  for (char ch : piece) putChar(screen, static_cast<std::uint8_t>(ch));
}

void newLine(Screen& screen) {
  screen.column = 1;
  if (screen.row < kRows) ++screen.row;
}

const Cell& cellAt(const Screen& screen, int row, int column) {
  return screen.cells[static_cast<size_t>(std::clamp(row, 1, kRows) - 1)]
                     [static_cast<size_t>(std::clamp(column, 1, kColumns) - 1)];
}

std::string rowText(const Screen& screen, int row, int first, int last) {
  std::string text;
  // Columns outside the row are left out, so the text can be shorter than asked for, while a row
  // out of range is clamped by cellAt.
  for (int column = std::max(first, 1); column <= std::min(last, kColumns); ++column)
    text.push_back(static_cast<char>(cellAt(screen, row, column).ch));
  return text;
}

}  // namespace console
