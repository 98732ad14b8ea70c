/*
 * Places the marker on a column, runs showFieldHelp and reads the help box back from the screen.
 * Help takes one of two paths: automatic help draws its page and returns with the box still up,
 * while help asked for with H waits at a continue prompt and then puts the saved screen back. The
 * arrears columns 43 and 73 differ on both paths, because their pages wait for keys between them.
 * Where a test expects step to be false, the script has run out at such a wait and the page is
 * still there to be read.
 */
#include "budget_init/field_help.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "budget_init/tally_test_support.h"
#include "core/colour_roles.h"
#include "core/screen_text.h"

namespace tallyset {
namespace {

using test_support::TallyFixture;

// Automatic help (no H typed) for the marker column; the box stays up.
void showAutomatic(TallyFixture& s, int column) {
  // An H or h left from an earlier answer would turn this into asked-for help, which waits for a
  // key.
  s.run.w.answer = "";
  s.run.w.entryRow = 4;
  s.run.w.entryColumn = static_cast<std::int16_t>(column);
  // The step has to finish without a key, so this helper does not suit the arrears columns unless
  // keys are queued first.
  ASSERT_TRUE(s.step(showFieldHelp));
}

// The first and last text rows of a page; the test also expects the rows just outside them to be
// blank.
struct ScreenCase {
  std::string_view cycle;
  int column;
  int firstRow;
  std::string_view firstLine;
  int lastRow;
  std::string_view lastLine;
};

// Both halves of the table share their pages: 3 and 56 are the code, 32 and 62 the payment, 41 and
// 71 the frequency. Column 44 is one past the arrears marker column 43, so it gets an ordinary
// page that needs no key.
TEST(FieldHelp, EachColumnShowsItsScreenFromColumn11) {
  const ScreenCase cases[] = {
      {"W", 3, 9, "CODE means the abbreviated name of this account limited to 5", 18,
       "sion that you may know when you have reached your limit."},
      {"W", 56, 9, "CODE means the abbreviated name of this account limited to 5", 18,
       "sion that you may know when you have reached your limit."},
      {"W", 9, 11, "The Interest rate is usually stated on your monthly", 14,
       " 13.9% rate is entered as .139."},
      {"W", 14, 11, "The escrow of a mortgage account is an amount charged", 14,
       "If there is no escrow charge, enter '0'."},
      {"W", 22, 11, "The balance of this account can usually be found on your", 15,
       "calculated. This is all done in the BUDGET program."},
      {"W", 32, 11, "If you make your payments weekly, enter the ", 15,
       "figure which will show in the BUDGET program."},
      {"S", 62, 11, "If you make your payments twice monthly, enter the ", 15,
       "figure which will show in the BUDGET program."},
      {"M", 62, 11, "If you make your payments monthly, enter the monthly pay-", 14,
       "which will showin the BUDGET program."},
      {"W", 41, 11, "FRQ$ stands for 'frequency of payment'. If you make your pay-", 18,
       "signation of this account is automatic."},
      {"S", 71, 11, "FRQ$ stands for 'frequency of payment'. If you make your pay-", 18,
       "signation of this account is automatic."},
      {"M", 41, 11, "Frq stands for 'frequency of payment'.If you make your pay-", 17,
       "acct must be 'MISC. Designation of this account is automatic."},
      {"W", 44, 11, "The current arrears value (above) is the arrears just for the", 15,
       "whittle them down!"},
  };
  for (const auto& c : cases) {
    TallyFixture s(c.cycle);
    showAutomatic(s, c.column);
    EXPECT_TEXT_AT(s, c.firstRow, 11, c.firstLine) << c.cycle << c.column;
    EXPECT_TEXT_AT(s, c.lastRow, 11, c.lastLine) << c.cycle << c.column;
    // Nothing above the first text row, nothing after the last one.
    EXPECT_EQ(s.text(c.firstRow - 1, 11, 63), std::string(63, ' ')) << c.column;
    // From column 11, 63 columns reach the right edge of the box at 73. For a page ending on row
    // 18 this reads row 19, the shadow, which holds spaces too.
    EXPECT_EQ(s.text(c.lastRow + 1, 11, 63), std::string(63, ' ')) << c.column;
    EXPECT_EQ(s.cell(c.firstRow, 11).fg, s.colour(core::helpBoxFg));
    EXPECT_EQ(s.cell(c.firstRow, 11).bg, s.colour(core::helpBoxBg));
  }
}

// A single line from the middle of a page, at the row where the wording depends on the cycle.
struct WordsCase {
  std::string_view cycle;
  int column;
  int row;
  std::string_view text;
};

// The period word is put into a fixed line, so a longer word pushes the rest to the right and the
// line still breaks at the same place: row 12 ends in "pay-" for weekly, biweekly and twice
// monthly alike. The letter is not always the cycle's own: an S budget is told to enter T, because
// S stands for semiannually in the frequency prompt. Monthly budgets have separate wording.
TEST(FieldHelp, ThePeriodWordAndCycleLetterFollowTheBudgetCycle) {
  const WordsCase cases[] = {
      {"W", 32, 12, "weekly payment; if monthly, enter the monthly pay-"},
      {"W", 41, 12, "ment weekly then enter W; if monthly, enter M; if"},
      {"W", 41, 14, "enter A; if for Groceries, Gas, and Misc expenses, enter W"},
      {"B", 62, 12, "biweekly payment; if monthly, enter the monthly pay-"},
      {"B", 62, 14, "program converts the payment to a biweekly budget "},
      {"B", 71, 12, "ment biweekly then enter B; if monthly, enter M; if"},
      {"S", 32, 12, "twice monthly payment; if monthly, enter the monthly pay-"},
      {"S", 32, 14, "program converts the payment to a twice monthly budget "},
      {"S", 41, 12, "ment twice monthly then enter T; if monthly, enter M; if"},
      {"S", 71, 14, "enter A; if for Groceries, Gas, and Misc expenses, enter T"},
      {"S", 41, 17, "Enter I.Remember that the last account must be MISC. De-"},
      {"M", 32, 13, "program converts the payment to a monthly budget figure"},
      {"M", 41, 12, "ment monthly, enter M; if quarterly, enter Q; if semiannual-"},
      {"M", 71, 16, "Doctor, Medical, and Gifts. Enter I. Remember that the last"},
  };
  for (const auto& c : cases) {
    TallyFixture s(c.cycle);
    showAutomatic(s, c.column);
    EXPECT_TEXT_AT(s, c.row, 11, c.text) << c.cycle << c.column;
  }
}

// A column without a page still gets the box. Column 44 has its note in a weekly budget but none
// in a monthly one, and 9999 lies far off the screen.
TEST(FieldHelp, OtherColumnsAndTheMonthlyNoteShowTheEmptyBox) {
  for (auto [cycle, column] : {std::pair{"W", 1}, {"W", 54}, {"M", 44}, {"M", 9999}}) {
    TallyFixture s(cycle);
    showAutomatic(s, column);
    // Rows 8 to 18 by columns 10 to 73 are the whole box.
    for (int row = 8; row <= 18; ++row)
      EXPECT_EQ(s.text(row, 10, 64), std::string(64, ' ')) << cycle << column << " row " << row;
    // Blank text alone would also match a screen on which nothing was drawn; the background shows
    // that the box is there.
    EXPECT_EQ(s.cell(12, 10).bg, s.colour(core::helpBoxBg));
  }
}

// The shadow has the width of the box, 64 columns, but sits two columns to the left and one row
// lower. It therefore shows in columns 8 and 9 on rows 9 to 18 and in columns 8 to 71 on row 19.
TEST(FieldHelp, TheBoxHasItsShadowToTheLeftAndBelow) {
  TallyFixture s("W");
  // Clearing in the normal colours first gives the cells around the box a known background to
  // compare with.
  core::useRole(s.run.suite, core::Role::Normal);
  core::clearScreen(s.run.suite);
  showAutomatic(s, 3);
  const int boxFg = s.colour(core::helpBoxFg);
  const int boxBg = s.colour(core::helpBoxBg);
  const int shadowBg = s.colour(core::helpShadowBg);
  auto isBox = [&](int r, int c) { return s.cell(r, c).fg == boxFg && s.cell(r, c).bg == boxBg; };
  EXPECT_TRUE(isBox(8, 10));
  EXPECT_TRUE(isBox(8, 73));
  EXPECT_EQ(s.cell(8, 9).bg, s.colour(core::normalBg));   // no shadow beside the top row
  EXPECT_EQ(s.cell(8, 74).bg, s.colour(core::normalBg));
  for (int row = 9; row <= 18; ++row) {
    EXPECT_EQ(s.cell(row, 8).bg, shadowBg) << row;
    EXPECT_EQ(s.cell(row, 9).bg, shadowBg) << row;
    EXPECT_TRUE(isBox(row, 10)) << row;
    EXPECT_TRUE(isBox(row, 73)) << row;
    EXPECT_EQ(s.cell(row, 74).bg, s.colour(core::normalBg)) << row;
  }
  EXPECT_EQ(s.text(19, 8, 64), std::string(64, ' '));
  EXPECT_EQ(s.cell(19, 8).bg, shadowBg);
  EXPECT_EQ(s.cell(19, 71).bg, shadowBg);
  EXPECT_EQ(s.cell(19, 72).bg, s.colour(core::normalBg));
}

TEST(FieldHelp, ArrearsPagesOneAfterTheOtherWithReread) {
  for (int column : {43, 73}) {
    TallyFixture s("W");
    // The script holds no answer for the second page, so the step stops there.
    s.keys.type("x");  // ends the first page
    s.run.w.entryRow = 4;
    s.run.w.entryColumn = static_cast<std::int16_t>(column);
    EXPECT_FALSE(s.step(showFieldHelp));  // waits at "(Reread? (Y/n) )"
    EXPECT_TEXT_AT(s, 12, 11, "By being told in which week the account is due, the program");
    EXPECT_TEXT_AT(s, 15, 11, "rears, and prints it under ARREARS. (Reread? (Y/n) )");
    // The second page starts on row 12, so text left on row 10 could only come from the first.
    EXPECT_EQ(s.text(10, 11, 20), std::string(20, ' '));  // the first page was cleared

  }
  for (int column : {43, 73}) {
    TallyFixture s("W");
    s.run.w.entryRow = 4;
    s.run.w.entryColumn = static_cast<std::int16_t>(column);
    // First page, a key that does not answer the Y/N question, y (upper-cased):
    // the box is drawn again with the first page.
    s.keys.type("xqy");
    EXPECT_FALSE(s.step(showFieldHelp));
    EXPECT_TEXT_AT(s, 10, 11, "Ideally, when starting a budget, one has the money to bring");
    // Both pages write on row 12, so the full width is compared to show that only the first page's
    // line is there.
    EXPECT_EQ(s.text(12, 11, 63),
              "program keeps track of the up-to-date status of each account   ");
    // Leaving the first page clears the box area, shadow included, so the box must be drawn anew
    // before the pages are read again.
    EXPECT_EQ(s.cell(19, 8).bg, s.colour(core::helpShadowBg));
  }
  TallyFixture s("S");
  s.run.w.entryRow = 4;
  s.run.w.entryColumn = 43;
  // A twice monthly budget has the second page as well, unlike a monthly one.
  s.keys.type("xY");  // first page, then Y at the second: the first page again
  EXPECT_FALSE(s.step(showFieldHelp));
  EXPECT_TEXT_AT(s, 10, 11, "Ideally, when starting a budget, one has the money to bring");
  EXPECT_TEXT_AT(s, 15, 11, "money will whittle the arrears down to 0. Press any key.");
  EXPECT_EQ(s.text(12, 11, 20), "program keeps track ");
}

// Whatever the question returns other than Y ends the pages, so Z acts like N here.
TEST(FieldHelp, ArrearsHelpEndsWithNOrZ) {
  for (std::string_view end : {"N", "Z", "n"}) {
    TallyFixture s("B");
    s.run.w.entryRow = 4;
    s.run.w.entryColumn = 43;
    s.keys.type("x");
    s.keys.type(end);
    ASSERT_TRUE(s.step(showFieldHelp)) << end;
    // Automatic help does not bring the saved screen back: it leaves rows 8 to 19 blank in the
    // normal colours.
    for (int row = 8; row <= 19; ++row) EXPECT_EQ(s.trimmedRow(row), "") << end << row;
    EXPECT_EQ(s.cell(12, 20).bg, s.colour(core::normalBg));
  }
}

TEST(FieldHelp, AMonthlyBudgetHasOnlyTheFirstArrearsPage) {
  TallyFixture s("M");
  s.run.w.entryRow = 4;
  s.run.w.entryColumn = 43;
  // Without a key the step stops on the first page, so its text can be checked.
  EXPECT_FALSE(s.step(showFieldHelp));
  EXPECT_TEXT_AT(s, 10, 11, "Ideally, when starting a budget, one has the money to bring");
  s.keys.type("x");
  // A second page would have waited for another key and made this false.
  ASSERT_TRUE(s.step(showFieldHelp));  // one key ends it
  for (int row = 8; row <= 19; ++row) EXPECT_EQ(s.trimmedRow(row), "") << row;
}

TEST(FieldHelp, AskedForHelpRestoresTheScreenExactly) {
  TallyFixture s("S");
  core::useRole(s.run.suite, core::Role::Normal);
  core::clearScreen(s.run.suite);
  // One text lies under the box and the other on row 24, where the continue prompt goes, so both
  // kinds of overwriting have to be undone.
  core::showAt(s.run.suite, 10, 5, "a row of the budget table that the box covers");
  core::useRole(s.run.suite, core::Role::Prompt);
  core::showAt(s.run.suite, 24, 1, "Enter code of item:");
  const console::Screen before = s.con.screen;

  auto askHelp = [&] {
    // The first call stops with the box still up. Without this reset the second call would save
    // that box as the screen to restore.
    s.con.screen = before;
    s.run.w.answer = "H";
    s.run.w.entryRow = 5;
    s.run.w.entryColumn = 56;
    return s.step(showFieldHelp);
  };
  EXPECT_FALSE(askHelp());  // waits at the continue prompt
  EXPECT_TEXT_AT(s, 9, 11, "CODE means the abbreviated name of this account limited to 5");
  EXPECT_EQ(s.trimmedRow(24), "To continue, press any key");
  EXPECT_EQ(s.trimmedRow(25), "");
  EXPECT_EQ(s.cell(24, 1).fg, s.colour(core::promptFg));
  EXPECT_EQ(s.cell(24, 1).bg, s.colour(core::promptBg));

  s.keys.type("x");
  ASSERT_TRUE(askHelp());
  EXPECT_TRUE(s.con.screen.cells == before.cells);
  // Only the cells and the cursor are copied back. The drawing colours were the prompt's before
  // the help and are the normal ones after it.
  EXPECT_EQ(s.con.screen.fg, s.colour(core::normalFg));
  EXPECT_EQ(s.con.screen.bg, s.colour(core::normalBg));
}

TEST(FieldHelp, AskedForArrearsHelpGoesThroughItsPagesThenRestores) {
  TallyFixture s("W");
  const console::Screen before = s.con.screen;
  s.run.w.answer = "h";
  s.run.w.entryRow = 6;
  s.run.w.entryColumn = 73;
  // The first x ends page one, N declines the second reading, and the last x answers the continue
  // prompt.
  s.keys.type("xNx");
  ASSERT_TRUE(s.step(showFieldHelp));
  // The pages cleared their area on the way out, so this equality depends on the saved copy.
  EXPECT_TRUE(s.con.screen.cells == before.cells);
}

TEST(FieldHelp, NoAutomaticHelpWhileCorrectionsAreRedrawn) {
  TallyFixture s("W");
  const console::Screen before = s.con.screen;
  // In this mode showFieldHelp returns before it draws anything, unless H was typed.
  s.run.w.reviewMode = ReviewMode::Reviewing;
  showAutomatic(s, 3);
  EXPECT_TRUE(s.con.screen.cells == before.cells);

  s.run.w.answer = "H";  // asked for, it is still shown
  // False because the page is up and the continue prompt has no key to read.
  EXPECT_FALSE(s.step(showFieldHelp));
  EXPECT_TEXT_AT(s, 9, 11, "CODE means");
}

}  // namespace
}  // namespace tallyset
