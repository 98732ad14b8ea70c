#include "budget_init/budget_compute.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "budget_init/tally_test_support.h"
#include "core/masks.h"

namespace tallyset {
namespace {

using test_support::TallyFixture;

// One conversion; figureBefore shows through in the result only when the cycle letter is unknown,
// as with X and Q, where 1.5 stays although the payment is 300.
struct FigureCase {
  std::string_view cycle;
  std::string_view frequency;
  float payment;
  float figureBefore;
  float expected;
};

TEST(BudgetFigure, ConvertsThePaymentToOneBudgetPeriod) {
  const FigureCase cases[] = {
      // weekly: the cent is added to monthly and semiannual only
      {"W", "M", 100.00f, 0, 25.01f},
      {"W", "M", 33.33f, 0, 8.34f},  // 833.25 cents round down to 833
      {"W", "M", 0.00f, 0, 0.01f},
      {"W", "Q", 300.00f, 0, 25.00f},
      {"W", "S", 600.00f, 0, 25.01f},
      {"W", "A", 1200.00f, 0, 25.00f},
      {"W", "A", 600.00f, 0, 12.50f},
      {"W", "W", 40.00f, 0, 40.00f},
      {"W", "I", 12.34f, 0, 12.34f},
      {"W", "-", 0.00f, 0, 0.00f},
      {"W", "X", 7.00f, 3, 7.00f},  // a letter not listed keeps the payment
      // biweekly and twice monthly share their divisors
      {"B", "M", 100.00f, 0, 50.00f},
      {"B", "Q", 300.00f, 0, 50.00f},
      {"B", "S", 600.00f, 0, 50.00f},
      {"B", "A", 1200.00f, 0, 50.00f},
      {"B", "B", 80.00f, 0, 80.00f},
      {"B", "M", 33.33f, 0, 16.66f},
      {"S", "M", 100.00f, 0, 50.00f},
      {"S", "Q", 300.00f, 0, 50.00f},
      {"S", "S", 600.00f, 0, 50.00f},
      {"S", "A", 1200.00f, 0, 50.00f},
      {"S", "T", 75.00f, 0, 75.00f},
      {"S", "-", 0.00f, 0, 0.00f},
      // monthly
      {"M", "M", 100.00f, 0, 100.00f},
      {"M", "Q", 300.00f, 0, 100.00f},
      {"M", "S", 600.00f, 0, 100.00f},
      {"M", "A", 1200.00f, 0, 100.00f},
      {"M", "A", 1000.00f, 0, 83.33f},
      {"M", "I", 55.00f, 0, 55.00f},
      // a cycle letter this system does not know leaves the figure
      {"w", "M", 100.00f, 9.99f, 9.99f},
      {"X", "Q", 300.00f, 1.5f, 1.5f},
  };
  for (const auto& c : cases) {
    TallyFixture s(c.cycle);
    s.it(3).payment = c.payment;
    s.it(3).budgetFigure = c.figureBefore;
    computeBudgetFigure(s.run, 3, c.frequency);
    // The letter is stored even for an unknown cycle, where only the figure is left alone.
    EXPECT_EQ(s.it(3).frequency, c.frequency);
    EXPECT_EQ(s.it(3).budgetFigure, c.expected)
        << c.cycle << " " << c.frequency << " " << c.payment;
  }
}

struct PeriodicCase {
  std::string_view cycle;
  std::string_view frequency;
  float payment;
  int sessionMonth;
  int dueMonth;
  int week;  // weekOfMonth (W, B) or paydayNumber (S)
  float expected;
};

// A due month already past counts as next year's: session 11 and due 2 are 14 - 11 = 3 months
// apart, so a quarterly item has 3 - 3 = 0 shares behind. Due in the session month leaves all
// three, 3 x 100.01 = 300.03.
TEST(PeriodicItemArrears, CountsTheMonthlySharesAndThePeriodsOfThisMonth) {
  const PeriodicCase cases[] = {
      {"W", "A", 600.00f, 1, 4, 2, -462.59f},  // 9 x 50.01 + 1 x 12.50
      {"M", "Q", 300.00f, 1, 2, 0, -200.02f},
      {"M", "Q", 300.00f, 1, 1, 0, -300.03f},  // due this month: three shares
      {"B", "S", 600.00f, 1, 3, 3, -450.04f},  // 4 x 100.01 + 1 x 50.00
      {"M", "A", 1200.00f, 5, 5, 0, -1200.12f},
      {"M", "A", 1000.00f, 5, 5, 0, -1000.08f},
      {"M", "A", 1200.00f, 5, 4, 0, -100.01f},  // due last month: one share
      {"M", "Q", 300.00f, 11, 2, 0, 0.0f},     // due three months on, across the year
      {"M", "S", 600.00f, 3, 9, 0, 0.0f},      // no week adjustment in a monthly budget
      {"W", "Q", 300.00f, 2, 2, 1, -300.03f},  // week 1: nothing of this month passed
      {"W", "Q", 300.00f, 2, 2, 5, -400.03f},  // week 5: four weekly figures on top
      {"B", "A", 1200.00f, 6, 6, 5, -1300.12f},
      {"S", "Q", 300.00f, 6, 7, 1, -200.02f},
      {"S", "Q", 300.00f, 6, 7, 2, -250.02f},
  };
  for (const auto& c : cases) {
    TallyFixture s(c.cycle);
    s.run.suite.session.sessionMonth = static_cast<std::int16_t>(c.sessionMonth);
    // Both fields get the same number because weekly and biweekly budgets read weekOfMonth and
    // twice-monthly ones paydayNumber.
    s.run.suite.session.weekOfMonth = static_cast<std::int16_t>(c.week);
    s.run.suite.session.paydayNumber = static_cast<std::int16_t>(c.week);
    s.it(2).payment = c.payment;
    s.it(2).arrears = -999;  // the earlier value is discarded
    computeBudgetFigure(s.run, 2, c.frequency);
    s.run.w.entryRow = 5;
    s.run.w.entryColumn = 43;
    computePeriodicItemArrears(s.run, 2, c.dueMonth);
    // Compared as the table shows them: the single-precision steps may end a
    // few units of the last place away from the literal.
    EXPECT_EQ(core::formatMask(s.it(2).arrears, "######.##"), core::formatMask(c.expected, "######.##"))
        << c.cycle << " " << c.frequency << " " << c.payment << " m" << c.sessionMonth << " d"
        << c.dueMonth;
    // A tolerance well under a cent lets single-precision rounding through but still catches a
    // cent lost from one share.
    EXPECT_NEAR(s.it(2).arrears, c.expected, 0.001);
  }
}

// Weeks and paydays that are not listed fall back to 0. Week 2 of a biweekly budget gives 0
// because its count starts at week 3, and a monthly budget ignores both numbers.
TEST(PeriodicItemArrears, AWeekOrPaydayNotKnownAddsNoPeriodsOfThisMonth) {
  EXPECT_EQ(periodsPassedThisMonth("W", 0, 0), 0);
  EXPECT_EQ(periodsPassedThisMonth("B", 0, 0), 0);
  EXPECT_EQ(periodsPassedThisMonth("S", 0, 0), 0);
  EXPECT_EQ(periodsPassedThisMonth("W", 9, 0), 0);
  EXPECT_EQ(periodsPassedThisMonth("B", 2, 0), 0);
  EXPECT_EQ(periodsPassedThisMonth("B", 4, 0), 1);
  EXPECT_EQ(periodsPassedThisMonth("M", 5, 2), 0);
}

// Two shares of 100.01 give -200.02 in both halves; the marker column picks the mask, nine wide at
// 43 and seven at 73, and the text starts one column to its right.
TEST(PeriodicItemArrears, ShownInTheArrearsCellOfEitherHalf) {
  TallyFixture s("M");
  s.run.suite.session.sessionMonth = 1;
  s.it(2).payment = 300;
  computeBudgetFigure(s.run, 2, "Q");
  s.run.w.entryRow = 5;
  s.run.w.entryColumn = 43;
  computePeriodicItemArrears(s.run, 2, 2);
  EXPECT_TEXT_AT(s, 5, 44, "  -200.02");
  EXPECT_EQ(s.cell(5, 44).fg, s.colour(core::normalFg));
  EXPECT_EQ(s.cell(5, 44).bg, s.colour(core::normalBg));

  s.it(25).payment = 300;
  computeBudgetFigure(s.run, 25, "Q");
  s.run.w.entryRow = 9;
  s.run.w.entryColumn = 73;
  computePeriodicItemArrears(s.run, 25, 2);
  EXPECT_TEXT_AT(s, 9, 74, "-200.02");
}

struct MonthlyCase {
  std::string_view cycle;
  int week;  // weekOfMonth (W, B) or paydayNumber (S)
  int dueWeek;
  float expected;
};

TEST(MonthlyItemArrears, MultipliesTheFigureByTheWeeksBehindEntry) {
  const MonthlyCase cases[] = {
      // The fresh table holds minus the shares the envelope should hold
      // before the session's deposit: those since the due week, its own not
      // counted.
      {"W", 3, 1, -1 * 25.01f},
      {"W", 1, 1, -3 * 25.01f},  // due now: the three shares before this week's
      {"W", 1, 4, 0.0f},         // paid in week 4 of last month
      {"B", 5, 1, -1 * 50.00f},  // week 5 covers the first week of the next month
      {"S", 1, 2, 0.0f},
      {"S", 2, 2, -1 * 50.00f},
  };
  for (const auto& c : cases) {
    TallyFixture s(c.cycle);
    s.run.suite.session.weekOfMonth = static_cast<std::int16_t>(c.week);
    s.run.suite.session.paydayNumber = static_cast<std::int16_t>(c.week);
    s.it(4).payment = 100;
    computeBudgetFigure(s.run, 4, "M");
    s.it(4).arrears = -7;
    s.run.w.entryRow = 7;
    s.run.w.entryColumn = 43;
    computeMonthlyItemArrears(s.run, 4, c.dueWeek);
    const int tableValue = s.run.suite.data.weeksBehindTable[static_cast<size_t>(c.week)]
                                                            [static_cast<size_t>(c.dueWeek)];
    EXPECT_EQ(s.it(4).arrears, static_cast<float>(s.it(4).budgetFigure * double{1} * tableValue));
    EXPECT_FLOAT_EQ(s.it(4).arrears, c.expected) << c.cycle << c.week << c.dueWeek;
  }
}

// A positive entry gives positive arrears, 3 x 25.01 = 75.03: the sign comes from the table and is
// not forced to negative.
TEST(MonthlyItemArrears, TakesTheTableEntryAsItStands) {
  TallyFixture s("W");
  s.run.suite.data.weeksBehindTable[2][3] = 3;  // a table with the other sign
  s.run.suite.session.weekOfMonth = 2;
  s.it(1).budgetFigure = 25.01f;
  s.run.w.entryRow = 4;
  s.run.w.entryColumn = 43;
  computeMonthlyItemArrears(s.run, 1, 3);
  EXPECT_EQ(s.it(1).arrears, static_cast<float>(25.01f * 3.0));
  EXPECT_TEXT_AT(s, 4, 44, "    75.03");
}

// A lookup outside the table returns before anything is stored or drawn. W takes due weeks 1 to 4
// and S halves 1 to 2. The M case lies within the fixed limits on week and due week, so it is the
// shape of the monthly table that rejects it.
TEST(MonthlyItemArrears, AWeekOutsideTheTableLeavesTheArrears) {
  struct Outside {
    std::string_view cycle;
    int week;
    int dueWeek;
  };
  const Outside cases[] = {
      {"W", 0, 1}, {"W", 6, 1}, {"W", 2, 0}, {"W", 2, 5}, {"B", -1, 2},
      {"S", 0, 1}, {"S", 3, 1}, {"S", 1, 3}, {"M", 1, 1},
  };
  for (const auto& c : cases) {
    TallyFixture s(c.cycle);
    s.run.suite.session.weekOfMonth = static_cast<std::int16_t>(c.week);
    s.run.suite.session.paydayNumber = static_cast<std::int16_t>(c.week);
    s.it(1).budgetFigure = 25.01f;
    s.it(1).arrears = -12.5f;
    s.run.w.entryRow = 4;
    s.run.w.entryColumn = 43;
    computeMonthlyItemArrears(s.run, 1, c.dueWeek);
    EXPECT_EQ(s.it(1).arrears, -12.5f) << c.cycle << c.week << c.dueWeek;
  }
}

// The answer is subtracted because being behind is negative: -200.02 with 25 becomes -225.02, a
// negative answer raises the arrears, and text that does not begin with a number counts as 0.
TEST(SubtractBehindAmount, PutsTheAmountBehindOnTopOfTheArrears) {
  struct Case {
    float before;
    std::string_view answer;
    float expected;
  };
  const Case cases[] = {
      {-200.02f, "25", -225.02f},
      {-200.02f, "0", -200.02f},
      {-200.02f, "", -200.02f},
      {-200.02f, "ABC", -200.02f},
      {-10.0f, " 2 . 5", -12.5f},  // blanks are ignored
      {-10.0f, "3X7", -13.0f},     // reading stops at the first other character
      {-10.0f, "-4", -6.0f},
      {0.0f, "12.345", -12.345f},
  };
  for (const auto& c : cases) {
    TallyFixture s("W");
    s.it(6).arrears = c.before;
    subtractBehindAmount(s.run, 6, c.answer);
    EXPECT_EQ(s.it(6).arrears, c.expected) << c.answer;
  }
}

TEST(BudgetComputations, IndicesOutsideTheItemsAreIgnored) {
  TallyFixture s("W");
  for (int i : {0, 39, -5, 32767}) {
    computeBudgetFigure(s.run, i, "M");
    computePeriodicItemArrears(s.run, i, 3);
    computeMonthlyItemArrears(s.run, i, 1);
    subtractBehindAmount(s.run, i, "5");
    showArrears(s.run, i);
  }
  // Slot 0 can be read though it is no item; without the index check the first call would have
  // left M here.
  EXPECT_EQ(s.it(0).frequency, "");
}

}  // namespace
}  // namespace tallyset
