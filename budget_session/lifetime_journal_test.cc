// A journal of a household's lifetime: 100 years of weekly paydays (about
// 18 MB) starts, reconciles, records and recovers an interrupted step,
// reading only as much of it at a time as a piece.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/journal_reader.h"
#include "budget_session/journal_reconcile.h"
#include "budget_session/lifetime_journal_test_support.h"
#include "budget_session/session_run.h"
#include "budget_session/step_recording.h"
#include "budget_session/step_redo.h"
#include "core/ledger_accounts.h"
#include "tests/support/test_support.h"

namespace {

using namespace budget_fixture;
using budget::Reconciliation;

// The journal's envelopes, free money and checking, read as a stream, are
// those of the data set in dir.
void expectJournalAgreesWithBudgdata(const std::filesystem::path& dir) {
  core::BudgetData data;
  ASSERT_TRUE(core::readBudgetData(dir, data));
  core::JournalReading reading;
  std::uint64_t length = 0;
  ASSERT_TRUE(core::readJournalFile(dir, reading, length));
  ASSERT_FALSE(reading.problem) << core::problemText(reading.problem);
  const core::ItemAccountNames envelopes = core::itemAccountNames(data, budget::kEnvelopePrefix);
  for (int i = 1; i <= data.itemCount; ++i)
    EXPECT_EQ(reading.centsOf(envelopes[static_cast<size_t>(i)]),
              budget::journalCentsOf(data.items[static_cast<size_t>(i)].reserveHeld))
        << envelopes[static_cast<size_t>(i)];
  EXPECT_EQ(reading.checkingCents(), budget::journalCentsOf(data.checkingBalance));
}

TEST(LifetimeJournal, AYearOfWeeklyPaydaysOf38ItemsEndsWhereItBegan) {
  testing_support::TempDir dir;
  const core::BudgetData data = writeLifetime(dir.path(), 1);
  const auto bytes = std::filesystem::file_size(dir / "BUDGLOG.journal");
  EXPECT_GT(bytes, 150'000u);
  EXPECT_LT(bytes, 200'000u);
  const core::BudgetData start = householdOf38Items();
  for (int i = 1; i <= 38; ++i) {
    EXPECT_EQ(data.items[static_cast<size_t>(i)].reserveHeld,
              start.items[static_cast<size_t>(i)].reserveHeld);
    EXPECT_EQ(data.items[static_cast<size_t>(i)].arrears,
              start.items[static_cast<size_t>(i)].arrears);
  }
  EXPECT_EQ(data.checkingBalance, start.checkingBalance);
  expectJournalAgreesWithBudgdata(dir.path());
}

TEST(LifetimeJournal, HundredYearsStartReconcileRecordAndRecoverAnInterruptedStep) {
  testing_support::ScriptedSuite s{budget::kBudgetProfile};
  s.suite.session.sessionDate = "01-06-60";
  writeLifetime(s.dir.path(), 100);
  EXPECT_GT(std::filesystem::file_size(s.dir / "BUDGLOG.journal"), 16'000'000u);
  ASSERT_TRUE(core::readBudgetData(s.dir.path(), s.suite.data));
  EXPECT_EQ(budget::reconcileJournal(s.suite).outcome, Reconciliation::Agreed);

  // purserep's new checking balance is brought in.
  s.suite.data.checkingBalance += 10;
  ASSERT_TRUE(core::writeDataFile(s.dir.path(), s.suite.data));
  EXPECT_EQ(budget::reconcileJournal(s.suite).outcome, Reconciliation::Adjusted);
  EXPECT_EQ(budget::reconcileJournal(s.suite).outcome, Reconciliation::Agreed);

  budget::BudgetStep groceries;
  groceries.kind = budget::StepKind::Spending;
  groceries.item = 1;
  groceries.amount = 12.34f;
  budget::recordBudgetStep(s.suite, groceries);
  expectJournalAgreesWithBudgdata(s.dir.path());

  // A kill with the record written, then with the journal appended: the
  // next start finishes the step from the record.
  struct Killed {};
  for (const auto killAt :
       {budget::RecordingPoint::RecordWritten, budget::RecordingPoint::JournalAppended}) {
    try {
      budget::recordBudgetStep(s.suite, groceries, [killAt](budget::RecordingPoint at) {
        if (at == killAt) throw Killed{};
      });
    } catch (const Killed&) {
    }
    ASSERT_TRUE(std::filesystem::exists(s.dir / budget::kRedoFileName));
    EXPECT_EQ(budget::recoverInterruptedStep(s.dir.path()), budget::Recovery::Finished);
    EXPECT_FALSE(std::filesystem::exists(s.dir / budget::kRedoFileName));
    ASSERT_TRUE(core::readBudgetData(s.dir.path(), s.suite.data));
    expectJournalAgreesWithBudgdata(s.dir.path());
    EXPECT_EQ(budget::reconcileJournal(s.suite).outcome, Reconciliation::Agreed);
  }
}

}  // namespace
