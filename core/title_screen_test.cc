/*
 * Draws the title screen for two program profiles on a scripted console and checks the result cell
 * by cell. Each background role gets its own colour number first, so a cell's background tells
 * which drawing step wrote it last. The colour left selected at the end is checked as well,
 * because later output depends on it.
 */
#include "core/title_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "core/colour_roles.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

using testing_support::ScriptedSuite;

// With an odd number of blanks the extra one goes to the right, as in drawCredits: 17 characters
// leave 63 blanks, 31 on the left and 32 on the right, so the text starts in column 32.
std::string centred(const std::string& text) {
  const size_t left = (80 - text.size()) / 2;
  return std::string(left, ' ') + text + std::string(80 - left - text.size(), ' ');
}

TEST(TitleScreen, BandAndNameForEachProgram) {
  const struct {
    ProgramProfile program;
    const char* name;
    int column;
    int width;
  } cases[] = {{testing_support::kTallysetLike, "BUDGET INITIATION", 30, 19},
               {testing_support::kPurserepLike, "Report Income & Savings Program", 23, 33}};
  for (const auto& c : cases) {
    ScriptedSuite t(c.program);
    // Stripes and band in colours of their own, so that each role shows.
    auto& colours = t.suite.session.colours.value;
    colours[titleRuleBg] = 1;
    colours[titleStripeBg] = 2;
    colours[titleNameBg] = 3;
    colours[titleCreditsBg] = 5;
    showTitleScreen(t.suite);
    for (int row : {4, 6, 13, 15}) {
      EXPECT_EQ(t.row(row), std::string(80, '-')) << row;
      EXPECT_EQ(t.cell(row, 80).bg, 1) << row;
    }
    for (int row : {5, 14}) {
      EXPECT_EQ(t.row(row), std::string(80, '%')) << row;
      EXPECT_EQ(t.cell(row, 1).bg, 2) << row;
      EXPECT_EQ(t.cell(row, 80).bg, 2) << row;
    }
    const std::string name = c.name;
    EXPECT_EQ(t.text(9, c.column, c.width), " " + name + " ");
    EXPECT_EQ(t.cell(9, c.column + 1).fg, colourValue(t.suite, titleNameFg));
    // Checks both edges of the band from inside and outside. For column 30 and width 19 the band
    // fills columns 30 to 48, while 29 and 49 keep the background of the cleared screen.
    for (int row : {8, 9, 10}) {
      EXPECT_EQ(t.cell(row, c.column).bg, 3) << row;
      EXPECT_EQ(t.cell(row, c.column + c.width - 1).bg, 3) << row;
      EXPECT_EQ(t.cell(row, c.column - 1).bg, 1) << row;
      EXPECT_EQ(t.cell(row, c.column + c.width).bg, 1) << row;
    }
    EXPECT_EQ(t.text(12, 34, 11), "(VERSION 5)");
    EXPECT_EQ(t.row(17), centred("All rights reserved."));
    EXPECT_EQ(t.row(18), centred("Household Budget Suite project"));
    EXPECT_EQ(t.row(19), centred("1 Example Street"));
    EXPECT_EQ(t.row(20), centred("Anytown, ST 00000"));
    // This line has 30 characters, so it begins in column 26, and the cell holds its first letter.
    EXPECT_EQ(t.cell(18, 26).bg, 5);
    EXPECT_EQ(t.text(24, 32, 15), "Please Stand By");
    EXPECT_EQ(t.cell(24, 32).fg, kYellow);
    EXPECT_EQ(t.cell(24, 32).bg, 1);
    // Left selected for the screens that follow (the date question).
    EXPECT_EQ(t.con.screen.fg, kYellow);
    EXPECT_EQ(t.con.screen.bg, 1);
    // Nothing is drawn in row 1, so this cell shows the colour the screen was cleared with.
    EXPECT_EQ(t.cell(1, 1).bg, 1);
    EXPECT_GT(t.keys.presents(), 0) << "the title stays up while the data file is read";
  }
}

}  // namespace
}  // namespace core
