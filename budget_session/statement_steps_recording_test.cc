// The lines accepted from a bank's statement recorded as one unit
// (recordBudgetSteps): each line a step of its own in the journal, under its
// own id and with its bank id as a tag, BUDGDATA saved once; a kill at any
// moment leaves all of the lines or none, a line taken back lets its bank id
// in again, and a bank difference moves checking and free money alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bank_statement/bank_ids.h"
#include "budget_session/session_journal.h"
#include "budget_session/session_run.h"
#include "budget_session/step_history.h"
#include "budget_session/step_recording.h"
#include "budget_session/step_test_fixture.h"
#include "budget_session/take_back_screen.h"
#include "core/data_file.h"
#include "tests/support/test_support.h"

namespace {

using namespace budget_fixture;
using budget::RecordingPoint;
using testing_support::readFile;

// What a kill does to the recording: it stops at that moment, nothing after
// it runs.
struct Killed {};

BudgetStep statementLine(BudgetStep step, std::string bankId, std::string date) {
  step.bankId = std::move(bankId);
  step.date = std::move(date);
  return step;
}

// Three lines of a March statement: groceries, the rent, the pay.
std::vector<BudgetStep> threeStatementLines() {
  BudgetStep pay = payday();
  return {
      statementLine(stepOn(StepKind::Spending, kGroc, 45.55f), "fitid:20260304001", "2026-03-04"),
      statementLine(stepOn(StepKind::Payment, kRent, 800), "fitid:20260305002", "2026-03-05"),
      statementLine(pay, "csv:0123456789abcdef", "2026-03-06")};
}

std::set<std::string> bankIdsOf(const std::vector<BudgetStep>& steps) {
  std::set<std::string> ids;
  for (const BudgetStep& step : steps) ids.insert(step.bankId);
  return ids;
}

// How often a line of the journal is exactly `line` (its line end added).
int linesEqualTo(const std::string& journal, const std::string& line) {
  int count = 0;
  for (size_t at = journal.find(line); at != std::string::npos; at = journal.find(line, at + 1))
    if (at == 0 || journal[at - 1] == '\n') ++count;
  return count;
}

// Checking as the journal's own postings add it up: free money and every envelope.
std::int64_t journalCheckingCents(const std::string& journal) {
  std::int64_t cents = 0;
  for (const auto& [account, balance] : budget::accountCentsOf(journal))
    if (account.starts_with("assets:checking")) cents += balance;
  return cents;
}

// A data directory with the weekly budget and a journal that already holds
// the first payday, and a budget session on it.
struct StatementFixture {
  testing_support::ScriptedSuite s{budget::kBudgetProfile};
  std::filesystem::path dir = s.suite.dataDir;

  StatementFixture() {
    s.suite.data = weeklyBudget();
    s.suite.session.sessionDate = "03-06-26";
    EXPECT_TRUE(core::writeDataFile(dir, s.suite.data));
    budget::recordBudgetStep(s.suite, payday());
  }

  std::string data() const { return readFile(dir / "BUDGDATA"); }
  std::string journal() const { return readFile(dir / "BUDGLOG.journal"); }

  // BUDGDATA as the next start reads it, held against the journal: every
  // envelope and checking as a whole.
  core::BudgetData readAndHeldAgainstJournal() {
    core::BudgetData read;
    EXPECT_TRUE(core::readBudgetData(dir, read));
    const core::Status agrees = budget::journalAgreesWith(read, journal());
    EXPECT_TRUE(agrees) << agrees.message;
    EXPECT_EQ(journalCheckingCents(journal()), budget::journalCentsOf(read.checkingBalance));
    return read;
  }

  // hledger reads the journal with every account and the commodity declared;
  // left out where hledger is not installed.
  void expectHledgerAccepts() const {
    if (!testing_support::isOnPath("hledger")) return;
    const testing_support::RunResult check = testing_support::runProgram(
        {"hledger", "-f", (dir / "BUDGLOG.journal").string(), "check", "--strict"});
    EXPECT_EQ(check.exitStatus, 0) << check.output;
  }
};

core::BudgetData appliedTo(core::BudgetData data, const std::vector<BudgetStep>& steps) {
  for (const BudgetStep& step : steps) budget::applyBudgetStep(data, step);
  return data;
}

TEST(StatementStepsRecording, EachLineIsAStepOfItsOwnWithItsBankIdAndDateInOneRecording) {
  StatementFixture f;
  const std::vector<BudgetStep> lines = threeStatementLines();
  const core::BudgetData expected = appliedTo(f.s.suite.data, lines);
  const size_t journalBefore = f.journal().size();
  std::vector<RecordingPoint> reached;
  budget::recordBudgetSteps(f.s.suite, lines,
                            [&](RecordingPoint point) { reached.push_back(point); });
  // One record, one append, one save for the three.
  EXPECT_EQ(reached, (std::vector<RecordingPoint>{
                         RecordingPoint::Prepared, RecordingPoint::RecordWritten,
                         RecordingPoint::JournalAppended, RecordingPoint::DataSaved}));
  EXPECT_FALSE(std::filesystem::exists(f.dir / budget::kRedoFileName));
  EXPECT_EQ(f.data(), core::formatBudgetData(expected));

  const std::string journal = f.journal();
  const std::vector<budget::RecordedStep> added =
      budget::journalStepsOf(std::string_view(journal).substr(journalBefore));
  ASSERT_EQ(added.size(), 3u) << journal;
  std::set<std::string> stepIds;
  for (size_t k = 0; k < added.size(); ++k) {
    SCOPED_TRACE(lines[k].bankId);
    stepIds.insert(added[k].stepId);
    EXPECT_EQ(added[k].bankId, lines[k].bankId);
    EXPECT_EQ(added[k].date, lines[k].date);
    EXPECT_EQ(linesEqualTo(journal, statement::bankIdTagLine(lines[k].bankId)), 1) << journal;
  }
  EXPECT_EQ(stepIds.size(), 3u);
  EXPECT_EQ(stepIds.count(budget::journalStepsOf(journal).front().stepId), 0u);
  EXPECT_EQ(statement::bankIdsInJournal(journal), bankIdsOf(lines));
  f.readAndHeldAgainstJournal();
  f.expectHledgerAccepts();
}

// A kill at each moment of the recording, then the next start: the three
// lines are in both files, or none is in either; never some of them. A kill
// in the middle of the journal's append (the text cut short within the
// second line) is finished from the record as well.
TEST(StatementStepsRecording, KillAtAnyMomentLeavesAllLinesOrNone) {
  const struct {
    const char* name;
    RecordingPoint killAt;
    bool journalCutShort;
    bool linesKept;
    budget::Recovery outcome;
  } cases[] = {
      {"before the record is written", RecordingPoint::Prepared, false, false,
       budget::Recovery::NoRecord},
      {"after the record, before the journal", RecordingPoint::RecordWritten, false, true,
       budget::Recovery::Finished},
      {"in the middle of the journal's append", RecordingPoint::JournalAppended, true, true,
       budget::Recovery::Finished},
      {"after the journal, before BUDGDATA", RecordingPoint::JournalAppended, false, true,
       budget::Recovery::Finished},
      {"after BUDGDATA, before the record is removed", RecordingPoint::DataSaved, false, true,
       budget::Recovery::AlreadySaved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StatementFixture f;
    const std::vector<BudgetStep> lines = threeStatementLines();
    const std::string journalBefore = f.journal(), dataBefore = f.data();
    const core::BudgetData before = f.s.suite.data;
    try {
      budget::recordBudgetSteps(f.s.suite, lines, [&](RecordingPoint reached) {
        if (reached == c.killAt) throw Killed{};
      });
      ADD_FAILURE() << "the recording was not stopped";
    } catch (const Killed&) {
    }
    if (c.journalCutShort) {
      const std::string added = f.journal().substr(journalBefore.size());
      const size_t inSecond = added.find(statement::bankIdTagLine(lines[1].bankId));
      ASSERT_NE(inSecond, std::string::npos) << added;
      std::filesystem::resize_file(f.dir / "BUDGLOG.journal", journalBefore.size() + inSecond + 7);
    }
    EXPECT_EQ(budget::recoverInterruptedStep(f.dir), c.outcome);
    EXPECT_FALSE(std::filesystem::exists(f.dir / budget::kRedoFileName));
    const core::BudgetData read = f.readAndHeldAgainstJournal();
    const std::string journal = f.journal();
    EXPECT_EQ(statement::bankIdsInJournal(journal),
              c.linesKept ? bankIdsOf(lines) : std::set<std::string>{});
    if (!c.linesKept) {
      EXPECT_EQ(journal, journalBefore);
      EXPECT_EQ(f.data(), dataBefore);
      continue;
    }
    EXPECT_EQ(core::formatBudgetData(read), core::formatBudgetData(appliedTo(before, lines)));
    // Each line once: the recovery completed the journal, it did not append it again.
    for (const BudgetStep& line : lines)
      EXPECT_EQ(linesEqualTo(journal, statement::bankIdTagLine(line.bankId)), 1)
          << line.bankId << "\n"
          << journal;
    EXPECT_EQ(budget::journalStepsOf(journal).size(), 4u) << journal;
  }
}

// The lines of a statement are taken back one at a time, the last first:
// each one taken back leaves its tag where it was, is tagged bankid-undone
// in its reversal (so that it may be brought in again), and BUDGDATA goes
// back to what the lines before it left.
TEST(StatementStepsRecording, TakingBackTheLastLineLetsItsBankIdInAgainAndKeepsTheOthers) {
  StatementFixture f;
  const std::vector<BudgetStep> lines = threeStatementLines();
  const core::BudgetData before = f.s.suite.data;
  budget::recordBudgetSteps(f.s.suite, lines, [](RecordingPoint) {});
  for (size_t left = lines.size(); left-- > 1;) {
    const std::string& undone = lines[left].bankId;
    SCOPED_TRACE(undone);
    const budget::TakeBack takeBack = budget::takeBackLatestStep(f.s.suite);
    ASSERT_TRUE(takeBack.possible) << takeBack.why;
    EXPECT_EQ(takeBack.step.bankId, undone);
    const std::vector<BudgetStep> kept(lines.begin(), lines.begin() + static_cast<long>(left));
    const std::string journal = f.journal();
    EXPECT_EQ(statement::bankIdsInJournal(journal), bankIdsOf(kept));
    EXPECT_EQ(linesEqualTo(journal, statement::bankIdTagLine(undone)), 1) << journal;
    EXPECT_EQ(linesEqualTo(journal, statement::undoneBankIdTagLine(undone)), 1) << journal;
    const core::BudgetData read = f.readAndHeldAgainstJournal();
    EXPECT_EQ(core::formatBudgetData(read), core::formatBudgetData(appliedTo(before, kept)));
  }
  f.expectHledgerAccepts();
}

// The bank's fees (-3.50) and interest (+1.25) brought in as one recording:
// checking and free money move by them, no envelope does, and the journal
// books them to expenses:bank fees and income:bank interest.
TEST(StatementStepsRecording, BankDifferenceMovesCheckingAndFreeMoneyAlone) {
  StatementFixture f;
  const core::BudgetData before = f.s.suite.data;
  BudgetStep fees, interest;
  fees.kind = interest.kind = StepKind::BankDifference;
  fees.amount = -3.50f;
  interest.amount = 1.25f;
  const std::vector<BudgetStep> steps = {
      statementLine(fees, "fitid:20260330001", "2026-03-30"),
      statementLine(interest, "fitid:20260331002", "2026-03-31")};
  budget::recordBudgetSteps(f.s.suite, steps, [](RecordingPoint) {});
  const core::BudgetData read = f.readAndHeldAgainstJournal();
  EXPECT_EQ(budget::journalCentsOf(read.checkingBalance),
            budget::journalCentsOf(before.checkingBalance) - 225);
  for (int i = kCar; i <= kMisc; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(read.items[static_cast<size_t>(i)].reserveHeld,
              before.items[static_cast<size_t>(i)].reserveHeld);
    EXPECT_EQ(read.items[static_cast<size_t>(i)].arrears,
              before.items[static_cast<size_t>(i)].arrears);
  }
  EXPECT_EQ(budget::totalEnvelopesOf(read), budget::totalEnvelopesOf(before));
  EXPECT_EQ(budget::journalCentsOf(budget::freeInCheckingOf(read)),
            budget::journalCentsOf(read.checkingBalance) -
                budget::journalCentsOf(budget::totalEnvelopesOf(read)));
  EXPECT_EQ(budget::journalCentsOf(budget::freeInCheckingOf(read)),
            budget::journalCentsOf(budget::freeInCheckingOf(before)) - 225);

  const std::string journal = f.journal();
  const std::vector<budget::RecordedStep> recorded = budget::journalStepsOf(journal);
  ASSERT_GE(recorded.size(), 2u) << journal;
  EXPECT_EQ(recorded[recorded.size() - 2].descriptions, std::vector<std::string>{"bank fees"});
  EXPECT_EQ(recorded.back().descriptions, std::vector<std::string>{"bank interest"});
  const std::map<std::string, std::int64_t> cents = budget::accountCentsOf(journal);
  EXPECT_EQ(cents.at(std::string(budget::kBankFeesAccount)), 350);
  EXPECT_EQ(cents.at(std::string(budget::kBankInterestAccount)), -125);
  EXPECT_EQ(statement::bankIdsInJournal(journal), bankIdsOf(steps));
  f.expectHledgerAccepts();
}

}  // namespace
