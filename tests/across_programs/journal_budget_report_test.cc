// The session journal read with budgdata's budget rules: hledger's budget
// report compares what the sessions spent with the items' budget figures.
#include <gtest/gtest.h>

#include <sstream>

#include "budgdata/ledger_export.h"
#include "budget_session/hledger_test_support.h"
#include "budget_session/step_test_fixture.h"
#include "tests/support/test_support.h"

namespace {

using namespace budget_fixture;
using testing_support::runProgram;

TEST(JournalInHledger, BudgetReportComparesSpendingWithTheBudgetRules) {
  SKIP_WITHOUT_HLEDGER();
  testing_support::TempDir dir;
  const core::BudgetData data = recordSteps(dir.path(), aWeekOfSteps());
  std::ostringstream rules;
  ASSERT_TRUE(tools::writeLedgerRules(data, rules));
  testing_support::writeFile(dir / "budget.journal", rules.str());
  const testing_support::RunResult report =
      runProgram({"hledger", "-f", (dir / "budget.journal").string(), "-f",
                  (dir / "BUDGLOG.journal").string(), "balance", "--budget", "expenses", "-b",
                  "2026-12-21", "-e", "2026-12-28", "-W", "-O", "csv"});
  ASSERT_EQ(report.exitStatus, 0) << report.output;
  // Each item's line holds what was spent and its budget figure for the week.
  EXPECT_NE(report.output.find("\"expenses:RENT\",\"$800.00\",\"$200.01\""), std::string::npos)
      << report.output;
  EXPECT_NE(report.output.find("\"expenses:GROC\",\"$45.55\",\"$100\""), std::string::npos)
      << report.output;
}

}  // namespace
