/*
 * Checks the cursor, wrapping and colour rules by drawing on a fresh Screen and reading its cells
 * and cursor back.
 */
#include "console/screen.h"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(TextPlacement, PieceThatDoesNotFitStartsOnTheNextRow) {
  Screen screen;
  locate(screen, 3, 75);
  print(screen, "123456789");
  EXPECT_EQ(rowText(screen, 3, 75, 80), "      ");
  EXPECT_EQ(rowText(screen, 4, 1, 9), "123456789");
  EXPECT_EQ(screen.row, 4);
  EXPECT_EQ(screen.column, 10);
}

TEST(TextPlacement, PieceAtColumnOneLongerThanARowWraps) {
  Screen screen;
  locate(screen, 1, 1);
  // The first 80 characters fill row 1, and the other 5 run on into row 2.
  print(screen, std::string(85, 'x'));
  EXPECT_EQ(rowText(screen, 2, 1, 6), "xxxxx ");
}

TEST(TextPlacement, ColumnEightyMovesToTheNextRow) {
  Screen screen;
  locate(screen, 5, 80);
  print(screen, "a");
  EXPECT_EQ(screen.row, 6);
  EXPECT_EQ(screen.column, 1);
}

TEST(TextPlacement, BottomRowNeverScrolls) {
  Screen screen;
  locate(screen, 1, 1);
  print(screen, "top");
  locate(screen, 25, 20);
  // Columns 20 to 80 are 61 cells, so the piece just fits. The cursor then returns to column 1 of
  // row 25, where the next piece lands.
  print(screen, std::string(61, 'b'));
  print(screen, "more");
  EXPECT_EQ(rowText(screen, 1, 1, 3), "top");
  EXPECT_EQ(screen.row, 25);
  EXPECT_EQ(rowText(screen, 25, 1, 4), "more");
}

TEST(Screen, ClearUsesTheCurrentBackground) {
  Screen screen;
  setColour(screen, 14, 1);
  clearScreen(screen);
  EXPECT_EQ(cellAt(screen, 25, 80), (Cell{' ', 14, 1}));
  // 28 is within 0..31 and is kept, while 9 is folded to 9 & 7 = 1.
  setColour(screen, 28, 9);
  EXPECT_EQ(screen.fg, 28);
  EXPECT_EQ(screen.bg, 1);
}

}  // namespace
}  // namespace console
