#pragma once
// Placing text: at a position, in the current colour, by the placement rule
// of the console (a piece that does not fit starts on the next row).

#include <string_view>

#include "core/suite.h"

namespace core {

void locate(Suite& suite, int row, int column);
// Writes a piece at the cursor.
void show(Suite& suite, std::string_view text);
// Moves to (row, column) and writes a piece.
void showAt(Suite& suite, int row, int column, std::string_view text);
// Writes blank80 at row, column 1 in the current colour.
void blankRow(Suite& suite, int row);
// Writes blank61 at row, column 20 (the right part used by the income-and-savings screens).
void blankRight(Suite& suite, int row);
void clearScreen(Suite& suite);

}  // namespace core
