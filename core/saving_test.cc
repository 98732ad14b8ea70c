/*
 * Drives saves, backup prompts, the print offer and the save question with queued keys, then
 * compares screen rows, written files and session fields. When the queue runs dry,
 * console::ScriptEnded is thrown; the tests use this to stop at a prompt and look at the screen. A
 * call after such a stop starts the whole save again instead of resuming, so its keys must answer
 * from the first prompt on. Screen, files and page counter carry over between the calls of one
 * test.
 */
#include "core/saving.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/colour_roles.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "core/masks.h"
#include "core/program_stop.h"
#include "core/screen_text.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

using testing_support::readFile;
using testing_support::ScriptedSuite;

// The text followed by blanks up to `width` characters.
std::string pad(const std::string& text, size_t width = 80) { return text + std::string(width - text.size(), ' '); }

// A suite with a data set on file, so that reloads and compares have a last save.
struct SavingFixture : ScriptedSuite {
  // The backup modes used below: 1 copies to drive A and then asks for the program disk, 2 copies
  // to drive B, 3 makes no copy, 4 writes BUDGDATA.BAK, and 51 copies to drive A without the
  // program disk prompt.
  explicit SavingFixture(const ProgramProfile& kind = testing_support::kTallysetLike,
                         std::int16_t backupMode = 3)
      : ScriptedSuite(kind) {
    suite.data = freshDataSet("M", backupMode);
    // Not an income option, so the prompts start in column 1 and take the full row.
    suite.menuCode = core::MenuCode::CreateBudget;
  }
  std::string dataFile() const { return readFile(dir / "BUDGDATA"); }
  bool promptColoured(int row, int column) const {
    return cell(row, column).fg == colourValue(suite, promptFg) &&
           cell(row, column).bg == colourValue(suite, promptBg);
  }
};

// The saving message stays on row 24 because nothing blanks it after the write; only the colour
// goes back to normal.
TEST(SaveAfterStep, WithoutPrintingSavesAndAsksNothing) {
  SavingFixture t;
  t.suite.data.items[1].itemCode = "RENT";
  saveAfterStep(t.suite);  // no keys queued: any question would end the script
  EXPECT_EQ(t.row(24), pad("Now Saving Data."));
  EXPECT_TRUE(t.promptColoured(24, 1));
  EXPECT_EQ(t.dataFile(), formatBudgetData(t.suite.data));
  EXPECT_FALSE(std::filesystem::exists(t.dir / "BUDGDATA.BAK"));
  EXPECT_EQ(t.con.screen.fg, colourValue(t.suite, normalFg));
  EXPECT_GT(t.keys.presents(), 0) << "the screen is shown before the write";
}

// Mode 4 asks for no disk, so no keys are queued. Both files are written from one formatted text.
TEST(SaveAfterStep, BakFileCopyIsTheSameAsTheDataFile) {
  SavingFixture t(testing_support::kTallysetLike, 4);
  saveAfterStep(t.suite);
  EXPECT_EQ(readFile(t.dir / "BUDGDATA.BAK"), t.dataFile());
}

TEST(BackupPrompts, DriveARepeatsUntilDThenAsksForTheProgramDisk) {
  SavingFixture t(testing_support::kTallysetLike, 1);
  // A directory named A beside BUDGDATA plays the drive.
  std::filesystem::create_directory(t.dir / "A");
  // Neither key is D, so the prompt is shown again after each until the keys run out. BUDGDATA is
  // already written by then, the copy is not.
  t.keys.type("X{DOWN}");
  EXPECT_THROW(saveAfterStep(t.suite), console::ScriptEnded);
  EXPECT_EQ(t.row(24), pad("Place back-up disk in Drive A, then press SHIFT D."));
  EXPECT_FALSE(std::filesystem::exists(t.dir / "A" / "BUDGDATA"));

  t.keys.type("d");  // upper-cased by TALLYSET
  EXPECT_THROW(saveAfterStep(t.suite), console::ScriptEnded);
  EXPECT_EQ(readFile(t.dir / "A" / "BUDGDATA"), t.dataFile());
  EXPECT_EQ(t.row(24), pad("Place program disk in Drive A, then press SHIFT D."));
  EXPECT_TRUE(t.promptColoured(24, 1));

  // The first d answers the back-up disk prompt, Q is refused at the program disk prompt, and D
  // ends it.
  t.keys.type("dQD");
  saveAfterStep(t.suite);
  EXPECT_EQ(t.keys.keysLeft(), 0u);
  EXPECT_EQ(t.row(24), std::string(80, ' ')) << "the prompt position is blanked after the program disk";
}

// With no program disk prompt to follow, nothing blanks the row, and the backup message is left
// standing.
TEST(BackupPrompts, Mode51AsksForDriveAOnlyAndPurserepTakesLowerD) {
  SavingFixture t(testing_support::kPurserepLike, 51);
  std::filesystem::create_directory(t.dir / "A");
  t.keys.type("xd");
  saveAfterStep(t.suite);
  EXPECT_EQ(t.row(24), pad("Now Saving Backup Data"));
  EXPECT_EQ(readFile(t.dir / "A" / "BUDGDATA"), t.dataFile());
}

TEST(BackupPrompts, IncomeStepsPromptFromColumn20AndKeepColumns1To19) {
  SavingFixture t(testing_support::kPurserepLike, 2);
  std::filesystem::create_directory(t.dir / "B");
  t.suite.menuCode = core::MenuCode::DisplayIncome;
  // The filler makes any write to columns 1..19 visible. The prompt's part runs from column 20 to
  // 80, which is 61 characters.
  showAt(t.suite, 24, 1, std::string(80, '#'));
  t.keys.type("?");
  EXPECT_THROW(saveAfterStep(t.suite), console::ScriptEnded);
  EXPECT_EQ(t.row(24, 1, 19), std::string(19, '#'));
  EXPECT_EQ(t.row(24, 20, 80), pad("Place back-up disk in Drive B, then press SHIFT D.", 61));
  t.keys.type("D");
  saveAfterStep(t.suite);
  EXPECT_EQ(t.row(24, 1, 19), std::string(19, '#'));
  EXPECT_EQ(t.row(24, 20, 80), pad("Now Saving Backup Data", 61));
  EXPECT_TRUE(std::filesystem::exists(t.dir / "B" / "BUDGDATA"));
}

// No directory B is created, so the copy fails once D is pressed. BUDGDATA is written before the
// copy is attempted and keeps the new data.
TEST(BackupPrompts, AMissingDriveStopsTheProgramAfterTheDataFileIsWritten) {
  SavingFixture t(testing_support::kTallysetLike, 2);
  t.keys.type("D");
  EXPECT_THROW(saveAfterStep(t.suite), ProgramStop);
  EXPECT_EQ(t.dataFile(), formatBudgetData(t.suite.data));
}

// A spooler on PATH that keeps what it is sent, standing in for lp.
struct FakeSpooler {
  explicit FakeSpooler(const std::filesystem::path& dir) : captured(dir / "printed") {
    const auto bin = dir / "bin";
    std::filesystem::create_directory(bin);
    // Appending keeps the output of every call, so an extra form feed would show up in the
    // comparison.
    testing_support::writeFile(bin / "lp", "#!/bin/sh\ncat >> '" + captured.string() + "'\n");
    ::chmod((bin / "lp").c_str(), 0755);
    // The fake's directory goes in front of the old PATH so that its lp is found first; the
    // destructor puts the old value back.
    oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  }
  ~FakeSpooler() { ::setenv("PATH", oldPath.c_str(), 1); }
  std::string printed() const { return readFile(captured); }
  std::filesystem::path captured;
  std::string oldPath;
};

TEST(PrintOffer, EverySecondPrintedPageEndsASheet) {
  SavingFixture t;
  FakeSpooler spooler(t.dir.path());
  t.suite.session.printEnabled = 1;
  t.keys.type("Y");
  EXPECT_THROW(saveAfterStep(t.suite), console::ScriptEnded);
  EXPECT_EQ(t.row(24), pad("When printer is ON, press SHIFT D."));
  t.keys.type("ZXD");  // Z counts as yes; any key but D asks again
  EXPECT_THROW(saveAfterStep(t.suite), console::ScriptEnded);
  EXPECT_EQ(t.row(24), pad("To print page press SHIFT and PRTSC, and then press any key"));
  // The page is counted only after the key that follows the print instruction, and the script
  // ended before that key.
  EXPECT_EQ(t.suite.session.pageCounter, 0);

  // Three answers: yes, printer on, and any key. The counter goes from 0 to 1, which sends
  // nothing; the next round reaches 2, sends the form feed and resets it to 0.
  t.keys.type("YD ");
  saveAfterStep(t.suite);
  EXPECT_EQ(t.suite.session.pageCounter, 1);
  EXPECT_EQ(spooler.printed(), "") << "no form feed after the first page";
  EXPECT_EQ(t.row(24), std::string(80, ' '));
  EXPECT_EQ(t.con.screen.fg, colourValue(t.suite, normalFg));

  t.keys.type("YD ");
  saveAfterStep(t.suite);
  EXPECT_EQ(t.suite.session.pageCounter, 0);
  EXPECT_EQ(spooler.printed(), "\f\r\n");
  EXPECT_EQ(t.keys.keysLeft(), 0u);
}

// N returns before the row is blanked or the normal colour selected, so the question and the
// prompt colour both remain.
TEST(PrintOffer, NoLeavesTheQuestionStanding) {
  SavingFixture t(testing_support::kPurserepLike);
  t.suite.session.printEnabled = 1;
  t.keys.type("{DOWN}n");  // an arrow is ignored at a Y/N question
  saveAfterStep(t.suite);
  EXPECT_EQ(t.row(24), pad("Do you want to print this page? (Y/N)"));
  EXPECT_EQ(t.suite.session.pageCounter, 0);
  EXPECT_EQ(t.con.screen.fg, colourValue(t.suite, promptFg));
}

TEST(SaveQuestion, NoThenReturnReloadsTheLastSave) {
  SavingFixture t;
  // Puts a last save on file before the item is changed, so the reload has something to go back
  // to.
  stopOnError(writeDataFile(t.dir.path(), t.suite.data));
  const std::string saved = t.dataFile();
  t.suite.data.items[1].itemCode = "RENT";
  showAt(t.suite, 25, 1, "kept");
  t.keys.type("N");
  askSaveOnMenu(t.suite);
  EXPECT_EQ(t.suite.menuReturn, core::MenuReturn::NotSaved);
  EXPECT_EQ(t.row(24), pad("Save data? (Y/N)"));
  EXPECT_EQ(t.text(25, 1, 4), "kept") << "row 25 is not cleared for the full-width question";
  EXPECT_EQ(t.dataFile(), saved);

  returnToMenu(t.suite);
  EXPECT_EQ(t.suite.menuReturn, core::MenuReturn::None);
  EXPECT_EQ(t.row(23), std::string(80, ' '));
  // Only the message's 23 columns are compared, as it is written over the question without
  // blanking the row first.
  EXPECT_EQ(t.text(24, 1, 23), "Loading last-saved data");
  EXPECT_EQ(t.suite.data.items[1].itemCode, "-----");
  // Comparing the formatted text covers the whole data set, not just the changed item.
  EXPECT_EQ(formatBudgetData(t.suite.data), saved);
}

// askSaveOnMenu tests for N and n alone; whatever else the Y/N question lets through saves.
// returnToMenu then just resets menuReturn.
TEST(SaveQuestion, ZAnswersYes) {
  for (const char* answer : {"Y", "Z", "z"}) {
    SavingFixture t(testing_support::kPurserepLike);
    t.suite.data.items[1].itemCode = "RENT";
    t.keys.type(answer);
    askSaveOnMenu(t.suite);
    EXPECT_EQ(t.suite.menuReturn, core::MenuReturn::Saved) << answer;
    EXPECT_EQ(t.row(24), pad("Now Saving Data")) << answer;
    EXPECT_EQ(t.dataFile(), formatBudgetData(t.suite.data)) << answer;
    returnToMenu(t.suite);
    EXPECT_EQ(t.suite.menuReturn, core::MenuReturn::None);
    EXPECT_EQ(t.suite.data.items[1].itemCode, "RENT");
  }
}

// With the panel kept, the blanks are 61 wide and leave columns 62..80 alone, and the left part of
// row 25 is cleared too. Unlike the backup prompts, this question starts in column 1 even for an
// income option.
TEST(SaveQuestion, KeptRightPanelIsNotTouched) {
  SavingFixture t(testing_support::kPurserepLike);
  t.suite.session.keepRightPanel = 1;
  t.suite.menuCode = core::MenuCode::InitiateIncome;
  for (int row = 23; row <= 25; ++row) showAt(t.suite, row, 1, std::string(80, '#'));
  t.keys.type("Y");
  askSaveOnMenu(t.suite);
  for (int row = 23; row <= 25; ++row) EXPECT_EQ(t.row(row, 62, 80), std::string(19, '#')) << row;
  EXPECT_EQ(t.row(23, 1, 61), std::string(61, ' '));
  EXPECT_EQ(t.row(24, 1, 61), pad("Now Saving Data", 61));
  EXPECT_EQ(t.row(25, 1, 61), std::string(61, ' '));
}

}  // namespace
}  // namespace core
