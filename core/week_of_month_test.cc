/*
 * Checks the week-of-month help screen cell by cell, and the question that asks for a week or
 * payday number. Fixture starts each screen or question test from a fresh data set for one cycle
 * and feeds it scripted keys. The tests follow an answer from askWeekOrPayday, which returns the
 * accepted key, to storeWeekOrPayday, which puts it in the session. The last test fills a session
 * by hand to see when knowsWeekOrPayday finds it sufficient.
 */
#include "core/week_of_month.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/colour_roles.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

struct Fixture : testing_support::ScriptedSuite {
  explicit Fixture(std::string_view cycle) : ScriptedSuite(testing_support::kBudgetLike) {
    suite.data = freshDataSet(cycle);
  }
  std::string trimmedRow(int rowNumber) const {
    return testing_support::trimmedRowOf(con.screen, rowNumber);
  }
};

// Both column bounds are inclusive. An ASSERT failure leaves only this helper, at the first wrong
// cell, so the calling test goes on with its next row.
void expectColours(const Fixture& f, int row, int first, int last, int fg, int bg) {
  for (int column = first; column <= last; ++column) {
    ASSERT_EQ(f.cell(row, column).fg, fg) << "row " << row << " column " << column;
    ASSERT_EQ(f.cell(row, column).bg, bg) << "row " << row << " column " << column;
  }
}

TEST(WeekOfMonthScreen, RowsAre73CharactersWhiteOnBlueFromColumn4) {
  for (const char* cycle : {"W", "B"}) {
    Fixture f(cycle);
    showWeekOfMonthScreen(f.suite);
    // Wrapped in std::string because == on two const char pointers would compare addresses, not
    // letters.
    const bool weekly = std::string(cycle) == "W";
    const struct {
      int row;
      std::string text;
    } rows[] = {
        {5, "                      Determining the Week of the Month                  "},
        {6, "                      ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~                  "},
        {7, "          Choose a day of the week...usually payday...that will be your  "},
        {9, weekly ? "    a month, and once every 13 weeks there will be 5.                    "
                   : "    a month, and once every 13 weeks there will be 3.                    "},
        {11, "          Let's assume Friday is your BSD. When asked 'Which week of the "},
        {12, "    month is it?', answer '1' if it is the 1st Friday of the month;      "},
        {13, "    answer '2' if it is the 2nd Friday, etc.                             "},
        {15, "          The reason for the question is to enable the program to calcu- "},
        {16, "    late the arrears of the current budget account (how much behind      "},
        {17, "    you are). If you are not on your BSD, use the last BSD to deter-     "},
        {18, "    mine the week.                                                       "},
        {20, "    (To continue, press any key.)                                        "},
    };
    for (const auto& r : rows) {
      // Checks the table itself, so a mistyped width shows up as its own failure. 73 characters
      // from column 4 end at column 76, the last column checked for colour.
      EXPECT_EQ(r.text.size(), 73u) << r.row;
      EXPECT_EQ(f.text(r.row, 4, 73), r.text) << cycle << " row " << r.row;
      expectColours(f, r.row, 4, 76, kWhite, kBlue);
    }
    // Row 8 is the two texts as they stand, one character short of the others.
    EXPECT_EQ(f.text(8, 4, 73),
              std::string("    regular Budget-session day (BSD).There will be at least ") +
                  (weekly ? "4" : "2") + " BSD's      ")
        << cycle;
    for (int row : {10, 14, 19}) EXPECT_EQ(f.trimmedRow(row), "") << row;
    // Cell (1, 1) lies outside the text block, so its colour comes from the clearing and not from
    // the rows.
    EXPECT_EQ(f.cell(1, 1).bg, kBlue) << "cleared in blue";
  }
}

TEST(WeekOrPayday, AKeyOutOfRangeIsRefusedAndTheQuestionAskedAgain) {
  Fixture f("W");
  // 7 is outside 1 to 5 and refused, x is used up without reaching the callback, and 4 is
  // accepted, hence "74" in handled.
  f.keys.type("7x4");
  std::string handled;
  const std::string key = askWeekOrPayday(f.suite, [&](const std::string& k) { handled += k; });
  EXPECT_EQ(key, "4");
  EXPECT_EQ(handled, "74") << "every key of the question reaches the answer handling";
  EXPECT_EQ(f.trimmedRow(24), "Which Week of the month? (1-5) (Z=Menu)");
  storeWeekOrPayday(f.suite, key);
  EXPECT_EQ(f.suite.session.weekOfMonth, 4);
}

TEST(WeekOrPayday, TheAnswerHandlingEndsTheQuestionBySettingMenuReturn) {
  Fixture f("S");
  f.keys.type("Z");
  const std::string key = askWeekOrPayday(f.suite, [&](const std::string& k) {
    // Setting menuReturn in the callback is what should make the question return Z instead of
    // asking again.
    if (k == "Z") f.suite.menuReturn = core::MenuReturn::NotSaved;
  });
  EXPECT_EQ(key, "Z");
  EXPECT_EQ(f.keys.keysLeft(), 0u);
}

TEST(WeekOrPayday, WhatEachCycleNeedsToKnow) {
  const struct {
    const char* cycle;
    int week;
    int payday;
    bool known;
  } cases[] = {
      {"W", 0, 1, false}, {"W", 5, 0, true}, {"B", 6, 0, false}, {"B", 1, 0, true},
      {"S", 3, 0, false}, {"S", 0, 2, true}, {"M", 0, 0, true},
  };
  // W and B look at the week alone (W with week 0 and payday 1 is not known), S at the payday
  // alone, and M needs neither.
  for (const auto& c : cases) {
    const BudgetData data = freshDataSet(c.cycle);
    SessionState session;
    session.weekOfMonth = static_cast<std::int16_t>(c.week);
    session.paydayNumber = static_cast<std::int16_t>(c.payday);
    // A failure names its case by the three values run together: S with week 3 and payday 0 prints
    // S30.
    EXPECT_EQ(knowsWeekOrPayday(data, session), c.known) << c.cycle << c.week << c.payday;
  }
}

}  // namespace
}  // namespace core
