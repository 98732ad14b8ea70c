// The files of a step under hostile neighbours and odd conditions: another
// user's record or journal in a shared directory, a journal that cannot be
// written, a record too large to be one, leftovers of killed saves. None of
// them is acted on, none locks the session out, and the user is told what
// to do.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "budget_session/session_journal.h"
#include "budget_session/session_program.h"
#include "budget_session/session_run.h"
#include "budget_session/session_test_fixture.h"
#include "budget_session/start_notices.h"
#include "budget_session/step_recording.h"
#include "budget_session/step_redo.h"
#include "budget_session/step_test_fixture.h"
#include "core/data_file.h"
#include "core/program_stop.h"
#include "tests/support/child_process.h"
#include "tests/support/test_support.h"

namespace {

using namespace budget_fixture;
using testing_support::readFile;
using testing_support::writeFile;

constexpr uid_t kNeighbour = 4242;

// A shared directory of the sticky kind (1777) holding the weekly budget and
// its journal, with the first step recorded.
struct SharedDirectory {
  testing_support::ScriptedSuite s{budget::kBudgetProfile};
  std::filesystem::path dir = s.suite.dataDir;

  SharedDirectory() {
    s.suite.data = weeklyBudget();
    s.suite.session.sessionDate = "12-24-26";
    EXPECT_TRUE(core::writeDataFile(dir, s.suite.data));
    budget::recordBudgetStep(s.suite, payday());
    EXPECT_EQ(::chmod(dir.c_str(), 01777), 0);
  }
  std::string data() const { return readFile(dir / "BUDGDATA"); }
  std::string journal() const { return readFile(dir / "BUDGLOG.journal"); }

  // A file of uid 4242 as that user would leave it.
  void plant(std::string_view name, const std::string& text, mode_t mode = 0644) {
    writeFile(dir / name, text);
    ASSERT_EQ(::chown((dir / name).c_str(), kNeighbour, kNeighbour), 0);
    ASSERT_EQ(::chmod((dir / name).c_str(), mode), 0);
  }

  // The message a step stops with, "" when it was recorded.
  std::string stepStop(const BudgetStep& step) {
    try {
      budget::recordBudgetStep(s.suite, step);
    } catch (const core::ProgramStop& stop) {
      return stop.message;
    }
    return "";
  }
};

#define SKIP_UNLESS_ROOT() \
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file to another user (uid 4242) needs root"

// A record of uid 4242, whole and sealed with the right checksum (which is
// no key: anyone can work it out) or garbage: never acted on, never a
// lockout. The user cannot remove it, so the start says whose it is and
// what to do, and a step is refused without touching either file.
TEST(StepFilesOfNeighbours, AnotherUsersRecordIsNeverActedOnAndTheSessionStillStarts) {
  SKIP_UNLESS_ROOT();
  for (const bool whole : {true, false}) {
    SCOPED_TRACE(whole ? "a whole record" : "garbage");
    SharedDirectory f;
    core::BudgetData owned = weeklyBudget();
    owned.items[kRent].itemCode = "OWNED";
    owned.checkingBalance = .01f;
    budget::RedoRecord planted{"00000000000000ff",
                               f.journal().size(),
                               "",
                               "; planted by uid 4242\n",
                               core::formatBudgetData(owned),
                               budget::fileChecksumOf(f.data()),
                               f.data()};
    ASSERT_TRUE(budget::dataTargetOf(f.dir, planted.dataTarget));
    f.plant("BUDGLOG.redo", whole ? budget::redoRecordText(planted) : "garbage");
    const std::string dataBefore = f.data(), journalBefore = f.journal();
    std::string notice;
    EXPECT_EQ(budget::recoverInterruptedStep(f.dir, &notice), budget::Recovery::Waiting);
    EXPECT_EQ(notice,
              "BUDGLOG.redo belongs to uid 4242, not to you or root: it was not acted on, and no "
              "step can be recorded while it is there. Have it removed (the directory's owner or "
              "root can), or keep the data set in a directory of your own");
    EXPECT_EQ(f.data(), dataBefore);
    EXPECT_EQ(f.journal(), journalBefore);
    EXPECT_TRUE(std::filesystem::exists(f.dir / "BUDGLOG.redo"));
    EXPECT_EQ(f.stepStop(stepOn(StepKind::Spending, kGroc, 1.23f)),
              "BUDGLOG.redo belongs to uid 4242, not to you or root: no step can be recorded "
              "while it is there; the step was not recorded");
    EXPECT_EQ(f.data(), dataBefore);
    EXPECT_EQ(f.journal(), journalBefore);
  }
}

// A journal of uid 4242 (mode 666, so that its owner could read whatever
// went in) is never written to: the household's deposits do not reach it.
TEST(StepFilesOfNeighbours, AnotherUsersJournalIsNeverAppendedTo) {
  SKIP_UNLESS_ROOT();
  SharedDirectory f;
  std::filesystem::remove(f.dir / "BUDGLOG.journal");
  f.plant("BUDGLOG.journal", "; planted by uid 4242\n", 0666);
  const std::string dataBefore = f.data();
  const std::string refusal =
      "BUDGLOG.journal belongs to uid 4242, not to you or root: nothing is written to it. Have it "
      "removed (the directory's owner or root can), or keep the data set in a directory of your "
      "own";
  EXPECT_EQ(budget::journalNoticeAtStart(f.dir), refusal + ". Until then no step can be recorded.");
  EXPECT_EQ(f.stepStop(payday()), refusal + "; the step was not recorded");
  EXPECT_EQ(f.journal(), "; planted by uid 4242\n");
  EXPECT_EQ(f.data(), dataBefore);
  EXPECT_FALSE(std::filesystem::exists(f.dir / "BUDGLOG.redo"));
}

// A journal the user cannot write (made read-only, or root's): the step is
// refused before anything is written, no record is left, and making the
// journal writable again replays nothing. Run as uid 4242 (root writes any
// file), the data directory that user's.
TEST(StepFilesOfNeighbours, JournalThatCannotBeWrittenRefusesTheStepAndNothingIsReplayed) {
  SKIP_UNLESS_ROOT();
  const struct {
    const char* name;
    uid_t journalOwner;
    mode_t journalMode;
  } cases[] = {{"chmod 444", kNeighbour, 0444}, {"a journal of root's", 0, 0644}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SharedDirectory f;
    ASSERT_EQ(::chmod(f.dir.c_str(), 0755), 0);
    for (const char* name : {"", "BUDGDATA", "BUDGLOG.journal"})
      ASSERT_EQ(::chown((f.dir / name).c_str(), kNeighbour, kNeighbour), 0);
    ASSERT_EQ(::chown((f.dir / "BUDGLOG.journal").c_str(), c.journalOwner, c.journalOwner), 0);
    ASSERT_EQ(::chmod((f.dir / "BUDGLOG.journal").c_str(), c.journalMode), 0);
    const std::string dataBefore = f.data(), journalBefore = f.journal();
    const testing_support::ChildOutcome child = testing_support::runInChild([&] {
      if (::setresgid(kNeighbour, kNeighbour, kNeighbour) != 0 ||
          ::setresuid(kNeighbour, kNeighbour, kNeighbour) != 0)
        _exit(2);
      std::printf("%s\n%s\n", budget::journalNoticeAtStart(f.dir).c_str(),
                  f.stepStop(stepOn(StepKind::Spending, kGroc, 1.23f)).c_str());
      std::fflush(stdout);
      _exit(0);
    });
    ASSERT_TRUE(child.exitedWith(0)) << child.output;
    const std::string refusal =
        "BUDGLOG.journal: Permission denied (BUDGLOG.journal cannot be written: make it writable "
        "again, chmod u+w BUDGLOG.journal, or mount its disk writable)";
    EXPECT_EQ(child.output, refusal + ". Until then no step can be recorded.\n" + refusal +
                                "; the step was not recorded\n");
    EXPECT_FALSE(std::filesystem::exists(f.dir / "BUDGLOG.redo"));
    EXPECT_EQ(f.data(), dataBefore);
    EXPECT_EQ(f.journal(), journalBefore);
    // Writable again: the next start has nothing to replay.
    ASSERT_EQ(::chmod((f.dir / "BUDGLOG.journal").c_str(), 0644), 0);
    EXPECT_EQ(budget::recoverInterruptedStep(f.dir), budget::Recovery::NoRecord);
    EXPECT_EQ(f.data(), dataBefore);
    EXPECT_EQ(f.journal(), journalBefore);
  }
}

// A failure while the journal is appended (the disk fills up): the piece
// written is taken out again and the record goes, so the step is in
// neither file and nothing replays it.
TEST(StepFiles, JournalAppendThatFailsIsTakenOutAndLeavesNoRecord) {
  SharedDirectory f;
  const std::string dataBefore = f.data(), journalBefore = f.journal();
  std::string message;
  try {
    budget::recordBudgetStep(f.s.suite, stepOn(StepKind::Spending, kGroc, 1.23f),
                             [&](budget::RecordingPoint reached) {
                               if (reached != budget::RecordingPoint::JournalAppended) return;
                               EXPECT_NE(f.journal(), journalBefore);
                               core::stopProgram("BUDGDATA: Disk full");
                             });
  } catch (const core::ProgramStop& stop) {
    message = stop.message;
  }
  EXPECT_EQ(message, "BUDGDATA: Disk full; the step was not recorded");
  EXPECT_EQ(f.journal(), journalBefore);
  EXPECT_EQ(f.data(), dataBefore);
  EXPECT_FALSE(std::filesystem::exists(f.dir / "BUDGLOG.redo"));
  EXPECT_EQ(budget::recoverInterruptedStep(f.dir), budget::Recovery::NoRecord);
  EXPECT_EQ(f.data(), dataBefore);
}

// A BUDGLOG.redo larger than any record (a 5 GB sparse file) is not read: it
// is set aside and the session goes on.
TEST(StepFiles, RecordLargerThanAnyRecordIsSetAsideUnread) {
  SharedDirectory f;
  writeFile(f.dir / "BUDGLOG.redo", "");
  std::filesystem::resize_file(f.dir / "BUDGLOG.redo", std::uintmax_t{5} << 30);
  const std::string dataBefore = f.data(), journalBefore = f.journal();
  std::string notice;
  EXPECT_EQ(budget::recoverInterruptedStep(f.dir, &notice), budget::Recovery::SetAside);
  EXPECT_EQ(notice,
            "BUDGLOG.redo is larger than any step record (5368709120 bytes): it was not acted on, "
            "and was set aside as BUDGLOG.redo.set-aside-1; nothing was changed");
  EXPECT_EQ(std::filesystem::file_size(f.dir / "BUDGLOG.redo.set-aside-1"),
            std::uintmax_t{5} << 30);
  EXPECT_EQ(f.data(), dataBefore);
  EXPECT_EQ(f.journal(), journalBefore);
  EXPECT_EQ(f.stepStop(stepOn(StepKind::Spending, kGroc, 1.23f)), "");
}

// Temporary files of saves that were killed go at the next start, whatever
// file they were for; one that a save in progress holds locked is never
// taken, and neither is another user's.
TEST(StepFiles, TemporariesOfKilledSavesGoAtTheStart) {
  SharedDirectory f;
  for (const char* name :
       {"BUDGDATA.tmpAbC123", "BUDGDATA.BAK.tmpXyZ789", "BUDGLOG.redo.tmpQq1234"})
    writeFile(f.dir / name, "left by a kill");
  writeFile(f.dir / "BUDGDATA.BAK.tmp", "not a temporary's name");
  EXPECT_EQ(budget::recoverInterruptedStep(f.dir), budget::Recovery::NoRecord);
  for (const char* name :
       {"BUDGDATA.tmpAbC123", "BUDGDATA.BAK.tmpXyZ789", "BUDGLOG.redo.tmpQq1234"})
    EXPECT_FALSE(std::filesystem::exists(f.dir / name)) << name;
  EXPECT_TRUE(std::filesystem::exists(f.dir / "BUDGDATA.BAK.tmp"));
}

// A notice of any length is shown whole between words on rows 21 to 24,
// "Press any key" after its last word, never cut in the middle of one.
TEST(StartNotices, ALongNoticeIsBrokenBetweenWordsAndEndsWithPressAnyKey) {
  const std::string owned =
      "BUDGLOG.journal belongs to uid 4242, not to you or root: nothing is written to it. Have it "
      "removed (the directory's owner or root can), or keep the data set in a directory of your "
      "own. Until then no step can be recorded.";
  const std::string path(100, 'p');
  const struct {
    std::string message;
    std::vector<std::string> lines;
  } cases[] = {
      {"Short.", {"Short. Press any key"}},
      {owned,
       {"BUDGLOG.journal belongs to uid 4242, not to you or root: nothing is written to",
        "it. Have it removed (the directory's owner or root can), or keep the data set in",
        "a directory of your own. Until then no step can be recorded. Press any key"}},
      {"see " + path, {"see", std::string(80, 'p'), std::string(20, 'p') + ". Press any key"}},
      {std::string(400, 'x'),
       {std::string(80, 'x'), std::string(80, 'x'), std::string(80, 'x'),
        std::string(63, 'x') + "... Press any key"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(budget::noticeLines(c.message), c.lines);
  }
}

TEST(StartNotices, TheSessionStartsWithTheNoticeOnRows21To24) {
  budget::test_support::SessionFixture f;
  budget::recordBudgetStep(f.run.suite, stepOn(StepKind::Spending, 4, 20));
  writeFile(f.dir / "BUDGLOG.redo", "");
  std::filesystem::resize_file(f.dir / "BUDGLOG.redo", std::uintmax_t{5} << 30);
  EXPECT_FALSE(f.step(
      [](budget::BudgetRun& run) { static_cast<void>(budget::startBudgetSession(run, true)); }));
  EXPECT_EQ(f.trimmedRow(22),
            "BUDGLOG.redo is larger than any step record (5368709120 bytes): it was not acted");
  EXPECT_EQ(f.trimmedRow(23),
            "on, and was set aside as BUDGLOG.redo.set-aside-1; nothing was changed.");
  EXPECT_EQ(f.trimmedRow(24), "Press any key");
  f.keys.type(" ");
  EXPECT_TRUE(
      f.step([](budget::BudgetRun& run) { EXPECT_TRUE(budget::startBudgetSession(run, true)); }));
}

}  // namespace
