/*
 * Builds budget data sets in memory, renders them to text and compares the result with the exact
 * lines a user should see. weeklyWithTwoItems supplies the usual data, summaryOf renders it and
 * linesOf splits it, so that a test can look up a line by its index. Those indices rest on the
 * layout the first test spells out: a line added near the top shifts the ones later tests look up.
 * The last two tests run the command itself for file reading, error text and exit status.
 */
#include "budgdata/show.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "budgdata/slots_test_fixture.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace {

// A weekly budget with two items and two income sources; the other slots
// are as the set-up program leaves them.
core::BudgetData weeklyWithTwoItems() {
  core::BudgetData data = core::freshDataSet("W");
  data.itemCount = 2;
  data.timePaymentCount = 1;
  auto& rent = data.items[1];
  rent.itemCode = "RENT";
  rent.frequency = "M";
  // Payment and budget figure differ, so the expense total shows which of them is added: 100.01 +
  // 50 gives 150.01, while the payments would give 450.
  rent.payment = 400;
  rent.budgetFigure = 100.01f;
  rent.arrears = -200.02f;
  auto& misc = data.items[2];
  misc.itemCode = "MISC";
  misc.frequency = "I";
  misc.payment = 50;
  misc.budgetFigure = 50;
  data.incomes[1] = {"JOB", 0, 0, 500};
  data.incomes[2] = {"side", 0, 0, 25.01f};
  data.incomes[3] = {"-----", 0, 0, 0};
  data.reserves[1] = {"INS", 100};
  data.reserves[2] = {"-----", 0};
  data.totalSavings = 1000;
  data.totalReserves = 100;
  data.freeSavings = 900;
  data.checkingBalance = 250.5f;
  return data;
}

// getline drops the line ends and adds no element after a final newline, so blank lines of the
// summary come back as empty strings.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string summaryOf(const core::BudgetData& data) {
  std::ostringstream out;
  tools::writeBudgetSummary(data, out);
  return out.str();
}

TEST(BudgdataShow, WeeklyBudgetWithTwoItemsAndTwoIncomes) {
  // The totals follow from the data: 500 + 25.01 is 525.01, and 525.01 less the expenses of 150.01
  // is 375.00.
  const std::vector<std::string> expected = {
      "Cycle: W (weekly)",
      "",
      "Items (2 in use, 1 time-payment)",
      "  #  CODE   FREQ    PAYMENT  BUDGET FIG     ARREARS",
      "  1  RENT   M        400.00      100.01     -200.02",
      "  2  MISC   I         50.00       50.00        0.00",
      "",
      "Income sources",
      "  1  JOB                   500.00",
      "  2  side                   25.01",
      "Total income               525.01",
      "",
      "Savings",
      "Total savings             1000.00",
      "  1  INS                   100.00",
      "Total reserves             100.00",
      "Free savings               900.00",
      "Checking balance           250.50",
      "",
      "Per budget period",
      "Total income               525.01",
      "Total expenses             150.01",
      "Income minus expenses      375.00",
  };
  const std::string summary = summaryOf(weeklyWithTwoItems());
  EXPECT_EQ(linesOf(summary), expected) << summary;
}

// The expense total runs over all 38 slots, as the programs add it up, even
// where the listing stops at itemCount.
TEST(BudgdataShow, ExpensesCountEverySlotWhileTheListStopsAtItemCount) {
  core::BudgetData data = weeklyWithTwoItems();
  // Slot 30 lies past itemCount and gets a figure but no code: the total grows from 150.01 to
  // 160.01 and the remainder falls from 375.00 to 365.00.
  data.items[30].budgetFigure = 10;
  const std::vector<std::string> lines = linesOf(summaryOf(data));
  // Indices 4 and 5 hold the two item rows, so an empty line at 6 shows that slot 30 got no row.
  EXPECT_EQ(lines[6], "") << "only items 1 and 2 are listed";
  EXPECT_EQ(lines[21], "Total expenses             160.01");
  EXPECT_EQ(lines[22], "Income minus expenses      365.00");
}

// A fresh or zeroed data set has itemCount 38 and every slot vacant.
TEST(BudgdataShow, FreshDataSetHasNoBudgetItemsYet) {
  for (const char* cycle : {"W", "B", "S", "M"}) {
    const std::vector<std::string> lines = linesOf(summaryOf(core::freshDataSet(cycle)));
    EXPECT_EQ(lines[2], "Items: no budget items yet") << cycle;
    EXPECT_EQ(lines[3], "") << cycle;
    EXPECT_EQ(lines[4], "Income sources") << cycle;
  }
}

// The list runs to itemCount and leaves vacant slots out; a blank item keeps
// its row, marked, and every row keeps its slot number.
TEST(BudgdataShow, VacantSlotsAreLeftOutAndBlankItemsMarked) {
  core::BudgetData data = weeklyWithTwoItems();
  data.itemCount = 5;
  // Emptying slot 2 also clears the 50.00 amounts it had, which is why its row shows zeros.
  tools::testing::setSlot(data.items[2], "-----", "-");
  tools::testing::setSlot(data.items[3], "-----", "");
  tools::testing::setSlot(data.items[4], "-----", "0");
  tools::testing::setSlot(data.items[5], "MISC", "I");
  data.items[5].payment = 50;
  tools::testing::setSlot(data.items[6], "CAR", "M");  // past itemCount: not listed
  const std::vector<std::string> lines = linesOf(summaryOf(data));
  // Index 2 up to but not including 8: the heading, the column titles, three rows and the blank
  // line. The blank item in slot 2 counts as in use, giving 3; the vacant slots 3 and 4 do not.
  const std::vector<std::string> items(lines.begin() + 2, lines.begin() + 8);
  const std::vector<std::string> expected = {
      "Items (3 in use, 1 time-payment)",
      "  #  CODE   FREQ    PAYMENT  BUDGET FIG     ARREARS",
      "  1  RENT   M        400.00      100.01     -200.02",
      "  2  -----  -          0.00        0.00        0.00  (blank item)",
      "  5  MISC   I         50.00        0.00        0.00",
      "",
  };
  EXPECT_EQ(items, expected);
}

TEST(BudgdataShow, ItemCountOutsideTheTableIsHeldToIt) {
  core::BudgetData data = core::freshDataSet("M");
  // With just the last slot filled, a count of 99 has to be cut to 38 for this item to appear and
  // for nothing beyond the table to be read.
  data.items[38].itemCode = "MISC";
  data.items[38].frequency = "I";
  data.itemCount = 99;
  std::vector<std::string> lines = linesOf(summaryOf(data));
  EXPECT_EQ(lines[2], "Items (1 in use, 0 time-payment)");
  EXPECT_EQ(lines[4], " 38  MISC   I" + std::string(10, ' ') + "0.00        0.00        0.00");
  data.itemCount = -4;
  lines = linesOf(summaryOf(data));
  EXPECT_EQ(lines[2], "Items: no budget items yet");
}

// Codes are PC characters: the upper half shows as its glyph, and a control
// byte (here ESC) as the glyph the screen shows, never as a raw control.
TEST(BudgdataShow, CodesShowAsTheScreenShowsThem) {
  core::BudgetData data = weeklyWithTwoItems();
  // Five bytes show as five characters. In UTF-8 the last two take five bytes together, yet the
  // amount stays in its column, so the padding must count characters.
  data.incomes[1].incomeCode = std::string("CAF\x82\x1B", 5);
  const std::vector<std::string> lines = linesOf(summaryOf(data));
  EXPECT_EQ(lines[8], "  1  CAF\u00E9\u2190                 500.00");
}

TEST(BudgdataShow, LetterWithoutBudgetPeriodIsNamedAsSuch) {
  // The letter counts in its case: W is weekly, w has no period.
  core::BudgetData data = core::freshDataSet("w");
  EXPECT_EQ(linesOf(summaryOf(data))[0], "Cycle: w (no budget period for this letter)");
}

TEST(BudgdataShow, ReadsTheNamedFileAndReportsAMissingOne) {
  testing_support::TempDir dir;
  // The data goes to disk in the budget file's format and is read back, so equal output also shows
  // that the amounts survive to the cent.
  testing_support::writeFile(dir / "BUDGDATA", core::formatBudgetData(weeklyWithTwoItems()));
  std::ostringstream out, err;
  EXPECT_EQ(tools::runShowCommand({(dir / "BUDGDATA").string()}, out, err), 0) << err.str();
  EXPECT_EQ(out.str(), summaryOf(weeklyWithTwoItems()));

  std::ostringstream out2, err2;
  const std::string missing = (dir / "NOFILE").string();
  EXPECT_EQ(tools::runShowCommand({missing}, out2, err2), 1);
  EXPECT_EQ(err2.str(), "budgdata: " + missing + ": File not found\n");
  EXPECT_EQ(out2.str(), "");
}

TEST(BudgdataShow, WrongCommandLineIsAUsageError) {
  // Two files, and an unknown option: both are refused with the usage line alone.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"A", "B"}, std::vector<std::string>{"--all"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(tools::runShowCommand(args, out, err), 2) << args[0];
    EXPECT_EQ(err.str(), "usage: budgdata show [--] [FILE]\n");
  }
}

}  // namespace
