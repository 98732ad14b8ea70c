/*
 * Drives runPurserep and runIncomeSavingsPass with queued keystrokes, then checks the drawn
 * screen, the shared run state and the files in the fixture's directory. runUntilKeysEnd gives
 * true when the code under test returns and false when it still waits for a key after the queue
 * has run dry, so a false result lets a test look at the screen in mid-question. The fixtures
 * build on one another: WarmFixture adds the hand-over values, and PassFixture adds a data set
 * that counts as already entered. A program stop arrives as a thrown ProgramStop, which the tests
 * catch to read its message or status.
 */
#include "income_savings/purserep_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/colour_file.h"
#include "core/colour_roles.h"
#include "core/data_file.h"
#include "core/program_stop.h"
#include "income_savings/purse_test_support.h"

namespace purserep {
namespace {

using testing::PurseFixture;
using testing_support::readFile;
using testing_support::writeFile;

// From the pre-selected line (Initiate Income/Savings Data) down to End Session.
const std::string kEndSessionFromRow10 = "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r";

// Builds a full 80-column row with the text starting at a 1-based column. "Now Loading BUDGET" (18
// characters) at column 31 gets 30 blanks before it and 50 - 18 = 32 after it. The text must fit
// between its column and column 80, since the unsigned subtraction would wrap round to a huge
// count.
std::string padded(const std::string& text, int column = 1) {
  return std::string(static_cast<size_t>(column - 1), ' ') + text +
         std::string(static_cast<size_t>(81 - column) - text.size(), ' ');
}

// A warm start as TALLYSET hands over: data set, colours and session values in memory.
struct WarmFixture : PurseFixture {
  // The values a cold start would take from files or the user are set by hand here, so tests built
  // on this fixture must pass warmStart as true.
  WarmFixture() : PurseFixture("M", core::MenuCode::None) {
    run.suite.data.setupDone = 1;
    run.suite.session.handOverFlag = 1;
    run.suite.session.sessionDate = "05-06-92";
    run.suite.session.sessionMonth = 5;
  }
  // Column 25 lies inside the menu line, so the colours of that one cell stand for the whole row.
  bool isHighlighted(int row) const {
    return cell(row, 25).fg == core::colourValue(run.suite, core::promptFg) && cell(row, 25).bg == core::kRed;
  }
};

TEST(PurserepStart, WarmStartReadsNoFileAndOpensOnTheIncomeOption) {
  WarmFixture f;  // the data directory holds no files at all
  f.run.suite.data.items[1].itemCode = "RENT";  // unsaved in TALLYSET: travels with the hand-over
  f.run.suite.session.menuPreselect = core::MenuPreselect::None;
  f.keys.type("{DOWN}");
  // False is the wanted result: the menu has taken the one key and waits for the next, which
  // leaves its highlight on the screen to be checked.
  EXPECT_FALSE(f.runUntilKeysEnd([&] { runPurserep(f.run, true); }));
  EXPECT_TRUE(f.isHighlighted(11)) << "opened on row 10, moved one down";
  // The second run has to open on row 10 again, because the six downs are counted from there to
  // End Session on row 16.
  f.keys.type(kEndSessionFromRow10);
  runPurserep(f.run, true);
  EXPECT_EQ(f.run.suite.session.handOverFlag, 0);
  EXPECT_EQ(f.run.suite.session.sessionDate, "05-06-92");
  EXPECT_EQ(f.run.suite.session.sessionMonth, 5);
  EXPECT_EQ(f.run.suite.data.items[1].itemCode, "RENT");
  EXPECT_EQ(f.run.suite.session.menuPreselect, core::MenuPreselect::None);
  EXPECT_FALSE(std::filesystem::exists(f.dir / "BUDGDATA"));
}

TEST(PurserepStart, RefusesADataSetTheSetUpProgramHasNotPreparedEvenWhenWarm) {
  WarmFixture f;
  f.run.suite.data.setupDone = 0;
  // Answers the "Press any key" of the refusal, which comes before the stop.
  f.keys.type("x");
  try {
    runPurserep(f.run, true);
    ADD_FAILURE() << "the refusal must stop the program";
  } catch (const core::ProgramStop& stop) {
    EXPECT_EQ(stop.exitStatus, 1);
  }
  // The message is 79 characters long, so exactly one blank is left at the end of the row.
  EXPECT_EQ(f.row(10), padded("Sorry...you must run KEELSTEP before running TALLYSET.Press any key to continue"));
  EXPECT_EQ(f.cell(10, 1).fg, core::colourValue(f.run.suite, core::normalFg));
  // An empty queue shows that the refusal waited for its key before it stopped the program.
  EXPECT_EQ(f.keys.keysLeft(), 0u);
}

TEST(PurserepStart, ColdStartReadsTheFilesAndEndSessionWritesNothing) {
  PurseFixture f("M", core::MenuCode::None);
  f.run.suite.data.setupDone = 1;
  core::stopOnError(core::writeDataFile(f.dir.path(), f.run.suite.data));
  writeFile(f.dir / "CLRVALUE", core::formatColourSettings(core::defaultColourSettings()));
  const std::string before = readFile(f.dir / "BUDGDATA");
  // Memory is cleared after the file is written, so the values checked after the run have to come
  // back from BUDGDATA.
  f.run.suite.data = core::BudgetData{};
  f.keys.type(kEndSessionFromRow10);
  runPurserep(f.run, false);
  EXPECT_EQ(f.run.suite.data.programType, "M");
  EXPECT_EQ(f.run.suite.data.setupDone, 1);
  EXPECT_EQ(readFile(f.dir / "BUDGDATA"), before);
}

TEST(PurserepStart, TitleIsPresentedBeforeTheDataFileIsRead) {
  PurseFixture f("M", core::MenuCode::None);
  // With the colour file in place, the missing BUDGDATA is what stops the start.
  writeFile(f.dir / "CLRVALUE", core::formatColourSettings(core::defaultColourSettings()));
  try {
    runPurserep(f.run, false);
    ADD_FAILURE() << "a missing data file must stop the program";
  } catch (const core::ProgramStop& stop) {
    EXPECT_EQ(stop.message, "BUDGDATA: File not found");
  }
  // One present before the failed read shows that the title and "Please Stand By" had reached the
  // screen by then.
  EXPECT_EQ(f.keys.presents(), 1);
  EXPECT_EQ(f.text(24, 32, 15), "Please Stand By");
  EXPECT_EQ(f.text(9, 23, 33), " Report Income & Savings Program ");
}

// Counted from row 10, the keys choose rows 7, 8, 9, 14 and 15 for TALLYSET and row 13 for BUDGET.
// The directory holds neither program, so a switch ends in a "File not found" stop, and its
// message names the program that was asked for.
TEST(PurserepMenu, BudgetOptionsHandOverToTallysetAndCode5ToBudget) {
  const struct {
    const char* keys;  // from row 10
    const char* text;
    int column;
    const char* stop;
  } cases[] = {
      {"{UP}{UP}{UP}\r", "Now Loading TALLYSET", 30, "TALLYSET: File not found"},
      {"{UP}{UP}\r", "Now Loading TALLYSET", 30, "TALLYSET: File not found"},
      {"{UP}\r", "Now Loading TALLYSET", 30, "TALLYSET: File not found"},
      {"{DOWN}{DOWN}{DOWN}{DOWN}\r", "Now Loading TALLYSET", 30, "TALLYSET: File not found"},
      {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r", "Now Loading TALLYSET", 30, "TALLYSET: File not found"},
      {"{DOWN}{DOWN}{DOWN}\r", "Now Loading BUDGET", 31, "BUDGET: File not found"},
  };
  // A fresh fixture per case keeps the screen and session values of one switch from satisfying the
  // checks of the next.
  for (const auto& c : cases) {
    WarmFixture f;
    try {
      f.keys.type(c.keys);
      runPurserep(f.run, true);
      ADD_FAILURE() << c.keys << ": the switch returned";
    } catch (const core::ProgramStop& stop) {
      EXPECT_EQ(stop.message, c.stop) << c.keys;
    }
    // A switch leaves the flag at 1 for the program that takes over, whereas End Session leaves it
    // at 0.
    EXPECT_EQ(f.run.suite.session.handOverFlag, 1) << c.keys;
    EXPECT_EQ(f.row(10), padded(c.text, c.column)) << c.keys;
    EXPECT_EQ(f.cell(10, c.column).fg, core::kYellow);
    EXPECT_EQ(f.cell(10, c.column).bg, core::kBlack);
    EXPECT_EQ(f.cell(1, 1).bg, core::kBlack);
  }
}

// A data set whose income sources and reserve accounts were all entered, so
// that a display pass (menu code 4) asks only its questions.
struct PassFixture : WarmFixture {
  PassFixture() {
    // An empty code means "not entered yet" and would start the entry questions even in a display
    // pass. The vacant mark "-----" is not empty, so the stored figures are shown instead.
    for (int j = 1; j <= core::kIncomeSources; ++j) run.suite.data.incomes[static_cast<size_t>(j)].incomeCode = "-----";
    for (int k = 1; k <= core::kReserveAccounts; ++k)
      run.suite.data.reserves[static_cast<size_t>(k)].reserveCode = "-----";
    run.suite.menuCode = core::MenuCode::DisplayIncome;
  }
};

TEST(IncomeSavingsPass, FirstCompletePassPointsToBudgetThenSaves) {
  {
    PassFixture f;
    f.keys.type("N" "x" "x" "N");  // income changes, the report's two keys, savings changes
    // The four keys cover the questions but not the closing message, so the pass is held there
    // with its text in view and nothing saved yet.
    EXPECT_FALSE(f.runUntilKeysEnd([&] { runIncomeSavingsPass(f.run); }));
    // Columns 20 to 80 are 61 cells, so the 80-column row from padded is cut to the same length.
    EXPECT_EQ(f.row(24, 20, 80), padded("Your next step is to choose option that loads BUDGET. Then").substr(0, 61));
    EXPECT_EQ(f.row(25, 20, 80), padded("choose the Deposit option from menu. Press any key.").substr(0, 61));
    EXPECT_FALSE(std::filesystem::exists(f.dir / "BUDGDATA")) << "saved only after the message";
  }
  PassFixture f;
  f.keys.type("N" "x" "x" "N" "x");
  EXPECT_TRUE(f.runUntilKeysEnd([&] { runIncomeSavingsPass(f.run); }));
  EXPECT_EQ(f.run.suite.session.menuPreselect, core::MenuPreselect::LoadBudget);
  EXPECT_EQ(f.run.suite.data.incomeSavingsInitiated, 1);
  EXPECT_EQ(f.row(25), std::string(80, ' '));
  EXPECT_EQ(f.row(24, 20, 80), padded("Now Saving Data.").substr(0, 61));
  // The file matches the data in memory after the pass, including incomeSavingsInitiated at 1, so
  // the flag must be set before the save.
  EXPECT_EQ(readFile(f.dir / "BUDGDATA"), core::formatBudgetData(f.run.suite.data));
}

TEST(IncomeSavingsPass, LaterPassesSaveWithoutTheMessage) {
  PassFixture f;
  f.run.suite.data.incomeSavingsInitiated = 1;
  // One key fewer than in a first pass: a message at the end would find the queue empty and make
  // the result false.
  f.keys.type("N" "x" "x" "N");
  EXPECT_TRUE(f.runUntilKeysEnd([&] { runIncomeSavingsPass(f.run); }));
  EXPECT_EQ(f.run.suite.session.menuPreselect, core::MenuPreselect::None);
  EXPECT_TRUE(std::filesystem::exists(f.dir / "BUDGDATA"));
}

TEST(IncomeSavingsPass, ReviseBudgetAnswerLeavesWithoutSaving) {
  PassFixture f;
  f.run.suite.data.items[1].budgetFigure = 100;  // expenses above the income: the advice page
  // No second "x" and no savings answer are queued, so a true result also shows that the pass
  // ended at the report without going on to the savings question.
  f.keys.type("N" "x");
  f.keys.line("B");
  EXPECT_TRUE(f.runUntilKeysEnd([&] { runIncomeSavingsPass(f.run); }));
  EXPECT_EQ(f.run.w.reportAnswer, ReportAnswer::Continue);
  EXPECT_EQ(f.run.suite.data.incomeSavingsInitiated, 0);
  EXPECT_FALSE(std::filesystem::exists(f.dir / "BUDGDATA"));
}

TEST(IncomeSavingsPass, ReviseIncomeAnswerRunsThePassAgainAsInitiate) {
  PassFixture f;
  f.run.suite.data.items[1].budgetFigure = 100;
  f.keys.type("N" "x");
  f.keys.line("I");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { runIncomeSavingsPass(f.run); }));
  // The fixture began as DisplayIncome. The changed code makes the second round ask for the
  // incomes again, and the pass waits at that entry when the keys run out.
  EXPECT_EQ(f.run.suite.menuCode, core::MenuCode::InitiateIncome);
  EXPECT_EQ(f.run.w.reportAnswer, ReportAnswer::Continue);
  EXPECT_FALSE(std::filesystem::exists(f.dir / "BUDGDATA"));
}

}  // namespace
}  // namespace purserep
