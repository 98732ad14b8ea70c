/*
 * Drives the take-back screen with scripted keys over data files on disk, and checks the rows
 * drawn, the balances in memory and the files' contents. Each test first records a spending step,
 * so that the journal holds something to take back. Keys must be queued before the step that reads
 * them.
 */
#include "budget_session/take_back_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "budget_session/session_test_fixture.h"
#include "budget_session/spending_screen.h"

namespace budget {
namespace {

using test_support::SessionFixture;

// Groceries of 1689.00 typed for 168.90: listed, taken back with Y, and
// BUDGDATA and the journal as before the step; then nothing is left.
TEST(TakeBackScreen, TheTypoIsListedAndTakenBack) {
  SessionFixture f;
  f.item(4).reserveHeld = 120;
  // Saved before the snapshot below, so that the file compared at the end holds the 120 too.
  f.saveDataFile();
  const std::string before = testing_support::readFile(f.dir / "BUDGDATA");
  f.keys.line("4");
  f.keys.line("1689.0");
  f.keys.type("Y");
  f.keys.line("D");
  ASSERT_TRUE(f.step(runSpendingStep));
  // 120 held less 1689 spent is -1569.
  EXPECT_FLOAT_EQ(f.item(4).arrears, -1569) << "the shortfall from free money";

  // No key is queued for the question, so the run ends there and leaves it on the screen for the
  // row checks.
  EXPECT_FALSE(f.step(runTakeBackStep));
  EXPECT_EQ(f.trimmedRow(1), "TAKE BACK A STEP  Session 01-08-27");
  EXPECT_EQ(f.trimmedRow(2), "No Date     Step (most recent first)");
  EXPECT_EQ(f.trimmedRow(3), " 1 01-08-27 spending GROC $1689.00");
  EXPECT_EQ(f.trimmedRow(24), "Take back spending GROC $1689.00 of 01-08-27? (Y/N)");
  EXPECT_EQ(f.trimmedRow(25),
            "Y = take it back (the journal reverses it)  N = leave the steps as they are");

  f.keys.type("Y");
  // The Y is used up by the first question; the loop then finds nothing more and waits for a key
  // that never comes, hence false again.
  EXPECT_FALSE(f.step(runTakeBackStep));
  EXPECT_EQ(f.trimmedRow(24), "There is no step to take back. Press any key");
  EXPECT_EQ(testing_support::readFile(f.dir / "BUDGDATA"), before);
  EXPECT_FLOAT_EQ(f.item(4).reserveHeld, 120);
  EXPECT_FLOAT_EQ(f.item(4).arrears, 0);
  const std::string journal = testing_support::readFile(f.dir / "BUDGLOG.journal");
  // The search begins at the closing bracket, so the text before it on the line does not matter.
  EXPECT_NE(journal.find(") taking back spending GROC $1689.00\n"), std::string::npos) << journal;
}

TEST(TakeBackScreen, NLeavesTheStepsAsTheyAre) {
  SessionFixture f;
  f.keys.line("5");
  f.keys.line("5");
  f.keys.type("Y");
  f.keys.line("D");
  ASSERT_TRUE(f.step(runSpendingStep));
  const std::string journal = testing_support::readFile(f.dir / "BUDGLOG.journal");
  f.keys.type("N");
  ASSERT_TRUE(f.step(runTakeBackStep));
  EXPECT_EQ(testing_support::readFile(f.dir / "BUDGLOG.journal"), journal);
  EXPECT_FLOAT_EQ(f.run.suite.data.checkingBalance, 995);
}

}  // namespace
}  // namespace budget
