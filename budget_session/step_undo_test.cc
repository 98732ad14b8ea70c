#include "budget_session/step_undo.h"

#include <gtest/gtest.h>

#include <string>

#include "budget_session/memory_session_test_support.h"
#include "budget_session/step_test_fixture.h"
#include "core/data_file.h"

namespace {

using budget::BudgetStep;
using budget::StepKind;
using namespace budget_fixture;

std::string fileTextOf(const core::BudgetData& data) {
  return core::formatBudgetData(data);
}

MemorySession aWeekRecorded() {
  MemorySession s;
  s.data = weeklyBudget();
  for (const BudgetStep& step : aWeekOfSteps()) s.record(step);
  return s;
}

// The steps come back most recent first, each named by what it was, and
// taking them all back leaves BUDGDATA and the journal's balances as they
// were before the first.
TEST(TakingBack, EveryStepMostRecentFirstBackToTheStart) {
  MemorySession s = aWeekRecorded();
  const std::vector<budget::StepToTakeBack> listed =
      budget::stepsToTakeBack(budget::journalStepsOf(s.journal), 10);
  ASSERT_EQ(listed.size(), 5u);
  EXPECT_EQ(listed[0].what, "spending MISC $130.00");
  EXPECT_EQ(listed[1].what, "payment CAR 1 $310.20");
  EXPECT_EQ(listed[4].what, "deposit from JOB $500.00");
  for (int n = 0; n < 5; ++n) ASSERT_TRUE(s.takeBack()) << n;
  EXPECT_FALSE(s.takeBack()) << "nothing left";
  EXPECT_EQ(fileTextOf(s.data), fileTextOf(weeklyBudget()));
  const auto cents = budget::accountCentsOf(s.journal);
  EXPECT_EQ(cents.at("assets:checking:envelope:RENT"), 80000);
  EXPECT_EQ(cents.at("assets:checking:envelope:MISC"), 0);
  EXPECT_EQ(cents.at("assets:checking:free"), 5000) << "the opening balances again";
  EXPECT_TRUE(budget::journalAgreesWith(s.data, s.journal));
}

TEST(TakingBack, TheJournalReversesTheStepAndTagsIt) {
  MemorySession s;
  s.data = weeklyBudget();
  // MISC holds nothing: 12 from free money, and the envelope nets to nothing.
  s.record(stepOn(StepKind::Spending, kMisc, 12));
  ASSERT_TRUE(s.takeBack());
  const std::string tail = s.journal.substr(s.journal.find("taking back") - 30);
  EXPECT_NE(tail.find(") taking back spending MISC $12.00\n"
                      "    ; undoes:0000000000000001\n"
                      "    assets:checking:free  $12.00\n"
                      "    expenses:MISC         $-12.00\n"),
            std::string::npos)
      << tail;
  EXPECT_NE(tail.find("; step 0000000000000002 changed checking 988 to 1000"), std::string::npos)
      << tail;
}

// Once another program changed a field the step left, the step stays.
TEST(TakingBack, AStepWhoseResultWasChangedSinceStays) {
  MemorySession s = aWeekRecorded();
  s.data.items[kMisc].arrears = -3;  // tallyset's correction of MISC's arrears
  const budget::TakeBack back = budget::takeBackLatest(budget::journalStepsOf(s.journal), s.data);
  EXPECT_FALSE(back.possible);
  EXPECT_EQ(back.why,
            "BUDGDATA has changed since that step (tallyset or purserep saved it): it cannot be "
            "taken back.");
  s.data.items[kMisc].itemCode = "FUN";
  s.data.items[kMisc].arrears = aWeekRecorded().data.items[kMisc].arrears;
  EXPECT_FALSE(budget::takeBackLatest(budget::journalStepsOf(s.journal), s.data).possible)
      << "an item renamed since is not the step's";
}

// A bill paid and taken back is due again; a deposit taken back is not
// the source's last any more.
TEST(TakingBack, ThePaidMarkAndTheLastDepositGoWithTheStep) {
  MemorySession s;
  s.data = weeklyBudget();
  BudgetStep rent = stepOn(StepKind::Payment, kRent, 800);
  rent.bill = 800;
  rent.dueKey = "2027-01-w2";
  s.record(rent);
  EXPECT_EQ(budget::stepHistoryOf(s.journal).settled["expenses:RENT"]["2027-01-w2"],
            "2027-01-08");
  ASSERT_TRUE(s.takeBack());
  EXPECT_TRUE(budget::stepHistoryOf(s.journal).settled["expenses:RENT"].empty());
  s.record(payday());
  ASSERT_TRUE(s.takeBack());
  EXPECT_FALSE(budget::stepHistoryOf(s.journal).deposits.contains("income:JOB"));
}

// Changes made outside the session are a wall: nothing before them goes back.
TEST(TakingBack, NotPastTheChangesMadeOutsideTheSession) {
  MemorySession s = aWeekRecorded();
  s.journal += budget::journalTransactionText(
      "2027-01-09", "00000000000000ff", "changes made outside the budget session",
      {{"assets:checking:free", 100}, {"equity:adjustments", -100}});
  EXPECT_TRUE(budget::stepsToTakeBack(budget::journalStepsOf(s.journal), 10).empty());
  const budget::TakeBack back = budget::takeBackLatest(budget::journalStepsOf(s.journal), s.data);
  EXPECT_FALSE(back.possible);
  EXPECT_EQ(back.why, "The last step cannot be taken back (changes made outside the session).");
}

}  // namespace
