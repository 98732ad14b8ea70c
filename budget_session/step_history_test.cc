/*
 * Checks that the walker gives the same steps however the journal text is cut, and that the
 * history drawn from the same text has the expected last date and deposit. The journal comes from
 * a session in memory, with a foreign transaction put in by hand before a step is taken back, so
 * reading has to pick up again after it.
 */
#include "budget_session/step_history.h"

#include <gtest/gtest.h>

#include <string>

#include "budget_session/memory_session_test_support.h"
#include "budget_session/step_test_fixture.h"

namespace {

using namespace budget_fixture;

// One line per step. The two counts make a lost or doubled posting or change item show up as a
// difference in the text.
std::string summaryOf(const std::vector<budget::RecordedStep>& steps) {
  std::string out;
  for (const budget::RecordedStep& step : steps)
    out += step.stepId + " " + step.date + " " + step.what + " " +
           std::to_string(step.postings.size()) + " " + std::to_string(step.changes.items.size()) +
           "\n";
  return out;
}

// The journal streamed in pieces cut anywhere reads as the whole text does,
// and a hand-written transaction (CRLF, another heading) is passed over.
TEST(StepHistory, PiecesCutAnywhereReadAsTheWhole) {
  MemorySession s;
  s.data = weeklyBudget();
  for (const budget::BudgetStep& step : aWeekOfSteps()) s.record(step);
  s.journal +=
      "2026-12-25 * bank fee\r\n    expenses:bank  $5.00\r\n    assets:checking:free\r\n\r\n";
  ASSERT_TRUE(s.takeBack());
  const std::string whole = summaryOf(budget::journalStepsOf(s.journal));
  // Each step ends in one newline, so this counts steps; the bank fee must not add one.
  EXPECT_EQ(std::count(whole.begin(), whole.end(), '\n'), 6) << whole;
  for (size_t cut = 1; cut <= 7; ++cut) {
    std::vector<budget::RecordedStep> steps;
    budget::JournalStepWalker walker(
        [&steps](budget::RecordedStep&& step) { steps.push_back(std::move(step)); });
    for (size_t at = 0; at < s.journal.size(); at += cut)
      walker.take(std::string_view(s.journal).substr(at, cut));
    walker.finish();
    EXPECT_EQ(summaryOf(steps), whole) << cut;
  }
  const budget::StepHistory history = budget::stepHistoryOf(s.journal);
  EXPECT_EQ(history.lastDate, "2027-01-08");
  EXPECT_EQ(history.deposits.at("income:JOB").cents, 50000);
}

}  // namespace
