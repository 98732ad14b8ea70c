#include "budget_init/tallyset_program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/scripted_backend.h"
#include "core/colour_file.h"
#include "core/colour_roles.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "core/program_stop.h"
#include "tests/support/test_support.h"

namespace tallyset {
namespace {

using testing_support::readFile;
using testing_support::writeFile;

const std::string kEndSession = "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r";

// A data directory prepared as the set-up program leaves it, and a TALLYSET
// run on a scripted console over it.
struct TallyFixture {
  console::ScriptedBackend keys;
  console::Console con{{}, &keys};
  testing_support::TempDir dir;
  TallyRun run{con};

  explicit TallyFixture(std::int16_t setupDone = 1, bool miscOnly = false,
                        const char* cycle = "M") {
    core::BudgetData data = core::freshDataSet(cycle);
    data.setupDone = setupDone;
    if (miscOnly) {
      // A budget whose only item is MISC: the entry has nothing left to ask.
      data.itemCount = 1;
      data.items[1].itemCode = "MISC";
      data.items[1].frequency = "M";
      data.budgetRevised = 1;
    }
    core::stopOnError(core::writeDataFile(dir.path(), data));
    writeFile(dir / "CLRVALUE", core::formatColourSettings(core::defaultColourSettings()));
    run.suite.dataDir = dir.path();
  }
  std::string dataFile() const { return readFile(dir / "BUDGDATA"); }
  std::string row(int r) const { return console::rowText(con.screen, r); }
  const console::Cell& cell(int r, int c) const { return console::cellAt(con.screen, r, c); }
  static std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }
};

TEST(TallysetStart, ColdStartAsksTheDateThenEndSessionWritesNothing) {
  TallyFixture t;
  const std::string before = t.dataFile();
  t.keys.line("1-01-92");  // refused
  t.keys.type(" ");
  t.keys.line("03-15-92");
  t.keys.type(kEndSession);
  runTallyset(t.run, false);
  EXPECT_EQ(t.run.suite.session.sessionDate, "03-15-92");
  EXPECT_EQ(t.run.suite.session.sessionMonth, 3);
  EXPECT_EQ(t.run.suite.data.programType, "M");
  EXPECT_EQ(t.run.suite.session.colours.value, core::defaultColourSettings().value);
  EXPECT_EQ(t.keys.keysLeft(), 0u);
  EXPECT_EQ(t.row(5).substr(37, 4), "MENU") << "End Session leaves the menu standing";
  EXPECT_EQ(t.dataFile(), before);
}

TEST(TallysetStart, DateQuestionUsesTheColourTheTitleLeft) {
  TallyFixture t;
  EXPECT_THROW(runTallyset(t.run, false), console::ScriptEnded);
  EXPECT_EQ(t.row(10), TallyFixture::padded("Please enter the date (MM-DD-YY)"));
  EXPECT_EQ(t.cell(10, 1).fg, core::kYellow);
  EXPECT_EQ(t.cell(10, 1).bg, core::colourValue(t.run.suite, core::titleRuleBg));
}

TEST(TallysetStart, RefusesADataSetTheSetUpProgramHasNotPrepared) {
  TallyFixture t(0);
  t.keys.type("x");
  try {
    runTallyset(t.run, false);
    ADD_FAILURE() << "the refusal must stop the program";
  } catch (const core::ProgramStop& stop) {
    EXPECT_EQ(stop.exitStatus, 1);
    EXPECT_EQ(stop.message, "");
  }
  EXPECT_EQ(t.row(10), TallyFixture::padded("Sorry...you must run KEELSTEP before running TALLYSET.Press any key to continue"));
  EXPECT_EQ(t.cell(10, 1).fg, core::colourValue(t.run.suite, core::normalFg));
  EXPECT_EQ(t.cell(10, 1).bg, core::colourValue(t.run.suite, core::normalBg));
  EXPECT_EQ(t.keys.keysLeft(), 0u) << "no date question";
}

TEST(TallysetStart, MissingColourFileStopsTheProgram) {
  TallyFixture t;
  std::filesystem::remove(t.dir / "CLRVALUE");
  EXPECT_THROW(runTallyset(t.run, false), core::ProgramStop);
}

TEST(TallysetStart, WarmStartKeepsTheSessionAndRereadsTheDataFile) {
  TallyFixture t;
  core::Suite& suite = t.run.suite;
  suite.data = core::freshDataSet("M");
  suite.data.setupDone = 1;
  suite.data.items[1].itemCode = "RENT";  // not saved by the program that handed over
  suite.session.colours = core::defaultColourSettings();
  suite.session.colours.value[core::normalBg] = 1;
  suite.session.sessionDate = "05-06-92";
  suite.session.sessionMonth = 5;
  suite.session.weekOfMonth = 2;
  suite.session.printEnabled = 1;
  suite.session.handOverFlag = 1;
  t.keys.type(kEndSession);  // the first key goes to the menu: no date question
  runTallyset(t.run, true);
  EXPECT_EQ(t.keys.keysLeft(), 0u);
  EXPECT_EQ(suite.session.handOverFlag, 0);
  EXPECT_EQ(suite.session.sessionDate, "05-06-92");
  EXPECT_EQ(suite.session.sessionMonth, 5);
  EXPECT_EQ(suite.session.weekOfMonth, 2);
  EXPECT_EQ(suite.session.printEnabled, 1);
  EXPECT_EQ(suite.session.colours.value[core::normalBg], 1) << "the colours handed over are kept";
  EXPECT_EQ(suite.data.items[1].itemCode, "-----") << "the data set is the one last saved";
}

TEST(TallysetStart, WarmStartWithoutSetUpStillGoesToTheMenu) {
  TallyFixture t(0);
  t.run.suite.data = core::freshDataSet("M");
  t.run.suite.session.colours = core::defaultColourSettings();
  t.run.suite.session.sessionDate = "05-06-92";  // the session began in TALLYSET
  t.run.suite.session.sessionMonth = 5;
  t.run.suite.session.handOverFlag = 1;
  t.keys.type(kEndSession);
  runTallyset(t.run, true);
  EXPECT_EQ(t.row(5).substr(37, 4), "MENU");
}

// The hand-over as a program of the suite sends it: the data set last saved,
// the colours and the session date with its month. A session begun in
// PURSEREP, which asks no date, sends an empty date and month 0.
void arriveWithHandOver(TallyFixture& t, const std::string& date, std::int16_t month) {
  core::Suite& suite = t.run.suite;
  core::stopOnError(core::readBudgetData(t.dir.path(), suite.data));
  suite.session.colours = core::defaultColourSettings();
  suite.session.sessionDate = date;
  suite.session.sessionMonth = month;
  suite.session.handOverFlag = 1;
}

// The title with "Please Stand By" is on the terminal while BUDGDATA is
// read, at a warm start as at a cold one: a data file that cannot be read
// stops the program with the title presented and nothing drawn after it.
TEST(TallysetStart, TitleIsPresentedBeforeTheDataFileIsRead) {
  for (const bool warm : {false, true}) {
    TallyFixture t;
    if (warm) arriveWithHandOver(t, "05-06-92", 5);
    std::filesystem::remove(t.dir / "BUDGDATA");
    try {
      runTallyset(t.run, warm);
      ADD_FAILURE() << "a missing data file must stop the program";
    } catch (const core::ProgramStop& stop) {
      EXPECT_EQ(stop.message, "BUDGDATA: File not found") << warm;
    }
    EXPECT_EQ(t.keys.presents(), 1) << warm;
    EXPECT_EQ(t.row(24).substr(31, 15), "Please Stand By") << warm;
    EXPECT_EQ(t.cell(24, 32).fg, core::kYellow) << warm;
    EXPECT_EQ(t.row(9).substr(29, 19), " BUDGET INITIATION ") << warm;
  }
}

// The hand-over is held against the data file when TALLYSET reads it, with
// the title up: a hand-over of another cycle stops the program there.
TEST(TallysetStart, WarmStartRefusesAHandOverOfAnotherCycle) {
  TallyFixture t;  // BUDGDATA of a monthly budget
  arriveWithHandOver(t, "05-06-92", 5);
  t.run.suite.data = core::freshDataSet("W");
  try {
    runTallyset(t.run, true);
    ADD_FAILURE() << "the hand-over of another cycle must stop the program";
  } catch (const core::ProgramStop& stop) {
    EXPECT_TRUE(stop.message.starts_with("hand-over: its cycle letter \"W\" is not the one of BUDGDATA (\"M\")")) << stop.message;
  }
  EXPECT_EQ(t.keys.presents(), 1);
  EXPECT_EQ(t.row(24).substr(31, 15), "Please Stand By");
}

// Arriving without a date TALLYSET asked, the date is asked before the menu.
TEST(TallysetStart, WarmStartWithoutAValidSessionDateAsksItBeforeTheMenu) {
  const struct {
    const char* date;
    std::int16_t month;
    bool asked;
  } cases[] = {
      {"", 0, true},           // PURSEREP first: no date at all
      {"05-06-92", 0, true},   // a month that does not belong to the date
      {"13-06-92", 12, true},  // a date TALLYSET would have refused
      {"05-06-92", 5, false},  // the date TALLYSET asked earlier
      {" 5-06-92", 5, false},  // kept as typed, blank included
  };
  for (const auto& c : cases) {
    TallyFixture t;
    arriveWithHandOver(t, c.date, c.month);
    if (c.asked) t.keys.line("04-15-92");
    t.keys.type(kEndSession);
    runTallyset(t.run, true);
    EXPECT_EQ(t.keys.keysLeft(), 0u) << c.date;
    const std::string expectedDate = c.asked ? "04-15-92" : c.date;
    EXPECT_EQ(t.run.suite.session.sessionDate, expectedDate) << c.date;
    EXPECT_EQ(t.run.suite.session.sessionMonth, c.asked ? 4 : c.month) << c.date;
    EXPECT_EQ(t.row(5).substr(37, 4), "MENU") << c.date;
  }
}

TEST(TallysetStart, WarmStartDateQuestionKeepsItsChecksAndColour) {
  TallyFixture t;
  arriveWithHandOver(t, "", 0);
  t.keys.line("4-15-92");  // refused: character 3 is not "-"
  EXPECT_THROW(runTallyset(t.run, true), console::ScriptEnded);
  EXPECT_EQ(t.row(10),
            " Your entry was 4-15-92. Please enter in format MM-DD-YY Jan. 1, 1992 = 01-01-92");
  EXPECT_EQ(t.cell(10, 1).fg, core::kYellow);
  EXPECT_EQ(t.cell(10, 1).bg, core::colourValue(t.run.suite, core::titleRuleBg));
}

// The figures that hang on the session month, entered right after a
// session begun in PURSEREP: the date asked on arrival is the one they use.
TEST(TallysetStart, DueMonthFiguresAfterASessionBegunInPurserep) {
  {
    // An annual item due in the session month is twelve months behind.
    TallyFixture t(1, false, "M");
    arriveWithHandOver(t, "", 0);
    t.keys.line("04-15-92");
    t.keys.type("\r");  // Create Budget
    t.keys.line("0");   // no time-payment accounts
    for (const char* line : {"tax", "120", "A", "4"}) t.keys.line(line);
    EXPECT_THROW(runTallyset(t.run, true), console::ScriptEnded);
    EXPECT_EQ(t.run.suite.data.items[1].dueMonthFlag[4], 1);
    EXPECT_FLOAT_EQ(t.run.suite.data.items[1].arrears, -120.12f);
  }
  {
    // A weekly budget's quarterly item due in June is within three months of April.
    TallyFixture t(1, false, "W");
    arriveWithHandOver(t, "", 0);
    t.keys.line("04-15-92");
    t.keys.type("\r");  // Create Budget
    t.keys.line("0");
    t.keys.type(" 2");  // past the week screen; the second week of the month
    for (const char* line : {"ins", "300", "Q", "6"}) t.keys.line(line);
    EXPECT_THROW(runTallyset(t.run, true), console::ScriptEnded);
    for (int m : {3, 6, 9, 12})
      EXPECT_EQ(t.run.suite.data.items[1].dueMonthFlag[static_cast<size_t>(m)], 1) << m;
    EXPECT_EQ(t.row(24).find("more than"), std::string::npos) << t.row(24);
  }
}

TEST(TallysetMenu, IncomeOptionsAndBudgetHandOverWithTheirLoadingScreens) {
  const struct {
    const char* keys;
    const char* text;
    int column;
    const char* stop;
  } cases[] = {
      {"{DOWN}{DOWN}{DOWN}\r", "Now Loading PURSEREP", 30, "PURSEREP: File not found"},
      {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r", "Now Loading PURSEREP", 30, "PURSEREP: File not found"},
      {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r", "Now Loading BUDGET", 31, "BUDGET: File not found"},
  };
  for (const auto& c : cases) {
    TallyFixture t;
    const std::string before = t.dataFile();
    t.keys.line("01-01-92");
    t.keys.type(c.keys);
    // The test binary has no sibling programs beside it: the switch stops.
    try {
      runTallyset(t.run, false);
      ADD_FAILURE() << "the switch returned";
    } catch (const core::ProgramStop& stop) {
      EXPECT_EQ(stop.message, c.stop);
    }
    EXPECT_EQ(t.run.suite.session.handOverFlag, 1);
    EXPECT_EQ(t.row(10), std::string(static_cast<size_t>(c.column - 1), ' ') + c.text +
                             std::string(static_cast<size_t>(81 - c.column) - std::string(c.text).size(), ' '));
    const console::Cell& first = t.cell(10, c.column);
    if (c.column == 30) {
      EXPECT_EQ(first.fg, core::kYellow);
      EXPECT_EQ(first.bg, core::kBlack);
    } else {
      EXPECT_EQ(first.fg, core::colourValue(t.run.suite, core::promptFg));
      EXPECT_EQ(first.bg, core::colourValue(t.run.suite, core::promptBg));
      EXPECT_EQ(t.cell(1, 1).bg, core::colourValue(t.run.suite, core::normalBg));
    }
    EXPECT_EQ(t.dataFile(), before) << "nothing is saved by a switch";
  }
}

// Create Budget left with Z at the first item code, after the count was typed.
TEST(TallysetMenu, CreateLeftWithZThenNReloadsAndZThenZSaves) {
  const struct {
    const char* answer;
    int countAfter;
    bool fileChanged;
  } cases[] = {{"N", 0, false}, {"Z", 3, true}};
  for (const auto& c : cases) {
    TallyFixture t;
    const std::string before = t.dataFile();
    t.keys.line("01-01-92");
    t.keys.type("\r");  // Create Budget
    t.keys.line("3");   // time-payment accounts
    t.keys.line("Z");   // at the first item code
    t.keys.type(c.answer);
    EXPECT_THROW(runTallyset(t.run, false), console::ScriptEnded) << c.answer;
    EXPECT_EQ(t.run.suite.menuReturn, core::MenuReturn::None) << c.answer;
    EXPECT_EQ(t.run.suite.data.timePaymentCount, c.countAfter) << c.answer;
    EXPECT_EQ(t.dataFile() != before, c.fileChanged) << c.answer;
    EXPECT_EQ(t.row(5).substr(37, 4), "MENU") << c.answer << "\n" << t.dataFile().size();
  }
}

TEST(TallysetMenu, CompletedCreatePointsToTheIncomeOptionAndSaves) {
  TallyFixture t(1, true);
  t.keys.line("01-01-92");
  t.keys.type("\r");  // Create Budget
  t.keys.line("0");   // no time-payment accounts
  t.keys.type("N");   // Any changes?
  EXPECT_THROW(runTallyset(t.run, false), console::ScriptEnded);
  EXPECT_EQ(t.row(24).substr(19), TallyFixture::padded("The next step is to select Menu Option 'INIT.INCOME/SVGS'.").substr(0, 61));
  EXPECT_EQ(t.row(25).substr(19), TallyFixture::padded(" To continue, press any key.").substr(0, 61));

  TallyFixture u(1, true);
  u.keys.line("01-01-92");
  u.keys.type("\r");
  u.keys.line("0");
  u.keys.type("Nx");
  EXPECT_THROW(runTallyset(u.run, false), console::ScriptEnded);
  // Saved with budgetRevised 0, and the menu opens on the income option.
  EXPECT_EQ(u.dataFile(), core::formatBudgetData(u.run.suite.data));
  EXPECT_EQ(u.run.suite.data.budgetRevised, 0);
  EXPECT_EQ(u.run.suite.session.menuPreselect, core::MenuPreselect::None);
  EXPECT_EQ(u.run.suite.menuCode, core::MenuCode::InitiateIncome);
  EXPECT_EQ(u.cell(10, 25).bg, core::kRed);
}

TEST(TallysetMenu, CompletedDisplaySavesAndKeepsBudgetRevised) {
  TallyFixture t(1, true);
  // With a .BAK copy after each save, the copy shows that the step saved.
  core::BudgetData onFile = t.run.suite.data;
  core::createTables(onFile, "M");
  core::stopOnError(core::readBudgetData(t.dir.path(), onFile));
  onFile.backupMode = 4;
  core::stopOnError(core::writeDataFile(t.dir.path(), onFile));
  t.keys.line("01-01-92");
  t.keys.type("{DOWN}\r");  // Display Budget
  t.keys.type("N");         // Any changes?
  EXPECT_THROW(runTallyset(t.run, false), console::ScriptEnded);
  EXPECT_EQ(t.run.suite.data.budgetRevised, 1);
  EXPECT_EQ(t.run.suite.menuCode, core::MenuCode::CreateBudget)
      << "back on the menu, opened on Create Budget";
  EXPECT_EQ(t.dataFile(), core::formatBudgetData(t.run.suite.data));
  EXPECT_EQ(readFile(t.dir / "BUDGDATA.BAK"), t.dataFile());
}

}  // namespace
}  // namespace tallyset
