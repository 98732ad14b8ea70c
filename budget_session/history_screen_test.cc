/*
 * Checks the arithmetic of bars and totals by itself, then drives the History step with typed keys
 * and compares the text and colours left on the screen. A step that returns false has left the
 * page standing for a key, so the screen can be examined; true means that a key left the page.
 * Each step starts anew on the first page and on the columns the budget's cycle suggests, so a
 * test types all the keys that lead to the view it wants. Expected bars are spelled in letters
 * that bar and cells turn into glyphs.
 */
#include "budget_session/history_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "budget_session/session_test_fixture.h"
#include "console/cp437.h"
#include "core/journal_history_test_fixture.h"

namespace budget {
namespace {

using test_support::SessionFixture;

// Bars of four columns: F filled, T track, O over, blanks.
std::string bar(std::string_view shape) {
  // A character other than F, T and O becomes a blank, which is how "    " spells a period without
  // data.
  std::string glyphs;
  for (const char c : shape)
    glyphs += c == 'F' ? kBarFilled : c == 'T' ? kBarTrack : c == 'O' ? kBarOver : ' ';
  return glyphs;
}
// Cells of five columns (the bar and its gap) from column 10; "" is a blank cell.
std::string cells(std::initializer_list<std::string_view> shapes) {
  // The gap after each bar is part of the cell, so six cells make 30 characters and twelve make
  // the 60 compared below.
  std::string row;
  for (const std::string_view shape : shapes) row += bar(shape.empty() ? "    " : shape) + " ";
  return row;
}

// Puts the fixture journal in the session's directory before any step runs, since runHistoryStep
// reads it from there at its start. The default weekly budget opens on four-week periods.
struct HistoryFixture : SessionFixture {
  explicit HistoryFixture(const core::BudgetData& data = test_support::weeklyBudget())
      : SessionFixture(data) {
    testing_support::writeFile(dir / "BUDGLOG.journal", core::history_fixture::journal());
  }
  // The page after keys (any other key then leaves it).
  bool show(const std::string& typed) {
    keys.type(typed);
    return step(runHistoryStep);
  }
};

TEST(HistoryBar, QuartersOfTheShareOverInTheMarkerColourBlankWithoutData) {
  // The cases sit on both sides of each border: 9999 of 20000 is 1.9998 quarters and fills one
  // column, 10000 fills two; 19999 stays at three, 20000 fills four, and 20001 already turns the
  // last column to over. The last three cover a share of 0 and negative amounts.
  const struct {
    std::int64_t part, whole;
    bool any;
    const char* shape;
    bool over;
  } cases[] = {
      {0, 0, false, "    ", false},        {0, 20000, true, "TTTT", false},
      {1, 20000, true, "FTTT", false},     {9999, 20000, true, "FTTT", false},
      {10000, 20000, true, "FFTT", false}, {19999, 20000, true, "FFFT", false},
      {20000, 20000, true, "FFFF", false}, {20001, 20000, true, "FFFO", true},
      {25000, 20000, true, "FFFO", true},  {40000, 20000, true, "FFOO", true},
      {15000, 5000, true, "FOOO", true},   {90000, 5000, true, "FOOO", true},
      {15000, 0, true, "OOOO", true},      {-500, 20000, true, "TTTT", false},
      {0, -100, true, "TTTT", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.part) + " of " + std::to_string(c.whole));
    const HistoryBar got = historyBarOf(c.part, c.whole, c.any);
    EXPECT_EQ(got.glyphs, bar(c.shape));
    EXPECT_EQ(got.over, c.over);
  }
}

TEST(HistoryBar, TotalsKeepToTheirFiveColumns) {
  // 99999.49 dollars still fit as whole dollars, while 100000 need thousands. The minus sign takes
  // a column as well, so -12345 moves on to " -12k".
  const struct {
    std::int64_t cents;
    const char* text;
  } cases[] = {
      {0, "    0"},        {149, "    1"},          {9999949, "99999"},        {10000000, " 100k"},
      {-1234500, " -12k"}, {123456789012, "1235M"}, {999999999999999, "*****"}};
  for (const auto& c : cases) EXPECT_EQ(historyTotalText(c.cents), c.text) << c.cents;
}

// The glyphs of the bars fall back as the suite's others do: each has a
// letter of the terminal's line-drawing set, and the three stay apart
// there (and in curses' ASCII stand-ins: #, -, :).
TEST(HistoryBar, EachGlyphHasALineDrawingFormOfItsOwn) {
  std::set<char> letters;
  for (const char glyph : {kBarFilled, kBarTrack, kBarOver}) {
    // The glyphs lie above 127 and may be negative as plain char, so they are cast to unsigned
    // first.
    const auto letter = console::lineDrawingOfPcChar(static_cast<std::uint8_t>(glyph));
    ASSERT_TRUE(letter.has_value()) << int(static_cast<std::uint8_t>(glyph));
    letters.insert(*letter);
  }
  // A set drops duplicates, so two glyphs sharing one letter would leave fewer than three here.
  EXPECT_EQ(letters, (std::set<char>{'0', 'q', 'a'}));
}

TEST(HistoryScreen, MonthsOfTheFixtureJournalAsBars) {
  HistoryFixture f;
  // The weekly budget opens on four weeks; M brings up the months.
  f.keys.type("M");
  ASSERT_FALSE(f.step(runHistoryStep));  // the page stands, waiting for a key
  EXPECT_EQ(f.trimmedRow(1), "HISTORY  Session 01-08-27  12 months from 02-01-26");
  EXPECT_EQ(f.trimmedRow(2),
            "No Code  Feb  Mar  Apr  May  Jun  Jul  Aug  Sep  Oct  Nov  Dec  Jan        Total");
  // February to July: before the journal; then August to January.
  const std::string before = cells({"", "", "", "", "", ""});
  // Item totals add up to 6683, yet Out/In shows 6688, more than rounding explains: the
  // household's money paid out is a figure of its own and not the sum of the rows above. Checking
  // is scaled to the largest balance, here January's, so that bar is full.
  const struct {
    int row;
    const char* head;
    std::string bars;
    const char* total;
  } rows[] = {
      {3, " 1 CAR   ", cells({"FFFF", "", "FFFF", "FFFF", "FFFF", "FFFF"}), " 1500"},
      {4, " 2 RENT  ", cells({"FFFF", "", "FFFF", "FFFF", "FFFF", "FFFF"}), " 4000"},
      // INS: its quarter paid in October, over that month's share.
      {5, " 3 INS   ", cells({"TTTT", "", "FOOO", "TTTT", "TTTT", "TTTT"}), "  150"},
      // GROC: over in November; 180 of 200 is three quarters, not a full bar.
      {6, " 4 GROC  ", cells({"FFFT", "", "FFFT", "FFFO", "FFFT", "FFFT"}), "  983"},
      // MISC: a new item with two months.
      {7, " 5 MISC  ", cells({"", "", "", "", "FFFT", "FFTT"}), "   50"},
      // Money paid out against income; checking at each month's end.
      {22, "Out/In   ", cells({"FFFT", "", "FFFT", "FFFT", "FFFT", "FFFT"}), " 6688"},
      {23, "Checking ", cells({"FFTT", "FFTT", "FFTT", "FFTT", "FFFT", "FFFF"}), " 1213"},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.head);
    EXPECT_EQ(f.text(r.row, 1, 9), r.head);
    EXPECT_EQ(f.text(r.row, 10, 60), before + r.bars);
    // Twelve cells end at column 69. Six blanks follow, then the total in columns 76 to 80.
    EXPECT_EQ(f.text(r.row, 70, 11), std::string(6, ' ') + r.total);
  }
  EXPECT_EQ(f.trimmedRow(8), "");
  EXPECT_EQ(f.trimmedRow(24), "M=Four weeks  H=Help  P=Print  Any other key = back to the menu");
  // What went over the share in the marker colour, the rest plain.
  for (int column = 50; column <= 53; ++column) {
    EXPECT_EQ(f.inMarkerColour(5, column), column > 50) << column;
    EXPECT_EQ(f.inMarkerColour(6, column + 5), column == 53) << column;
    EXPECT_FALSE(f.inMarkerColour(6, column)) << column;
  }
  // A filled column that is not over stays plain.
  EXPECT_FALSE(f.inMarkerColour(3, 40));
  EXPECT_FALSE(f.inMarkerColour(6, 54)) << "the gap between bars is plain";
}

TEST(HistoryScreen, WeeklyBudgetsOpenOnFourWeekPeriodsFromTheFirstSession) {
  HistoryFixture f;
  f.keys.type("");
  ASSERT_FALSE(f.step(runHistoryStep));
  EXPECT_EQ(f.trimmedRow(1), "HISTORY  Session 01-08-27  13 four-week periods from 02-16-26");
  // Every other period's first day, the latest always.
  EXPECT_EQ(f.trimmedRow(2),
            "No Code  02-16     04-13     06-08     08-03     09-28     11-23     01-18 Total");
  // 08-03 .. 08-30 holds August's payday; 12-21 .. 01-17 MISC's December
  // spending and January's payday; 01-18 .. GROC's January spending alone.
  EXPECT_EQ(f.text(7, 10 + 11 * 5, 4), bar("FFFO")) << "MISC: 50 spent, one share of 40";
  EXPECT_EQ(f.text(7, 10 + 12 * 5, 4), bar("    "));
  EXPECT_EQ(f.text(6, 10 + 12 * 5, 4), bar("OOOO")) << "GROC: spent, no share in those days";
  // Period 6 starts on 08-03 and holds CAR's first payment; period 5 lies before the journal and
  // is blank.
  EXPECT_EQ(f.text(3, 10 + 6 * 5, 4), bar("FFFF"));
  EXPECT_EQ(f.text(3, 10 + 5 * 5, 4), bar("    "));
  EXPECT_EQ(f.trimmedRow(24), "M=Months  H=Help  P=Print  Any other key = back to the menu");
}

TEST(HistoryScreen, PastNineteenItemsTheArrowsPageThroughThem) {
  core::BudgetData data = test_support::weeklyBudget();
  // Fills slots 6 to 21, which makes 21 items: 19 on the first page, in rows 3 to 21, and two on
  // the second. The last gets a code of its own, so the end of the list can be recognised.
  for (int i = 6; i <= 21; ++i)
    test_support::setItem(data.items[static_cast<size_t>(i)], "PHONE", "W", 10, 10);
  data.items[21].itemCode = "LAST";
  data.itemCount = 21;
  HistoryFixture f(data);
  f.keys.type("");
  ASSERT_FALSE(f.step(runHistoryStep));
  EXPECT_EQ(f.text(1, 70, 11), "Page 1 of 2");
  EXPECT_EQ(f.text(21, 1, 8), "19 PHONE");
  EXPECT_EQ(f.trimmedRow(24),
            "\x18\x19=Page  M=Months  H=Help  P=Print  Any other key = back to the menu");
  f.keys.type("{DOWN}");
  ASSERT_FALSE(f.step(runHistoryStep));
  EXPECT_EQ(f.text(1, 70, 11), "Page 2 of 2");
  EXPECT_EQ(f.text(3, 1, 8), "20 PHONE");
  EXPECT_EQ(f.text(4, 1, 8), "21 LAST ");
  EXPECT_EQ(f.trimmedRow(5), "");
  EXPECT_EQ(f.text(22, 1, 6), "Out/In") << "the household on every page";
  // From the first page the second Down has to stay on page 2. If the page number ran on past it,
  // the Up would show page 2 and not page 1.
  f.keys.type("{DOWN}{DOWN}{UP}");
  ASSERT_FALSE(f.step(runHistoryStep));
  EXPECT_EQ(f.text(1, 70, 11), "Page 1 of 2") << "no page past the last; up goes back";
  f.keys.type("\r");
  ASSERT_TRUE(f.step(runHistoryStep));
}

TEST(HistoryScreen, HelpExplainsTheBarsAndPutsThePageBack) {
  HistoryFixture f;
  f.keys.type("");
  ASSERT_FALSE(f.step(runHistoryStep));
  const console::Screen page = f.con.screen;
  f.keys.type("H");
  ASSERT_FALSE(f.step(runHistoryStep));
  EXPECT_EQ(f.text(9, 12, 20), "WHERE THE MONEY WENT");
  EXPECT_EQ(f.text(12, 12, 62),
            "set aside for it. Each \xDB is a quarter of the share, \xC4 the rest");
  EXPECT_EQ(f.text(17, 12, 26), "Press any key to continue.");
  // H opens the box and X only closes it; X does not leave the page, so the step still waits.
  f.keys.type("HX");
  ASSERT_FALSE(f.step(runHistoryStep));
  EXPECT_EQ(f.con.screen.cells, page.cells);
}

TEST(HistoryScreen, PrintSendsThePageWithoutItsKeys) {
  HistoryFixture f;
  // M switches to months, P prints, the blank answers the printing message, and x leaves, so the
  // step returns true.
  ASSERT_TRUE(f.show("MP x")) << f.dump();
  const std::string printed = testing_support::readFile(f.dir / "PRINTOUT.TXT");
  EXPECT_NE(printed.find("HISTORY  Session 01-08-27  12 months from 02-01-26\n"), std::string::npos)
      << printed;
  // Six blank cells from February to July, 30 columns, come before CAR's full bar in August. The
  // printout has the block as its Unicode character.
  EXPECT_NE(printed.find(" 1 CAR   " + std::string(30, ' ') + "\u2588\u2588\u2588\u2588"),
            std::string::npos);
  EXPECT_EQ(printed.find("Any other key"), std::string::npos);
}

TEST(HistoryScreen, NoJournalYetAndALineItCannotRead) {
  // Without a journal the step still draws its page: totals of 0, no checking figure, and columns
  // that end with the session's own month.
  SessionFixture f;
  f.keys.type("M");
  ASSERT_FALSE(f.step(runHistoryStep));
  EXPECT_EQ(f.row(3), " 1 CAR   " + std::string(66, ' ') + "    0");
  EXPECT_EQ(f.trimmedRow(23), "Checking");
  EXPECT_EQ(f.trimmedRow(2).substr(0, 12), "No Code  Feb");

  HistoryFixture g;
  testing_support::writeFile(g.dir / "BUDGLOG.journal",
                             core::history_fixture::journal() + "\n2027-01-21 x\n    a  $1.00\n");
  g.keys.type("");
  ASSERT_FALSE(g.step(runHistoryStep));
  const std::string journal = core::history_fixture::journal();
  // The added line break and those of the journal come before the bad transaction, so it starts on
  // the line numbered two above the journal's count of line breaks.
  const auto line = std::count(journal.begin(), journal.end(), '\n') + 2;
  EXPECT_EQ(g.row(25),
            ("BUDGLOG.journal:" + std::to_string(line) +
             ": expected a transaction whose amounts add up to 0 (these add up to $1.00)")
                .substr(0, 80));
  EXPECT_EQ(g.text(3, 10 + 6 * 5, 4), bar("FFFF")) << "what came before it is shown";
}

}  // namespace
}  // namespace budget
