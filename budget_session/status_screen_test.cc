/*
 * Runs the Budget Status step on a screen fixture and reads back the text and colour of what it
 * drew. The keys are typed before f.step, because the step reads them while it runs. Five items
 * give one list with a balance column; 21 give two halves of 40 columns, the second starting at
 * column 41. The last test needs no screen and calls nextDueText on a table of cases. Rows and
 * columns count from 1.
 */
#include "budget_session/status_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "budget_session/session_test_fixture.h"

namespace budget {
namespace {

// The weekly budget grown to 21 items (PHONE 5..20, MISC 21): more than the
// 19 rows of the left half.
core::BudgetData budgetOf21Items() {
  // Slot 5 is MISC in the weekly budget, so the loop turns it into a PHONE item and MISC is
  // entered again in slot 21. setItem is handed a single item, so itemCount is raised here.
  core::BudgetData data = test_support::weeklyBudget();
  for (int i = 5; i <= 20; ++i)
    test_support::setItem(data.items[static_cast<size_t>(i)], "PHONE", "W", 10, 10);
  test_support::setItem(data.items[21], "MISC", "W", 20, 20);
  data.itemCount = 21;
  return data;
}

using test_support::SessionFixture;

// The envelopes add up to 69.23 - 12.50 = 56.73, the overspent one counting as negative. The
// fixture is returned so that a test can go on in the same expression.
SessionFixture& withEnvelopes(SessionFixture& f) {
  f.item(1).reserveHeld = 69.23f;
  f.item(4).reserveHeld = -12.5f;  // more spent on groceries than set aside
  f.item(2).arrears = -184.61f;
  f.run.suite.data.totalSavings = 2500;
  f.run.suite.data.totalReserves = 400;
  return f;
}

TEST(StatusScreen, OnePageOfItemsAndTheHouseholdsMoney) {
  SessionFixture f;
  withEnvelopes(f).keys.type("x");
  ASSERT_TRUE(f.step(runStatusStep));
  EXPECT_EQ(f.trimmedRow(1),
            "BUDGET STATUS  Session 01-08-27          Savings   2500.00  Reserves    400.00");
  EXPECT_EQ(f.trimmedRow(2), "No Code    Share Envelope  Arrears Due  Balance");
  EXPECT_EQ(f.trimmedRow(3), " 1 CAR     69.23    69.23     0.00 NOW   6000.00")
      << "a time-payment item shows its unpaid balance";
  EXPECT_EQ(f.trimmedRow(4), " 2 RENT   184.61     0.00  -184.61 Wk1");
  EXPECT_EQ(f.trimmedRow(5), " 3 INS     11.53     0.00     0.00 NOW");
  EXPECT_EQ(f.trimmedRow(6), " 4 GROC   120.00   -12.50     0.00");
  EXPECT_EQ(f.trimmedRow(7), " 5 MISC    20.00     0.00     0.00");
  EXPECT_EQ(f.trimmedRow(8), "");
  // 1000.00 in checking less 56.73 in envelopes leaves 943.27; savings and reserves take no part.
  EXPECT_EQ(f.trimmedRow(22),
            "Checking   1000.00  All envelopes     56.73  Free in checking    943.27");
  EXPECT_EQ(f.trimmedRow(24), "Print this page? (P)  Press any other key for the menu.");
  // What must stand out: the bills due now, and an envelope below zero.
  for (int column = 36; column <= 38; ++column) {
    EXPECT_TRUE(f.inMarkerColour(3, column));
    EXPECT_TRUE(f.inMarkerColour(5, column));
  }
  EXPECT_FALSE(f.inMarkerColour(4, 36)) << "RENT is due in week 1, not now";
  // Columns 18 to 25 are the whole envelope field, so the blanks before -12.50 are marked too.
  for (int column = 18; column <= 25; ++column) EXPECT_TRUE(f.inMarkerColour(6, column)) << column;
  EXPECT_FALSE(f.inMarkerColour(3, 25)) << "an envelope that holds money is not marked";
  EXPECT_FALSE(f.inMarkerColour(4, 34)) << "arrears are plain figures";
  EXPECT_FALSE(f.inMarkerColour(22, 71));
}

// A figure that outgrows its mask is shown whole behind a % sign. 123456.78 then takes ten columns
// instead of eight, and so does -12345.67, which moves NOW four columns, from 36 to 40. The marker
// colour has to move and widen with the text.
TEST(StatusScreen, AFigureWiderThanItsMaskMovesTheRestOfTheRowRight) {
  SessionFixture f;
  f.item(1).reserveHeld = 123456.78f;
  f.item(1).arrears = -12345.67f;
  f.item(4).reserveHeld = -123456.78f;
  f.keys.type("x");
  ASSERT_TRUE(f.step(runStatusStep));
  EXPECT_EQ(f.trimmedRow(3), " 1 CAR     69.23 %123456.78 %-12345.67 NOW   6000.00");
  EXPECT_EQ(f.trimmedRow(6), " 4 GROC   120.00 %-123456.78     0.00");
  for (int column = 40; column <= 42; ++column) EXPECT_TRUE(f.inMarkerColour(3, column)) << column;
  for (int column = 18; column <= 28; ++column) EXPECT_TRUE(f.inMarkerColour(6, column)) << column;
  EXPECT_FALSE(f.inMarkerColour(6, 17)) << "the blank before the envelope is plain";
}

TEST(StatusScreen, FreeMoneyBelowZeroIsMarked) {
  SessionFixture f;
  withEnvelopes(f).run.suite.data.checkingBalance = 10;
  f.keys.type("x");
  ASSERT_TRUE(f.step(runStatusStep));
  EXPECT_EQ(f.trimmedRow(22),
            "Checking     10.00  All envelopes     56.73  Free in checking    -46.73");
  for (int column = 63; column <= 71; ++column) EXPECT_TRUE(f.inMarkerColour(22, column)) << column;
}

// The left half holds items 1 to 19 on rows 3 to 21, so item 20 opens the right half on row 3 and
// item 21 follows on row 4.
TEST(StatusScreen, MoreThan19ItemsFillTwoHalves) {
  core::BudgetData data = budgetOf21Items();
  SessionFixture f(data);
  f.keys.type("x");
  ASSERT_TRUE(f.step(runStatusStep));
  EXPECT_EQ(f.text(2, 41, 39), "No Code    Share Envelope  Arrears Due ");
  EXPECT_EQ(f.text(21, 1, 38), "19 PHONE   10.00     0.00     0.00    ");
  EXPECT_EQ(f.text(3, 41, 34), "20 PHONE   10.00     0.00     0.00");
  EXPECT_EQ(f.text(4, 41, 34), "21 MISC    20.00     0.00     0.00");
  EXPECT_EQ(f.text(5, 41, 10), std::string(10, ' '));
  EXPECT_EQ(f.text(22, 1, 43), "Checking   1000.00  All envelopes      0.00");
}

// The two wide figures push the due date to column 80, the last of the row, so just the N of NOW
// fits. Without a limit the other letters would land on row 4.
TEST(StatusScreen, ARowOfTheRightHalfPushedToTheEdgeStaysOnItsRow) {
  core::BudgetData data = budgetOf21Items();
  data.items[20].frequency = "M";
  data.items[20].dueWeekFlag[2] = 1;
  data.items[20].reserveHeld = 123456.78f;
  data.items[20].arrears = -12345.67f;
  SessionFixture f(data);
  f.keys.type("x");
  ASSERT_TRUE(f.step(runStatusStep));
  EXPECT_EQ(f.text(3, 41, 40), "20 PHONE   10.00 %123456.78 %-12345.67 N");
  EXPECT_EQ(f.text(4, 1, 8), " 2 RENT ") << "nothing of it on the next row";
}

// The envelope takes twelve columns, 18 to 29, so the arrears start in column 31 and their
// eleventh character would fall in column 41. It has to be dropped, or item 20 beside it would be
// spoiled.
TEST(StatusScreen, ARowOfTheLeftHalfPushedToTheMiddleLeavesTheRightHalfAlone) {
  core::BudgetData data = budgetOf21Items();
  data.items[1].reserveHeld = -1000000.5f;
  data.items[1].arrears = -999999.5f;
  SessionFixture f(data);
  f.keys.type("x");
  ASSERT_TRUE(f.step(runStatusStep));
  EXPECT_EQ(f.text(3, 1, 40), " 1 CAR     69.23 %-1000000.50 %-999999.5");
  EXPECT_EQ(f.text(3, 41, 40), "20 PHONE   10.00     0.00     0.00      ");
}

TEST(StatusScreen, ThePageIsPrintedWithoutTheQuestion) {
  SessionFixture f;
  f.keys.type("p");
  // With p alone the step cannot end: it has printed and waits on row 24 for another key.
  EXPECT_FALSE(f.step(runStatusStep));
  // The words before the name take 40 columns and those after it 15, so a path of 24 characters
  // makes 79 on a row of 80. The temporary directory's path varies in length, so the expected text
  // is chosen at run time.
  const std::string file = (f.dir / "PRINTOUT.TXT").string();
  EXPECT_EQ(f.trimmedRow(24), "No print spooler: the page was added to " +
                                  (file.size() > 24 ? std::string("PRINTOUT.TXT") : file) +
                                  ". Press any key")
      << "a path too long for the row is named by its file name";
  f.keys.type("p ");
  ASSERT_TRUE(f.step(runStatusStep));
  const std::string printed = testing_support::readFile(f.dir / "PRINTOUT.TXT");
  EXPECT_EQ(printed.substr(0, 31), "BUDGET STATUS  Session 01-08-27");
  EXPECT_NE(printed.find(" 5 MISC    20.00     0.00     0.00"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("Print this page"), std::string::npos) << printed;
  EXPECT_EQ(printed.find("P=Print"), std::string::npos) << printed;
}

// A spooler that takes the page tells its request id, which the page names.
TEST(StatusScreen, PrintingSaysTheSpoolersJob) {
  SessionFixture f;
  const std::filesystem::path spooler = f.dir / "fake-lp";
  {
    // The inner block closes the file, so the script is complete and no longer open for writing
    // when it is run.
    std::ofstream script(spooler);
    script << "#!/bin/sh\ncat > /dev/null\necho 'request id is laser-42 (1 file(s))'\n";
  }
  std::filesystem::permissions(spooler, std::filesystem::perms::owner_all);
  f.run.printer.spooler = spooler.string();
  f.keys.type("p");
  EXPECT_FALSE(f.step(runStatusStep));
  EXPECT_EQ(f.trimmedRow(24),
            "The page went to the print spooler (lp) as job laser-42. Press any key");
  EXPECT_FALSE(std::filesystem::exists(f.dir / "PRINTOUT.TXT"));
}

// Two halves leave no room after the due date: a time-payment item shows
// its balance in whole dollars in its place, its code marked when it is due.
TEST(StatusScreen, ALoansBalanceInTwoHalves) {
  core::BudgetData data = budgetOf21Items();
  SessionFixture f(data);
  f.keys.type("x");
  ASSERT_TRUE(f.step(runStatusStep));
  // The arrears end in column 34, which leaves six columns in the half: enough for 6000, too few
  // for 6000.00.
  EXPECT_EQ(f.text(3, 1, 40), " 1 CAR     69.23     0.00     0.00  6000");
  EXPECT_TRUE(f.inMarkerColour(3, 4)) << "CAR is due now";
}

// A bill of week 1 seen from week 5 shows the coming month's Wk1, and a January bill seen from
// December shows Jan. The cases without a flag expect an empty text.
TEST(StatusScreen, NextDue) {
  const struct {
    const char* cycle;
    const char* frequency;
    int dueWeek;   // dueWeekFlag set for this week (0 = none)
    int dueMonth;  // dueMonthFlag set for this month (0 = none)
    int sessionMonth;
    int week;  // weekOfMonth, or paydayNumber in an S budget
    const char* shown;
  } cases[] = {
      {"W", "M", 2, 0, 1, 2, "NOW"},  {"W", "M", 3, 0, 1, 2, "Wk3"}, {"W", "M", 1, 0, 1, 5, "Wk1"},
      {"B", "M", 3, 0, 1, 2, "NOW"},  // a biweekly session covers the week after it too
      {"S", "M", 2, 0, 1, 1, "2nd"},  {"S", "M", 1, 0, 1, 1, "NOW"}, {"W", "Q", 0, 4, 1, 1, "Apr"},
      {"W", "A", 0, 1, 12, 1, "Jan"},  // the next due month wraps round the year
      {"W", "S", 0, 6, 6, 1, "NOW"},  {"W", "W", 0, 0, 1, 1, ""},    {"W", "I", 0, 0, 1, 1, ""},
      {"W", "M", 0, 0, 1, 1, ""},  // a monthly bill with no due week entered
  };
  for (const auto& c : cases) {
    core::BudgetData data = core::freshDataSet(c.cycle);
    test_support::setItem(data.items[1], "BILL", c.frequency, 10, 10);
    if (c.dueWeek > 0) data.items[1].dueWeekFlag[static_cast<size_t>(c.dueWeek)] = 1;
    if (c.dueMonth > 0) data.items[1].dueMonthFlag[static_cast<size_t>(c.dueMonth)] = 1;
    data.itemCount = 1;
    core::SessionState session;
    session.sessionMonth = static_cast<std::int16_t>(c.sessionMonth);
    session.weekOfMonth = static_cast<std::int16_t>(c.week);
    // The same number goes into both fields, so each case finds it whether its cycle goes by week
    // or by payday.
    session.paydayNumber = static_cast<std::int16_t>(c.week);
    EXPECT_EQ(nextDueText(data, session, 1), c.shown)
        << c.cycle << " " << c.frequency << " week " << c.dueWeek << " month " << c.dueMonth;
  }
}

}  // namespace
}  // namespace budget
