#include "budget_session/step_recording.h"
#include "budget_session/step_redo.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "budget_session/journal_reconcile.h"
#include "budget_session/session_journal.h"
#include "budget_session/session_run.h"
#include "budget_session/step_test_fixture.h"
#include "core/data_file.h"
#include "core/escaped_text.h"
#include "core/program_stop.h"
#include "tests/support/test_support.h"

namespace {

using namespace budget_fixture;
using budget::RecordingPoint;
using testing_support::readFile;

// What a kill does to the recording: it stops at that moment, nothing after
// it runs.
struct Killed {};

// A data directory holding the weekly budget and a journal that already
// has the first step, and a budget session on it.
struct RecordingFixture {
  testing_support::ScriptedSuite s{budget::kBudgetProfile};
  std::filesystem::path dir = s.suite.dataDir;

  RecordingFixture() {
    s.suite.data = weeklyBudget();
    s.suite.session.sessionDate = "12-24-26";
    EXPECT_TRUE(core::writeDataFile(dir, s.suite.data));
    budget::recordBudgetStep(s.suite, payday());
  }

  std::string data() const { return readFile(dir / "BUDGDATA"); }
  std::string journal() const { return readFile(dir / "BUDGLOG.journal"); }
  bool recordLeft() const { return std::filesystem::exists(dir / "BUDGLOG.redo"); }

  // Records the step and stops it at the moment given, as a kill there would.
  void recordKilledAt(const BudgetStep& step, RecordingPoint killAt) {
    try {
      budget::recordBudgetStep(s.suite, step, [killAt](RecordingPoint reached) {
        if (reached == killAt) throw Killed{};
      });
    } catch (const Killed&) {
    }
  }

  // The next start's view: BUDGDATA as it reads, and whether the journal agrees with it.
  core::BudgetData recovered(budget::Recovery* outcome = nullptr) {
    const budget::Recovery done = budget::recoverInterruptedStep(dir);
    if (outcome) *outcome = done;
    core::BudgetData read;
    EXPECT_TRUE(core::readBudgetData(dir, read));
    EXPECT_TRUE(budget::journalAgreesWith(read, journal()))
        << budget::journalAgreesWith(read, journal()).message;
    EXPECT_FALSE(recordLeft());
    return read;
  }
};

std::string fileTextOf(const core::BudgetData& data) {
  return core::formatBudgetData(data);
}

TEST(StepRecording, WholeStepReachesBothFilesAndLeavesNoRecord) {
  RecordingFixture f;
  const BudgetStep rent = stepOn(StepKind::Payment, kRent, 800);
  core::BudgetData expected = f.s.suite.data;
  budget::applyBudgetStep(expected, rent);
  budget::recordBudgetStep(f.s.suite, rent);
  EXPECT_EQ(f.data(), fileTextOf(expected));
  EXPECT_EQ(fileTextOf(f.s.suite.data), fileTextOf(expected));
  EXPECT_NE(f.journal().find(") payment RENT\n"), std::string::npos) << f.journal();
  EXPECT_FALSE(f.recordLeft());
  EXPECT_EQ(f.s.row(24, 1, 16), "Now Saving Data.");
  EXPECT_TRUE(budget::journalAgreesWith(f.recovered(), f.journal()));
}

TEST(StepRecording, KillAtAnyMomentLeavesBothFilesAgreeing) {
  const struct {
    const char* name;
    RecordingPoint killAt;
    bool stepKept;  // after the next start
    budget::Recovery outcome;
  } cases[] = {
      {"before the record is written", RecordingPoint::Prepared, false, budget::Recovery::NoRecord},
      {"after the record, before the journal", RecordingPoint::RecordWritten, true,
       budget::Recovery::Finished},
      {"after the journal, before BUDGDATA", RecordingPoint::JournalAppended, true,
       budget::Recovery::Finished},
      {"after BUDGDATA, before the record is removed", RecordingPoint::DataSaved, true,
       budget::Recovery::AlreadySaved},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingFixture f;
    const std::string journalBefore = f.journal();
    const std::string dataBefore = f.data();
    const core::BudgetData before = f.s.suite.data;
    core::BudgetData after = f.s.suite.data;
    const BudgetStep groceries = stepOn(StepKind::Spending, kGroc, 45.55f);
    budget::applyBudgetStep(after, groceries);
    f.recordKilledAt(groceries, c.killAt);
    budget::Recovery outcome{};
    const core::BudgetData read = f.recovered(&outcome);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(fileTextOf(read), fileTextOf(c.stepKept ? after : before));
    if (!c.stepKept) {
      EXPECT_EQ(f.journal(), journalBefore);
      EXPECT_EQ(f.data(), dataBefore);
      continue;
    }
    // The step's transaction is in the journal once, right after what was there.
    ASSERT_TRUE(f.journal().starts_with(journalBefore));
    const std::string added = f.journal().substr(journalBefore.size());
    EXPECT_TRUE(added.starts_with("2026-12-24 (")) << added;
    EXPECT_EQ(added.find("spending GROC"), added.rfind("spending GROC")) << added;
    EXPECT_NE(added.find("spending GROC"), std::string::npos) << added;
  }
}

// The step as the recording would write it on the data set of f.
struct StepFiles {
  std::string journalBefore, journalAfter, dataAfter;
};

StepFiles recordedWhole(const BudgetStep& step) {
  RecordingFixture whole;
  StepFiles files{whole.journal(), {}, {}};
  budget::recordBudgetStep(whole.s.suite, step);
  files.journalAfter = whole.journal();
  files.dataAfter = whole.data();
  return files;
}

// The journal text without its step ids, which differ from run to run.
std::string withoutIds(std::string text) {
  for (size_t at = text.find(" ("); at != std::string::npos; at = text.find(" (", at + 2)) {
    const size_t end = text.find(") ", at);
    if (end != std::string::npos && end - at == 18) text.erase(at + 2, 16);
  }
  // The lines of what a step changed name it too.
  constexpr std::string_view kChangeLine = "; step ";
  for (size_t at = text.find(kChangeLine); at != std::string::npos;
       at = text.find(kChangeLine, at + 1))
    text.erase(at + kChangeLine.size(), 16);
  return text;
}

TEST(StepRecording, KillInTheMiddleOfTheJournalAppendIsCompleted) {
  const BudgetStep car = stepOn(StepKind::Payment, kCar, 300);
  const StepFiles whole = recordedWhole(car);
  const size_t added = whole.journalAfter.size() - whole.journalBefore.size();
  for (const size_t kept : {size_t{0}, size_t{1}, added / 2, added - 1}) {
    SCOPED_TRACE(kept);
    RecordingFixture f;
    f.recordKilledAt(car, RecordingPoint::JournalAppended);
    std::filesystem::resize_file(f.dir / "BUDGLOG.journal", whole.journalBefore.size() + kept);
    f.recovered();
    EXPECT_EQ(withoutIds(f.journal()), withoutIds(whole.journalAfter));
    EXPECT_EQ(f.data(), whole.dataAfter);
  }
}

TEST(StepRecording, RecordThatIsNotWholeIsDropped) {
  const BudgetStep groceries = stepOn(StepKind::Spending, kGroc, 12);
  for (const bool cut : {true, false}) {
    SCOPED_TRACE(cut ? "cut short" : "a byte changed");
    RecordingFixture f;
    const std::string journalBefore = f.journal();
    const std::string dataBefore = f.data();
    f.recordKilledAt(groceries, RecordingPoint::RecordWritten);
    std::string record = readFile(f.dir / "BUDGLOG.redo");
    if (cut)
      record.resize(record.size() - 1);
    else
      record[record.size() - 3] ^= 1;
    testing_support::writeFile(f.dir / "BUDGLOG.redo", record);
    f.recovered();
    EXPECT_EQ(f.journal(), journalBefore);
    EXPECT_EQ(f.data(), dataBefore);
  }
}

TEST(StepRecording, EveryCutOfARecordIsRefused) {
  budget::RedoRecord record{"00ff00ff00ff00ff",  1234,
                            "/home/a/BUDGDATA",  "2026-12-24 (00ff) x\n",
                            "W\r\n\"MISC\"\r\n", "0011223344556677",
                            "W\r\n\"GROC\"\r\n"};
  const std::string text = budget::redoRecordText(record);
  budget::RedoRecord parsed;
  ASSERT_TRUE(budget::parseRedoRecord(text, parsed));
  EXPECT_EQ(parsed.stepId, record.stepId);
  EXPECT_EQ(parsed.journalOffset, 1234u);
  EXPECT_EQ(parsed.dataTarget, record.dataTarget);
  EXPECT_EQ(parsed.journalText, record.journalText);
  EXPECT_EQ(parsed.dataText, record.dataText);
  EXPECT_EQ(parsed.dataBefore, record.dataBefore);
  EXPECT_EQ(parsed.beforeText, record.beforeText);
  for (size_t length = 0; length < text.size(); ++length)
    EXPECT_FALSE(budget::parseRedoRecord(text.substr(0, length), parsed)) << length;
  EXPECT_FALSE(budget::parseRedoRecord(text + "x", parsed));
  record.stepId = "00ff) x";  // an id that would end the transaction code
  EXPECT_FALSE(budget::parseRedoRecord(budget::redoRecordText(record), parsed));
}

TEST(StepRecording, JournalChangedBehindTheRecordIsFoundByTheStepId) {
  const BudgetStep groceries = stepOn(StepKind::Spending, kGroc, 12);
  for (const RecordingPoint killAt : {RecordingPoint::RecordWritten, RecordingPoint::DataSaved}) {
    RecordingFixture f;
    f.recordKilledAt(groceries, killAt);
    { std::ofstream(f.dir / "BUDGLOG.journal", std::ios::app) << "; a note the user added"; }
    f.recovered();
    const std::string journal = f.journal();
    EXPECT_EQ(journal.find(") spending GROC"), journal.rfind(") spending GROC")) << journal;
    EXPECT_NE(journal.find(") spending GROC"), std::string::npos) << journal;
    EXPECT_NE(journal.find("; a note the user added"), std::string::npos) << journal;
  }
}

TEST(StepRecording, SessionHandedOverBeforeTheStepTakesTheFinishedStep) {
  RecordingFixture f;
  const core::BudgetData handedOver = f.s.suite.data;  // what tallyset read before the kill
  const BudgetStep groceries = stepOn(StepKind::Spending, kGroc, 12);
  core::BudgetData after = handedOver;
  budget::applyBudgetStep(after, groceries);
  f.recordKilledAt(groceries, RecordingPoint::RecordWritten);
  f.s.suite.data = handedOver;
  budget::finishInterruptedStep(f.s.suite);
  EXPECT_EQ(fileTextOf(f.s.suite.data), fileTextOf(after));
  EXPECT_EQ(f.data(), fileTextOf(after));
  // Without a record nothing is read again: the data set stays as it is.
  f.s.suite.data.auxText = "unsaved";
  budget::finishInterruptedStep(f.s.suite);
  EXPECT_EQ(f.s.suite.data.auxText, "unsaved");
}

// Another program saved BUDGDATA between the kill and the next start. Its
// save is kept, and the step, a change, is applied to it when it does not
// hold it yet: the spending stays spending in the journal and is in
// BUDGDATA once, whether that program read BUDGDATA before the step reached
// it or after.
TEST(StepRecording, SaveByAnotherProgramAfterTheKillIsKeptAndTheStepAppliedToIt) {
  const struct {
    const char* name;
    RecordingPoint killAt;
    budget::Recovery outcome;
  } cases[] = {
      {"killed before the journal", RecordingPoint::RecordWritten, budget::Recovery::Applied},
      {"killed before BUDGDATA", RecordingPoint::JournalAppended, budget::Recovery::Applied},
      {"killed after BUDGDATA", RecordingPoint::DataSaved, budget::Recovery::SavedElsewhere},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingFixture f;
    const std::string journalBefore = f.journal();
    const BudgetStep groceries = stepOn(StepKind::Spending, kGroc, 4.44f);
    f.recordKilledAt(groceries, c.killAt);
    // budgdata import, run instead of budget, reads BUDGDATA, puts a dollar
    // into RENT's envelope and changes its payment, and saves.
    core::BudgetData other;
    ASSERT_TRUE(core::readBudgetData(f.dir, other));
    other.items[kRent].payment = 850;
    other.items[kRent].reserveHeld += 1;
    ASSERT_TRUE(core::writeDataFile(f.dir, other));
    core::BudgetData expected;
    ASSERT_TRUE(core::readBudgetData(f.dir, expected));
    if (c.outcome == budget::Recovery::Applied) budget::applyBudgetStep(expected, groceries);
    const budget::Recovery outcome = budget::recoverInterruptedStep(f.dir);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_FALSE(f.recordLeft());
    EXPECT_EQ(f.data(), fileTextOf(expected));
    const std::string journal = f.journal();
    EXPECT_TRUE(journal.starts_with(journalBefore));
    EXPECT_NE(journal.find(") spending GROC"), std::string::npos) << journal;
    EXPECT_EQ(journal.find(") spending GROC"), journal.rfind(") spending GROC")) << journal;
    // The next start's reconciliation books only RENT's dollar as an outside
    // change, out of free money; the spending is not undone.
    f.s.suite.data = expected;
    ASSERT_EQ(budget::reconcileJournal(f.s.suite).outcome, budget::Reconciliation::Adjusted);
    auto cents = budget::accountCentsOf(f.journal());
    EXPECT_EQ(cents["expenses:GROC"], 444) << f.journal();
    EXPECT_EQ(cents["equity:adjustments"], 0) << f.journal();
  }
}

// When the other program changed the very envelope the step moved, the
// money does not tell whether its save holds the step: its save is kept as
// it is, and the journal follows it.
TEST(StepRecording, SaveThatChangedTheStepsOwnEnvelopeIsFollowedByTheJournal) {
  RecordingFixture f;
  const std::string journalBefore = f.journal();
  f.recordKilledAt(stepOn(StepKind::Spending, kGroc, 12), RecordingPoint::JournalAppended);
  core::BudgetData other;
  ASSERT_TRUE(core::readBudgetData(f.dir, other));
  other.items[kGroc].reserveHeld = 7;  // tallyset's zero-all and a new figure, say
  other.checkingBalance = 900;         // and purserep's checking from the bank
  other.checkingChange = 0;
  ASSERT_TRUE(core::writeDataFile(f.dir, other));
  const std::string saved = f.data();
  EXPECT_EQ(budget::recoverInterruptedStep(f.dir), budget::Recovery::SavedElsewhere);
  EXPECT_EQ(f.data(), saved);
  EXPECT_EQ(f.journal(), journalBefore);
}

TEST(StepRecording, FailedSaveLeavesTheStepInNeitherFile) {
  RecordingFixture f;
  const std::string journalBefore = f.journal();
  const std::string dataBefore = f.data();
  EXPECT_THROW(budget::recordBudgetStep(f.s.suite, stepOn(StepKind::Spending, kGroc, 12),
                                        [](RecordingPoint reached) {
                                          if (reached == RecordingPoint::JournalAppended)
                                            core::stopProgram("BUDGDATA: Disk full");
                                        }),
               core::ProgramStop);
  EXPECT_EQ(f.journal(), journalBefore);
  EXPECT_EQ(f.data(), dataBefore);
  EXPECT_FALSE(f.recordLeft());
}

TEST(StepRecording, FailedBackupCopyKeepsTheStepInBothFiles) {
  RecordingFixture f;
  f.s.suite.data.backupMode = 2;  // drive B, which is not there
  f.s.keys.type("D");
  const BudgetStep groceries = stepOn(StepKind::Spending, kGroc, 12);
  core::BudgetData after = f.s.suite.data;
  budget::applyBudgetStep(after, groceries);
  EXPECT_THROW(budget::recordBudgetStep(f.s.suite, groceries), core::ProgramStop);
  EXPECT_EQ(f.data(), fileTextOf(after));
  EXPECT_NE(f.journal().find("spending GROC"), std::string::npos);
  EXPECT_FALSE(f.recordLeft());
}

TEST(StepRecording, RecordThatCannotBeWrittenLeavesNothingBehind) {
  RecordingFixture f;
  const std::string journalBefore = f.journal();
  const std::string dataBefore = f.data();
  // A file-size limit below the record's size: its write fails as on a full disk.
  rlimit previous{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &previous), 0);
  rlimit small = previous;
  small.rlim_cur = 2000;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    budget::recordBudgetStep(f.s.suite, stepOn(StepKind::Spending, kGroc, 12));
  } catch (const core::ProgramStop& stop) {
    message = stop.message;
  }
  ::setrlimit(RLIMIT_FSIZE, &previous);
  EXPECT_EQ(message, "BUDGLOG.redo: Disk full; the step was not recorded");
  EXPECT_FALSE(f.recordLeft());
  EXPECT_EQ(f.journal(), journalBefore);
  EXPECT_EQ(f.data(), dataBefore);
}

TEST(StepRecording, JournalThatCannotBeReadStopsTheStepBeforeAnythingIsWritten) {
  RecordingFixture f;
  std::filesystem::remove(f.dir / "BUDGLOG.journal");
  std::filesystem::create_directory(f.dir / "BUDGLOG.journal");
  const std::string dataBefore = f.data();
  EXPECT_THROW(budget::recordBudgetStep(f.s.suite, stepOn(StepKind::Spending, kGroc, 12)),
               core::ProgramStop);
  EXPECT_EQ(f.data(), dataBefore);
  EXPECT_FALSE(f.recordLeft());
}

TEST(StepRecording, RecordNameThatIsNoPlainFileIsNeverFollowedAndIsSetAside) {
  RecordingFixture f;
  testing_support::writeFile(f.dir / "other", "someone's file");
  std::filesystem::create_symlink(f.dir / "other", f.dir / "BUDGLOG.redo");
  const std::string journalBefore = f.journal();
  const std::string dataBefore = f.data();
  try {
    budget::recordBudgetStep(f.s.suite, stepOn(StepKind::Spending, kGroc, 12));
    ADD_FAILURE() << "the step was recorded through a link";
  } catch (const core::ProgramStop& stop) {
    EXPECT_EQ(stop.message,
              "BUDGLOG.redo is not a plain file, and no step can be recorded while it is there "
              "(move it away); the step was not recorded");
  }
  std::string notice;
  EXPECT_EQ(budget::recoverInterruptedStep(f.dir, &notice), budget::Recovery::SetAside);
  EXPECT_EQ(notice,
            "BUDGLOG.redo is not a plain file: it was not acted on, and was set aside as "
            "BUDGLOG.redo.set-aside-1; nothing was changed");
  EXPECT_EQ(readFile(f.dir / "other"), "someone's file");
  EXPECT_TRUE(std::filesystem::is_symlink(f.dir / "BUDGLOG.redo.set-aside-1"));
  EXPECT_EQ(f.journal(), journalBefore);
  EXPECT_EQ(f.data(), dataBefore);
  // The name is free again: the next step is recorded.
  budget::recordBudgetStep(f.s.suite, stepOn(StepKind::Spending, kGroc, 12));
  EXPECT_NE(f.journal().find("spending GROC"), std::string::npos);
}

// The data directory moved after a kill (or BUDGDATA's link now leads
// elsewhere): BUDGDATA's text decides. The data set the step was made on is
// finished there; another data set is left alone, the record set aside with
// both paths named, their control bytes shown escaped.
TEST(StepRecording, RecordOfAMovedDataSetIsFinishedAndOneOfAnotherIsSetAside) {
  {
    RecordingFixture f;
    const BudgetStep groceries = stepOn(StepKind::Spending, kGroc, 12);
    core::BudgetData after = f.s.suite.data;
    budget::applyBudgetStep(after, groceries);
    f.recordKilledAt(groceries, RecordingPoint::RecordWritten);
    std::filesystem::create_directory(f.dir / "elsewhere");
    std::filesystem::rename(f.dir / "BUDGDATA", f.dir / "elsewhere/BUDGDATA");
    std::filesystem::create_symlink("elsewhere/BUDGDATA", f.dir / "BUDGDATA");
    budget::Recovery outcome{};
    EXPECT_EQ(fileTextOf(f.recovered(&outcome)), fileTextOf(after));
    EXPECT_EQ(outcome, budget::Recovery::Finished);
  }
  RecordingFixture f;
  f.recordKilledAt(stepOn(StepKind::Spending, kGroc, 12), RecordingPoint::RecordWritten);
  budget::RedoRecord record;
  ASSERT_TRUE(budget::parseRedoRecord(readFile(f.dir / "BUDGLOG.redo"), record));
  record.dataTarget = "/home/ann/\x1b]0;PWNED\x07\x1b[2J/BUDGDATA";
  testing_support::writeFile(f.dir / "BUDGLOG.redo", budget::redoRecordText(record));
  const std::filesystem::path other = f.dir / "other\x1b[2J";
  std::filesystem::create_directory(other);
  core::BudgetData another = weeklyBudget();
  another.checkingBalance = 5;
  ASSERT_TRUE(core::writeDataFile(other, another));
  std::filesystem::remove(f.dir / "BUDGDATA");
  std::filesystem::create_symlink(other / "BUDGDATA", f.dir / "BUDGDATA");
  const std::string journalBefore = f.journal();
  const std::string dataBefore = f.data();
  std::string notice;
  EXPECT_EQ(budget::recoverInterruptedStep(f.dir, &notice), budget::Recovery::SetAside);
  EXPECT_EQ(notice, "BUDGLOG.redo holds a step recorded for /home/ann/\\x1b]0;PWNED\\x07\\x1b[2J/BUDGDATA, "
                    "but BUDGDATA is now " +
                        core::escapeControlBytes(std::filesystem::canonical(other).string()) +
                        "/BUDGDATA, which holds neither the data set of that step nor the step: "
                        "it was not acted on, and was set aside as BUDGLOG.redo.set-aside-1; "
                        "nothing was changed");
  EXPECT_EQ(notice.find('\x1b'), std::string::npos);
  EXPECT_EQ(f.journal(), journalBefore);
  EXPECT_EQ(f.data(), dataBefore);
  EXPECT_FALSE(f.recordLeft());
}

TEST(StepRecording, RecordAndJournalAreMadeWithTheModeOfBudgdata) {
  testing_support::ScriptedSuite s{budget::kBudgetProfile};
  s.suite.data = weeklyBudget();
  ASSERT_TRUE(core::writeDataFile(s.suite.dataDir, s.suite.data));
  std::filesystem::permissions(s.dir / "BUDGDATA", std::filesystem::perms(0640));
  const auto modeOf = [&](std::string_view name) {
    return static_cast<unsigned>(std::filesystem::status(s.dir / name).permissions());
  };
  try {
    budget::recordBudgetStep(s.suite, payday(), [&](RecordingPoint reached) {
      if (reached != RecordingPoint::JournalAppended) return;
      EXPECT_EQ(modeOf("BUDGLOG.redo"), 0640u);
      EXPECT_EQ(modeOf("BUDGLOG.journal"), 0640u);
      throw Killed{};
    });
  } catch (const Killed&) {
  }
  EXPECT_TRUE(std::filesystem::exists(s.dir / "BUDGLOG.redo"));
}

TEST(StepRecording, RecoveryWritesTheBakCopyAndABlankLineBeforeTheStep) {
  RecordingFixture f;
  f.s.suite.data.backupMode = 4;
  { std::ofstream(f.dir / "BUDGLOG.journal", std::ios::app) << "; no line end"; }
  f.recordKilledAt(stepOn(StepKind::Spending, kGroc, 12), RecordingPoint::JournalAppended);
  f.recovered();
  EXPECT_EQ(readFile(f.dir / "BUDGDATA.BAK"), f.data());
  // The step starts on a fresh line after a blank one.
  EXPECT_NE(f.journal().find("; no line end\n\n2026-12-24 ("), std::string::npos) << f.journal();
  const testing_support::RunResult check =
      testing_support::isOnPath("hledger")
          ? testing_support::runProgram(
                {"hledger", "-f", (f.dir / "BUDGLOG.journal").string(), "check"})
          : testing_support::RunResult{0, ""};
  EXPECT_EQ(check.exitStatus, 0) << check.output;
}

}  // namespace
