/*
 * Runs the time-payment count screen and the week or payday question against scripted keys, then
 * reads the screen and the stored values. step reports whether the function finished with the keys
 * given, not what it returned, so a test that needs the return value catches it in a lambda. A
 * false step leaves the question or refusal on the screen to be read. The last test covers
 * ensureWeekOrPayday, which asks when the run lacks a usable value and then brings the bottom rows
 * back.
 */
#include <gtest/gtest.h>

#include <string>

#include "budget_init/budget_entry.h"
#include "budget_init/entry_screens.h"
#include "budget_init/tally_test_support.h"
#include "core/colour_roles.h"
#include "core/screen_text.h"

namespace tallyset {
namespace {

using test_support::TallyFixture;

// A failed ASSERT returns from this helper alone: the scan ends at the first wrong cell and the
// calling test goes on.
void expectColours(const TallyFixture& f, int row, int first, int last, int fg, int bg) {
  for (int column = first; column <= last; ++column) {
    ASSERT_EQ(f.cell(row, column).fg, fg) << "row " << row << " column " << column;
    ASSERT_EQ(f.cell(row, column).bg, bg) << "row " << row << " column " << column;
  }
}

TEST(TimePaymentCountScreen, RowsAre76CharactersInTheirFixedColours) {
  TallyFixture f;
  // No keys are scripted, so the run stops at the question with the whole screen drawn.
  EXPECT_FALSE(f.step(askTimePaymentCount));
  EXPECT_EQ(f.trimmedRow(10), "How many Time-Payment accounts? (Z=Menu)");
  expectColours(f, 10, 1, 40, core::kYellow, core::kBlack);
  const std::string rows[] = {
      std::string(76, ' '),
      " Time-Payment accounts are those accounts like Mortgage, car-payments, and  ",
      " loan payment accounts. This type account is not paid off in full every     ",
      " time you make a payment. In other words, your payment leaves an unpaid     ",
      " balance on which you pay interest.                                         ",
      std::string(76, ' '),
  };
  for (int r = 0; r < 6; ++r) {
    // Checks the expected strings themselves, since a miscounted literal would otherwise look like
    // a wrong screen.
    EXPECT_EQ(rows[r].size(), 76u);
    EXPECT_EQ(f.text(13 + r, 1, 76), rows[r]) << "row " << 13 + r;
    expectColours(f, 13 + r, 1, 76, core::kWhite, core::kBlue);
    EXPECT_EQ(f.cell(13 + r, 77).bg, core::kBlack) << "the box ends at column 76";
  }
  for (int row : {12, 19}) {
    EXPECT_EQ(f.text(row, 1, 77), std::string(76, '-') + " ");
    expectColours(f, row, 1, 76, core::kRed, core::kBlack);
  }
  // The answer is typed at column 42 in yellow on black.
  EXPECT_EQ(f.con.screen.row, 10);
  EXPECT_EQ(f.con.screen.column, 42);
}

TEST(TimePaymentCountScreen, TheCountIsRoundedHalvesToEven) {
  const struct {
    const char* typed;
    int count;
  } cases[] = {{"2", 2}, {" 3 ", 3}, {"2.5", 2}, {"3.5", 4}, {"", 0}, {"d", 0}, {"H", 0}, {"32767", 32767}};
  for (const auto& c : cases) {
    TallyFixture f;
    // Starting from 9 shows that a count of 0 is really stored. Halves go to the even neighbour,
    // 2.5 to 2 and 3.5 to 4, and 32767 is the largest count 16 bits hold.
    f.run.suite.data.timePaymentCount = 9;
    f.keys.line(c.typed);
    ASSERT_TRUE(f.step(askTimePaymentCount)) << c.typed;
    EXPECT_EQ(f.run.suite.data.timePaymentCount, c.count) << c.typed;
    EXPECT_EQ(f.run.w.redoFlag, RedoFlag::Clear);
  }
}

TEST(TimePaymentCountScreen, ARefusedCountShowsTheMessageAndTheScreenAgain) {
  // -1 fits 16 bits, so the numeric check has to refuse it. 32768 is one too many; the range is
  // tested on the double because converting a value that does not fit is undefined in C++.
  for (const char* typed : {"2X", "-1", "32768", "99999999999999999999"}) {
    TallyFixture f;
    f.run.suite.data.timePaymentCount = 9;
    f.keys.line(typed);
    EXPECT_FALSE(f.step(askTimePaymentCount)) << typed;
    EXPECT_EQ(f.trimmedRow(24), std::string("Your entry, ") + typed + " is in error. Press any key") << typed;
    f.keys.type(" ");
    f.keys.line("1");
    ASSERT_TRUE(f.step(askTimePaymentCount)) << typed;
    EXPECT_EQ(f.run.suite.data.timePaymentCount, 1) << typed;
    EXPECT_EQ(f.run.w.redoFlag, RedoFlag::Clear) << "the refusal does not reach the driver";
  }
}

TEST(TimePaymentCountScreen, ZAsksTheSaveQuestion) {
  TallyFixture f;
  f.keys.line("z");
  f.keys.type("N");
  EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::None);
  // askTimePaymentCount returns false for Z, but step is true because the function came to its
  // end.
  EXPECT_TRUE(f.step(askTimePaymentCount));
  EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::NotSaved);
  EXPECT_EQ(f.run.suite.data.timePaymentCount, 0);
}

TEST(WeekOrPayday, TheQuestionAndItsRefusalFitTheCycle) {
  const struct {
    const char* cycle;
    const char* question;
    const char* refusal;
    const char* refusedKeys;
    const char* goodKey;
  } cases[] = {
      {"W", "Which Week of the month? (1-5) (Z=Menu)", "Please enter 1,2,3,4,or 5. Press any key.", "06A", "5"},
      {"B", "Which Week of the month? (1-5) (Z=Menu)", "Please enter 1,2,3,4,or 5. Press any key.", "0 ", "1"},
      {"S", "Is this the 1st or 2nd payday of the month? (1 or 2) (Z=Menu)", "Please enter 1 or 2. Press any key.",
       "03", "2"},
  };
  for (const auto& c : cases) {
    TallyFixture f(c.cycle);
    f.step(askWeekOrPayday);
    EXPECT_EQ(f.trimmedRow(24), c.question) << c.cycle;
    EXPECT_EQ(f.cell(24, 1).fg, f.colour(core::promptFg));
    // Takes the refused keys one by one, with two fresh runs for each: the first stops at the
    // refusal, the second adds the key press that dismisses it.
    for (const char* key = c.refusedKeys; *key != '\0'; ++key) {
      TallyFixture g(c.cycle);
      g.keys.key(std::string(1, *key));
      EXPECT_FALSE(g.step(askWeekOrPayday));
      EXPECT_EQ(g.trimmedRow(24), c.refusal) << c.cycle << " key " << *key;
      TallyFixture again(c.cycle);
      again.keys.key(std::string(1, *key));
      again.keys.type(" ");
      EXPECT_FALSE(again.step(askWeekOrPayday));
      EXPECT_EQ(again.trimmedRow(24), c.question) << "asked again";
    }
    TallyFixture g(c.cycle);
    g.keys.type(c.goodKey);
    std::string key;
    ASSERT_TRUE(g.step([&](TallyRun& run) { key = askWeekOrPayday(run); }));
    EXPECT_EQ(key, c.goodKey);
  }
}

TEST(WeekOrPayday, DAtTheQuestionLeavesNoMiscReminderForTheCodePrompt) {
  TallyFixture f("W");
  // The two spaces dismiss the reminder and the refusal in turn. The question's key handler clears
  // miscMissing afterwards, or the reminder would still be pending at the code prompt.
  f.keys.type("D  3");  // the MISC reminder, the refusal, then a week
  ASSERT_TRUE(f.step(askWeekOrPayday));
  EXPECT_EQ(f.run.w.miscMissing, 0);
}

TEST(WeekOrPayday, IsAskedOnlyWhenTheRunDoesNotKnowIt) {
  {
    TallyFixture f("W");
    f.run.suite.session.weekOfMonth = 3;
    // With no key scripted, finishing at all shows that nothing was asked.
    EXPECT_TRUE(f.step(ensureWeekOrPayday));
    EXPECT_EQ(f.keys.keysLeft(), 0u);
    EXPECT_EQ(f.trimmedRow(24), "");
  }
  {
    TallyFixture f("M");
    EXPECT_TRUE(f.step(ensureWeekOrPayday)) << "a monthly budget needs neither";
  }
  {
    TallyFixture f("B");
    // Row 23 is the first of the rows that ensureWeekOrPayday copies back from the screen it saved
    // before asking.
    core::showAt(f.run.suite, 23, 1, "help line");
    f.keys.type("4");
    ASSERT_TRUE(f.step(ensureWeekOrPayday));
    EXPECT_EQ(f.run.suite.session.weekOfMonth, 4);
    EXPECT_EQ(f.trimmedRow(23), "help line") << "the screen comes back";
  }
  {
    TallyFixture f("S");
    // A payday of 3 does not count as known, so the question is asked and its answer replaces the
    // 3.
    f.run.suite.session.paydayNumber = 3;  // handed over out of range
    f.keys.type("2");
    ASSERT_TRUE(f.step(ensureWeekOrPayday));
    EXPECT_EQ(f.run.suite.session.paydayNumber, 2);
  }
  {
    TallyFixture f("W");
    f.keys.type("ZN");
    // Starts as true so that the check below passes only if false was returned. Z also skips the
    // storing, which leaves weekOfMonth at 0.
    bool known = true;
    ASSERT_TRUE(f.step([&](TallyRun& run) { known = ensureWeekOrPayday(run); }));
    EXPECT_FALSE(known);
    EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::NotSaved);
    EXPECT_EQ(f.run.suite.session.weekOfMonth, 0);
  }
}

}  // namespace
}  // namespace tallyset
