/*
 * Drives the income-versus-expenses report through a scripted console and compares the screen, the
 * cursor, the returned answer and reportAnswer. The number of queued keys decides how far a run
 * gets: with none it stops at "To continue", with one it reaches the advice page or the
 * free-amount explanation, and further input finishes the report or answers the revise question.
 * runUntilKeysEnd gives false when the keys ran out inside the report and true when the report
 * returned, so a false result is how a test looks at a page still waiting. The rounding of the
 * shortfall is also tested by itself.
 */
#include <string>

#include <gtest/gtest.h>

#include "core/colour_roles.h"
#include "income_savings/expense_report.h"
#include "income_savings/purse_test_support.h"

namespace purserep {
namespace {

using testing::PurseFixture;

// Whether the summary figure has the marker or the normal colour tells if finishReport has already
// redrawn it.
constexpr int kMarkerFg = 30;  // default colours: marker blinking yellow on blue
constexpr int kNormalFg = 15;  // normal bright white on blue

// Gives a reference into the run's own data, so assigning through it changes the budget under
// test. Items count from 1, as in the listing.
core::BudgetItem& item(PurseFixture& f, int i) {
  return f.run.suite.data.items[static_cast<size_t>(i)];
}

// A budget of three items and an income; `expenses` lands on item 27.
void setBudget(PurseFixture& f, float income, float expenses) {
  // Items 1, 14 and 27 head the three columns, so all of them show on row 4. Only item 27 gets a
  // figure, and the free amount is then income minus expenses unless a test adds more.
  item(f, 1).itemCode = "CAR";
  item(f, 14).itemCode = "FOOD";
  item(f, 27).itemCode = "MISC";
  item(f, 27).budgetFigure = expenses;
  f.run.w.totalIncome = income;
}

// For -52.5 the whole part 52 is even and stays; for -53.5 it is 53, odd, and goes up to 54.
// -52.51 has a fraction above one half and gives 53 whatever the parity. The results are whole
// numbers, so exact comparison works.
TEST(OverBudgetAmount, WholeDollarsWithHalvesToTheEvenNeighbour) {
  struct Case {
    float freeAmount;
    double expected;
  } const cases[] = {
      {-0.01f, 0}, {-52.5f, 52}, {-53.5f, 54}, {-2.5f, 2}, {-0.5f, 0}, {-52.51f, 53},
      // Past the 16-bit range the true figure is kept.
      {-40000.0f, 40000}, {-32767.5f, 32768}, {-1.0e7f, 1.0e7}, {-3.5f, 4}, {-1.5f, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(overBudgetAmount(c.freeAmount), c.expected) << c.freeAmount;
}

TEST(ShowIncomeExpenseReport, ListingPutsTheItemsInThreeColumns) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  setBudget(f, 100, 12);
  // With the 12 on item 27 the total is 5 + 7.25 + 12 = 24.25, which leaves 75.75 of the income of
  // 100.
  item(f, 1).budgetFigure = 5;
  item(f, 14).budgetFigure = 7.25f;
  item(f, 13).itemCode = "LAST1";
  item(f, 26).itemCode = "LAST2";
  // No key is queued, so the run stops at "To continue" with the complete listing on screen.
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showIncomeExpenseReport(f.run); }));

  // The banner is written over the rule from column 45: 21 rule characters before it, 8 for the
  // banner and 22 after it make 51.
  EXPECT_EQ(f.text(1, 24, 51), std::string(21, '~') + " BUDGET " + std::string(22, '~'));
  EXPECT_EQ(f.cell(1, 46).fg, 15);  // banner: bright white on red
  EXPECT_EQ(f.cell(1, 46).bg, 4);
  EXPECT_EQ(f.text(2, 24, 51), "#  CODE  WEEKLY  #  CODE  WEEKLY  #  CODE    WEEKLY");
  EXPECT_EQ(f.text(3, 24, 51), std::string(51, '~'));
  // An item takes 2 + 1 + 5 + 1 + 6 = 15 columns, plus a blank between columns, so the second
  // starts at 40 and the third at 56. The third has a mask two places wider, hence 17.
  EXPECT_EQ(f.text(4, 24, 15), " 1 CAR     5.00");
  EXPECT_EQ(f.text(4, 40, 15), "14 FOOD    7.25");
  EXPECT_EQ(f.text(4, 56, 17), "27 MISC     12.00");
  // A vacant slot shows its stored code and figure.
  EXPECT_EQ(f.text(5, 24, 15), " 2 -----   0.00");
  EXPECT_EQ(f.text(15, 56, 17), "38 -----     0.00");
  // Row 16: items 13 and 26, no third column, the rule under its figures.
  EXPECT_EQ(f.row(16, 24, 80),
            "13 LAST1   0.00 26 LAST2   0.00            ~~~~~~        ");
  EXPECT_EQ(f.text(17, 60, 13), "Total   24.25");
  EXPECT_EQ(f.text(18, 24, 51), std::string(51, '~'));
  EXPECT_EQ(f.text(19, 24, 51), std::string(21, '~') + " Summary " + std::string(21, '~'));
  // text() takes a start column and a length, row() a first and a last column. The label fills
  // columns 26 to 60 and the figure 61 to 68, so the colour changes between 60 and 61.
  EXPECT_EQ(f.row(20, 26, 68), "Total Income Minus Total Expenses =   75.75");
  EXPECT_EQ(f.cell(20, 61).fg, kMarkerFg);
  EXPECT_EQ(f.cell(20, 68).fg, kMarkerFg);
  EXPECT_EQ(f.cell(20, 60).fg, kNormalFg);
  EXPECT_EQ(f.text(21, 24, 51), std::string(51, '~'));
  EXPECT_EQ(f.row(24), "To continue, press any key" + std::string(54, ' '));
}

// Figures too wide for their mask are shown with "%" in full and push the
// rest of the row to the right.
TEST(ShowIncomeExpenseReport, WideFiguresOverflowTheirMasks) {
  struct Case {
    int item;
    float figure;
    int row, column;
    std::string expected;
  } const cases[] = {
      {1, 999.99f, 4, 24, " 1 ----- 999.99 14 "},
      {1, 1000, 4, 24, " 1 ----- %1000.00 14 "},
      {1, 1234.5f, 4, 24, " 1 ----- %1234.50 14 "},
      {14, 1000, 4, 40, "14 ----- %1000.00 27 "},
      {13, 12345.67f, 16, 24, "13 ----- %12345.67 26 "},
      {27, 99999.99f, 4, 56, "27 ----- 99999.99"},
      {27, 123456, 4, 56, "27 ----- %123456.00"},
  };
  // The expected text includes the number of the next item where there is one, to show the shift:
  // 1000 becomes "%1000.00", 8 characters in place of 6, and " 14 " moves two columns right.
  // 999.99 still fits.
  for (const Case& c : cases) {
    PurseFixture f("W", core::MenuCode::InitiateIncome);
    item(f, c.item).budgetFigure = c.figure;
    f.run.w.totalIncome = 1.0e6f;
    EXPECT_FALSE(f.runUntilKeysEnd([&] { return showIncomeExpenseReport(f.run); }));
    EXPECT_EQ(f.text(c.row, c.column, static_cast<int>(c.expected.size())), c.expected)
        << "item " << c.item << " figure " << c.figure;
  }
}

// A free amount of exactly 0 is not below 0, so it gets the explanation and not the advice page.
TEST(ShowIncomeExpenseReport, IncomeEqualToExpensesExplainsTheFreeAmount) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  setBudget(f, 250, 250);
  // The second wait, at the end of the explanation, finds no key, so finishReport has not yet
  // cleared these rows or changed the colour.
  f.keys.type("x");  // "To continue"
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showIncomeExpenseReport(f.run); }));
  EXPECT_EQ(f.row(20, 26, 68), "Total Income Minus Total Expenses =    0.00");
  EXPECT_EQ(f.row(23), "The flashing figure is your Power. According to the budget you have set up, " +
                           std::string(4, ' '));
  EXPECT_EQ(f.row(24, 1, 68),
            "this is the only amount of your income that is free to improve your ");
  EXPECT_EQ(f.row(25, 1, 67),
            "financial status. May you use it wisely. Press any key to continue.");
  EXPECT_EQ(f.cell(20, 61).fg, kMarkerFg);  // still flashing while it is explained
  EXPECT_EQ(f.text(2, 24, 4), "#  C");  // the report, no advice page
}

TEST(ShowIncomeExpenseReport, FinishShowsTheFigureInTheNormalColour) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  setBudget(f, 300, 250);
  // A leftover value is put in first, and finishReport has to replace it with Continue.
  f.run.w.reportAnswer = static_cast<ReportAnswer>(5);
  // x answers "To continue" and y ends the explanation, so the report runs to its end.
  f.keys.type("xy");
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return showIncomeExpenseReport(f.run); })) << f.dump();
  EXPECT_EQ(f.run.w.reportAnswer, ReportAnswer::Continue);
  EXPECT_EQ(f.row(20, 26, 68), "Total Income Minus Total Expenses =   50.00");
  EXPECT_EQ(f.cell(20, 61).fg, kNormalFg);
  for (int row = 23; row <= 25; ++row) EXPECT_EQ(f.row(row), std::string(80, ' ')) << row;
  // The cursor is left at the start of the cleared row 24, in place for what is shown next.
  EXPECT_EQ(f.con.screen.row, 24);
  EXPECT_EQ(f.con.screen.column, 1);
}

TEST(ShowIncomeExpenseReport, AdvicePageStatesTheShortfallAndTheSuggestions) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  // The free amount is -52.5, and the half goes to the even 52, so the page states 52.00.
  setBudget(f, 100, 152.5f);
  f.keys.type("x");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showIncomeExpenseReport(f.run); }));
  EXPECT_EQ(f.text(3, 30, 24), "Welcome to Quandry Alley");
  EXPECT_EQ(f.cell(3, 30).bg, 4);  // banner colour
  EXPECT_EQ(f.text(4, 30, 24), std::string(24, '~'));
  const char* const expectedRows[] = {
      "You have budgeted $  52.00 more than your income.",
      "",
      "Suggestions: ",
      "    * Reduce some of the 'indefinite expense' items such as clothes, recrea-",
      "      tion, miscellaneous. (menu option 2)",
      "    * Eliminate budget items. (menu-option 5)",
      "    * Adjust any estimated income-items. (menu-option 3)",
      "    * If you have a time-payment item with a small balance, but a large ",
      "      payment, consider refinancing the item.",
      "    * Last resort, consider obtaining a 'consolidation' loan  to pay ",
      "      off your debts, if the resulting payment is less than the total ",
      "      payments now being made.",
      "    * Pay off an account using your savings, if any.",
      "",
      "Do you wish to revise your Budget or Income (B,I,(N)o)",
      "? ",
  };
  // The expected rows follow each other from row 5 to row 20; the empty strings check that rows 6
  // and 18 are blank. Each text is padded to 80 columns, so leftovers of the report would also be
  // noticed.
  int row = 5;
  for (const std::string expected : expectedRows) {
    EXPECT_EQ(f.row(row), expected + std::string(80 - expected.size(), ' ')) << "row " << row;
    ++row;
  }
  EXPECT_EQ(f.cell(19, 28).fg, core::kYellow);  // B
  EXPECT_EQ(f.cell(19, 28).bg, 1);
  EXPECT_EQ(f.cell(19, 38).fg, core::kYellow);  // I
  EXPECT_EQ(f.cell(19, 37).fg, kNormalFg);
}

// A shortfall of one cent still brings up the advice page but rounds to 0.00. From 10000 on the
// figure is too wide for its mask and gets the "%" in front.
TEST(ShowIncomeExpenseReport, ShortfallIsShownInWholeDollars) {
  struct Case {
    float income, expenses;
    std::string expected;
  } const cases[] = {
      {100, 100.01f, "You have budgeted $   0.00 more"},
      {0, 52.5f, "You have budgeted $  52.00 more"},
      {0, 53.5f, "You have budgeted $  54.00 more"},
      {0, 9999.49f, "You have budgeted $9999.00 more"},
      {0, 40000, "You have budgeted $%40000.00 more"},
      {0, 99999.99f, "You have budgeted $%100000.00 more"},
  };
  for (const Case& c : cases) {
    PurseFixture f("W", core::MenuCode::InitiateIncome);
    setBudget(f, c.income, c.expenses);
    f.keys.type("x");
    EXPECT_FALSE(f.runUntilKeysEnd([&] { return showIncomeExpenseReport(f.run); }));
    EXPECT_EQ(f.text(5, 1, static_cast<int>(c.expected.size())), c.expected) << c.expenses;
  }
}

TEST(ShowIncomeExpenseReport, ReviseAnswersBAndIReturnWithThePageOnScreen) {
  struct Case {
    std::string answer;
    ReportAnswer reportAnswer;
  } const cases[] = {{"B", ReportAnswer::ReviseBudget},
                     {"b", ReportAnswer::ReviseBudget},
                     {"I", ReportAnswer::ReviseIncome},
                     {"i", ReportAnswer::ReviseIncome}};
  for (const Case& c : cases) {
    PurseFixture f("W", core::MenuCode::InitiateIncome);
    setBudget(f, 10, 20);
    f.keys.type("x");
    f.keys.line(c.answer);
    // Starts as Continue, which no case expects, so a run that returned nothing would be noticed.
    ReportAnswer returned = ReportAnswer::Continue;
    ASSERT_TRUE(f.runUntilKeysEnd([&] { returned = showIncomeExpenseReport(f.run); })) << c.answer;
    EXPECT_EQ(returned, c.reportAnswer) << c.answer;
    EXPECT_EQ(f.run.w.reportAnswer, c.reportAnswer) << c.answer;
    // Unlike N, these answers do not put the saved report back; the advice page stays with the
    // answer as it was typed.
    EXPECT_EQ(f.text(3, 30, 24), "Welcome to Quandry Alley") << c.answer;
    EXPECT_EQ(f.text(20, 1, 3), "? " + c.answer);
  }
}

TEST(ShowIncomeExpenseReport, AnswerNBringsTheReportBack) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  setBudget(f, 10, 20);
  f.run.w.reportAnswer = static_cast<ReportAnswer>(7);
  f.keys.type("x");
  // "yes" is refused because only a single letter counts, so the question is read again and "n"
  // answers it.
  f.keys.line("yes");
  f.keys.line("n");
  ReportAnswer returned = ReportAnswer::ReviseBudget;
  ASSERT_TRUE(f.runUntilKeysEnd([&] { returned = showIncomeExpenseReport(f.run); }));
  EXPECT_EQ(returned, ReportAnswer::Continue);
  EXPECT_EQ(f.run.w.reportAnswer, ReportAnswer::Continue);
  EXPECT_EQ(f.text(4, 56, 17), "27 MISC     20.00");
  // The saved screen is put back first, then finishReport writes 10 - 20 = -10.00 over the figure
  // in the normal colour.
  EXPECT_EQ(f.row(20, 26, 68), "Total Income Minus Total Expenses =  -10.00");
  EXPECT_EQ(f.cell(20, 61).fg, kNormalFg);
  for (int row = 23; row <= 25; ++row) EXPECT_EQ(f.row(row), std::string(80, ' ')) << row;
}

TEST(ShowIncomeExpenseReport, RefusedAnswersAreReadOnTheNextRowAndStayOnTheBottomRow) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  setBudget(f, 10, 20);
  f.keys.type("x");
  f.keys.line("yes");
  // After the refused "yes" the next "? " already stands on row 21 when the keys run out.
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showIncomeExpenseReport(f.run); }));
  EXPECT_EQ(f.text(20, 1, 6), "? yes ");
  EXPECT_EQ(f.text(21, 1, 3), "?  ");
  EXPECT_EQ(f.con.screen.row, 21);

  // Rows 20 to 25 fill up; from then on every new "? " stands on row 25,
  // the row blanked first, and the rows above stay where they are.
  PurseFixture g("W", core::MenuCode::InitiateIncome);
  setBudget(g, 10, 20);
  g.keys.type("x");
  // a1 to a6 fill rows 20 to 25. The row counter then passes the bottom and is set back, so
  // longer7 and B are both read on row 25.
  for (const char* answer : {"a1", "a2", "a3", "a4", "a5", "a6", "longer7", "B"})
    g.keys.line(answer);
  ASSERT_TRUE(g.runUntilKeysEnd([&] { return showIncomeExpenseReport(g.run); }));
  EXPECT_EQ(g.run.w.reportAnswer, ReportAnswer::ReviseBudget);
  EXPECT_EQ(g.text(3, 30, 24), "Welcome to Quandry Alley");
  // Row 19 still holds the question, which scrolling would have moved up.
  EXPECT_EQ(g.text(19, 1, 27), "Do you wish to revise your ");
  EXPECT_EQ(g.text(20, 1, 5), "? a1 ");
  EXPECT_EQ(g.text(24, 1, 5), "? a5 ");
  // All 80 columns are compared, so any rest of "longer7" behind the B would fail.
  EXPECT_EQ(g.row(25), "? B" + std::string(77, ' '));
  EXPECT_EQ(g.con.screen.row, 25);
}

}  // namespace
}  // namespace purserep
