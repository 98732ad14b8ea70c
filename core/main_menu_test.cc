/*
 * Runs the main menu on scripted keys, then checks the returned code and the screen cells it left
 * behind. The keys must be queued before showMainMenu is called, because it returns only on Enter.
 * A script without Enter ends in console::ScriptEnded, which lets a test look at the screen while
 * the menu is still open.
 */
#include "core/main_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "core/colour_roles.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

using testing_support::ScriptedSuite;

// Judges a row by its first cell, the asterisk in column 25. The highlight is the prompt
// foreground on a fixed red, not on a background from the colour settings.
bool isHighlighted(const ScriptedSuite& t, int row) {
  const console::Cell& first = t.cell(row, 25);
  return first.fg == colourValue(t.suite, promptFg) && first.bg == kRed;
}

// Not simply the opposite of isHighlighted: a row in some third colour pair fails both.
bool isNormal(const ScriptedSuite& t, int row) {
  const console::Cell& first = t.cell(row, 25);
  return first.fg == colourValue(t.suite, normalFg) && first.bg == colourValue(t.suite, normalBg);
}

TEST(MainMenu, DrawsTheTenOptionsTheTitleAndTheArrowHint) {
  ScriptedSuite t;
  // Enter alone moves nothing, so the screen checked below is the menu as first drawn.
  t.keys.type("\r");
  EXPECT_EQ(showMainMenu(t.suite), MenuCode::CreateBudget);
  EXPECT_EQ(t.text(5, 38, 4), "MENU");
  EXPECT_EQ(t.text(6, 38, 4), "~~~~");
  const char* lines[] = {
      "* Create Budget                ", "* Display Budget               ",
      "* Change part of a Budget item ", "* Initiate Income/Savings Data ",
      "* Display Income and Savings   ", "* Change Income or Savings item",
      "* Load `BUDGET' Program        ", "* Zero all values              ",
      "* Add/Delete entire Budget item", "* End Session                  ",
  };
  for (int row = 7; row <= 16; ++row) {
    // All 31 columns are compared, trailing blanks included, so a text that lost its padding does
    // not pass unnoticed.
    EXPECT_EQ(t.text(row, 25, 31), lines[row - 7]) << "row " << row;
    EXPECT_EQ(t.text(row, 1, 24), std::string(24, ' ')) << "row " << row;
  }
  const std::string hint = std::string("Use ") + '\x18' + " and " + '\x19' +
                           " arrows to choose option and press ENTER.";
  EXPECT_EQ(t.text(23, 1, static_cast<int>(hint.size())), hint);
  EXPECT_EQ(t.cell(23, 1).fg, colourValue(t.suite, promptFg));
  EXPECT_EQ(t.cell(23, 1).bg, colourValue(t.suite, promptBg));
  EXPECT_TRUE(isHighlighted(t, 7));
  for (int row = 8; row <= 16; ++row) EXPECT_TRUE(isNormal(t, row)) << "row " << row;
  // The menu leaves the normal colour selected.
  EXPECT_EQ(t.con.screen.fg, colourValue(t.suite, normalFg));
  EXPECT_EQ(t.con.screen.bg, colourValue(t.suite, normalBg));
}

// The code alone cannot tell rows that share one: rows 8 and 9 both give DisplayBudget. In the
// case of three Downs and an Up the highlight goes from 7 to 10 and back to 9. Nine Downs reach
// row 16, and further ones change nothing.
TEST(MainMenu, KeysMoveTheHighlightWithoutWrappingAround) {
  const struct {
    const char* keys;
    MenuCode code;
  } cases[] = {
      {"\r", MenuCode::CreateBudget},
      {"{UP}\r", MenuCode::CreateBudget},           // nothing above the first line
      {"{DOWN}\r", MenuCode::DisplayBudget},        // Display Budget
      {"{DOWN}{DOWN}\r", MenuCode::DisplayBudget},  // Change part of a Budget item: same code
      {"{DOWN}{DOWN}{DOWN}\r", MenuCode::InitiateIncome},
      {"{DOWN}{DOWN}{DOWN}{DOWN}\r", MenuCode::DisplayIncome},  // Display Income and Savings
      {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r",
       MenuCode::DisplayIncome},  // Change Income or Savings item
      {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r", MenuCode::LoadBudget},
      {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r", MenuCode::ZeroAllValues},
      {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r", MenuCode::AddDelete},
      {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r", MenuCode::EndSession},
      {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r",
       MenuCode::EndSession},  // stays on the last
      {"{DOWN}{DOWN}{DOWN}{UP}\r", MenuCode::DisplayBudget},
      {"PPP\r", MenuCode::InitiateIncome},  // plain P and H act as the arrows
      {"PPPH\r", MenuCode::DisplayBudget},
      {"ppph\r", MenuCode::DisplayBudget},               // either case
      {"XKM5 {LEFT}{RIGHT}\r", MenuCode::CreateBudget},  // every other key does nothing
      {"P{LEFT}{RIGHT}kmP\r", MenuCode::DisplayBudget},
  };
  // Both profiles run the same table, since letters may reach the menu as capitals or as typed and
  // must act alike.
  for (const ProgramProfile& program :
       {testing_support::kTallysetLike, testing_support::kPurserepLike}) {
    for (const auto& c : cases) {
      // A new suite for each case keeps the menuCode and screen of the last one from hiding a
      // failure.
      ScriptedSuite t(program);
      t.keys.type(c.keys);
      EXPECT_EQ(showMainMenu(t.suite), c.code) << c.keys << " " << program.handOverName;
      EXPECT_EQ(t.suite.menuCode, c.code);
      // Ignored keys must be consumed too, and Enter must be the last key read.
      EXPECT_EQ(t.keys.keysLeft(), 0u);
    }
  }
}

TEST(MainMenu, OnlyTheHighlightedLineChangesColour) {
  ScriptedSuite t;
  t.keys.type("{DOWN}{DOWN}");
  // After two moves the menu asks for a third key and the script throws, leaving row 9 highlighted
  // on the screen.
  EXPECT_THROW(showMainMenu(t.suite), console::ScriptEnded);
  EXPECT_TRUE(isHighlighted(t, 9));
  for (int row = 7; row <= 16; ++row) {
    // The comparison works both ways: row 9 must not be normal, and every other row must be,
    // including 7 and 8, which the highlight has passed through.
    EXPECT_EQ(isNormal(t, row), row != 9) << "row " << row;
  }
  EXPECT_EQ(t.text(9, 25, 31), "* Change part of a Budget item ");
}

TEST(MainMenu, PreselectionOpensOnTheSuggestedOptionOnce) {
  const struct {
    MenuPreselect preselect;
    int row;
    MenuCode code;
  } cases[] = {{MenuPreselect::IncomeSavings, 10, MenuCode::InitiateIncome},
               {MenuPreselect::LoadBudget, 13, MenuCode::LoadBudget}};
  for (const auto& c : cases) {
    ScriptedSuite t;
    t.suite.session.menuPreselect = c.preselect;
    t.keys.type("\r");
    EXPECT_EQ(showMainMenu(t.suite), c.code);
    EXPECT_EQ(t.suite.session.menuPreselect, MenuPreselect::None);
    EXPECT_TRUE(isHighlighted(t, c.row));
    // Row 7 is lit first by the full drawing, so this shows that the pre-selection took the
    // highlight off it again.
    EXPECT_TRUE(isNormal(t, 7));
    // Moving on from the pre-selected line.
    t.keys.type("{DOWN}\r");
    // The same suite is used again: from row 7 one Down lands on row 8. Had the pre-selection
    // survived, Down would end on row 11 or 14, with a different code.
    EXPECT_EQ(showMainMenu(t.suite), MenuCode::DisplayBudget)
        << "the next menu opens on Create Budget again";
    // Set anew because the first call consumed it.
    t.suite.session.menuPreselect = c.preselect;
    t.keys.type("{UP}\r");
    // Up from row 10 lands on 9, DisplayBudget; Up from row 13 lands on 12, DisplayIncome.
    EXPECT_EQ(showMainMenu(t.suite), c.code == MenuCode::InitiateIncome ? MenuCode::DisplayBudget
                                                                        : MenuCode::DisplayIncome);
  }
}

}  // namespace
}  // namespace core
