// The session journal read with budgdata's budget rules: hledger's budget
// report compares what the sessions spent with the items' budget figures,
// period by period from the first session on.
#include <gtest/gtest.h>

#include <sstream>

#include "budgdata/ledger_export.h"
#include "budgdata/session_start.h"
#include "tests/support/hledger_test_support.h"
#include "budget_session/step_test_fixture.h"
#include "tests/support/test_support.h"

namespace {

using namespace budget_fixture;
using testing_support::runProgram;

// Nine weekly sessions on Tuesdays from 2027-01-05: the pay shared out and
// each envelope's budget figure spent, to the cent.
core::BudgetData recordNineTuesdays(const std::filesystem::path& dir) {
  core::BudgetData data = weeklyBudget();
  const char* dates[] = {"2027-01-05", "2027-01-12", "2027-01-19", "2027-01-26", "2027-02-02",
                         "2027-02-09", "2027-02-16", "2027-02-23", "2027-03-02"};
  bool opening = true;
  for (const char* date : dates) {
    for (const BudgetStep& step : {payday(), stepOn(StepKind::Spending, kGroc, 100),
                                   stepOn(StepKind::Spending, kMisc, 20)}) {
      EXPECT_TRUE(budget::appendToJournal(
          dir, budget::journalTextOf({data, step, date, budget::newStepId(), opening})));
      budget::applyBudgetStep(data, step);
      opening = false;
    }
  }
  return data;
}

TEST(JournalInHledger, BudgetReportPutsAsManyPaydaysAgainstAsManyBudgetPeriods) {
  SKIP_WITHOUT_HLEDGER();
  testing_support::TempDir dir;
  const core::BudgetData data = recordNineTuesdays(dir.path());
  const std::string firstSession = tools::firstSessionDateOf(dir / "BUDGLOG.journal");
  EXPECT_EQ(firstSession, "2027-01-05");
  std::ostringstream rules;
  ASSERT_TRUE(tools::writeLedgerRules(data, rules, firstSession));
  testing_support::writeFile(dir / "budget.journal", rules.str());
  const std::vector<std::string> both = {"hledger", "-f", (dir / "budget.journal").string(), "-f",
                                         (dir / "BUDGLOG.journal").string()};
  std::vector<std::string> check = both;
  check.insert(check.end(), {"check", "--strict", "--forecast=2027-01-01..2027-06-01"});
  const testing_support::RunResult checked = runProgram(check);
  EXPECT_EQ(checked.exitStatus, 0) << checked.output;
  // With no options (the journal's own span, nine paydays against nine
  // budget weeks) and by month: exactly the budget.
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{}, std::vector<std::string>{"-M"}}) {
    std::vector<std::string> argv = both;
    argv.insert(argv.end(), {"balance", "--budget", "expenses", "-O", "csv"});
    argv.insert(argv.end(), options.begin(), options.end());
    const testing_support::RunResult report = runProgram(argv);
    ASSERT_EQ(report.exitStatus, 0) << report.output;
    if (options.empty()) {
      EXPECT_NE(report.output.find("\"expenses:GROC\",\"$900.00\",\"$900.00\""), std::string::npos)
          << report.output;
      EXPECT_NE(report.output.find("\"expenses:MISC\",\"$180.00\",\"$180.00\""), std::string::npos)
          << report.output;
    } else {
      // January's four Tuesdays and February's four, each a whole month
      // (March, of which one session is in, is budgeted whole).
      EXPECT_NE(
          report.output.find("\"expenses:GROC\",\"$400.00\",\"$400.00\",\"$400.00\",\"$400.00\","),
          std::string::npos)
          << report.output;
    }
  }
}

}  // namespace
