/*
 * Runs the whole keelstep command in-process against temporary directories and checks its exit
 * status, its messages and the files it leaves. Each test goes through the keelstep() helper,
 * which turns typed answers into the input stream and catches both output streams. Expected files
 * are built with the core's own freshDataSet and formatters, so the tests pin which data set is
 * chosen rather than its byte layout. Runs that share a directory build on what earlier ones left
 * there.
 */
#include "keelstep/keelstep.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/colour_file.h"
#include "core/command_line.h"
#include "core/data_dir_lock.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace tools {
namespace {

using testing_support::readFile;
using testing_support::TempDir;

struct ToolRun {
  int status;
  std::string out, err;
};

// With the default empty typed text the input is at its end from the start, so a run that asks for
// the cycle gets no answer instead of waiting on a terminal.
ToolRun keelstep(const TempDir& dir, const std::vector<std::string>& args,
                 const std::string& typed = "") {
  std::istringstream in(typed);
  std::ostringstream out, err;
  const int status = runKeelstep(args, dir.path(), in, out, err);
  return {status, out.str(), err.str()};
}

TEST(Keelstep, WritesTheFreshDataSetAndTheDefaultColours) {
  for (const char* cycle : {"W", "B", "S", "M"}) {
    TempDir dir;
    const ToolRun run = keelstep(dir, {"--cycle", cycle});
    EXPECT_EQ(run.status, 0) << run.err;
    // The 3 is the backup mode expected when --backup is absent.
    EXPECT_EQ(readFile(dir / "BUDGDATA"), core::formatBudgetData(core::freshDataSet(cycle, 3)))
        << cycle;
    EXPECT_EQ(readFile(dir / "CLRVALUE"),
              core::formatColourSettings(core::defaultColourSettings()));
    // Reading the file back through the core shows that it also loads, not just that the bytes
    // match. Rows count from 1, so items[38] is the last of the 38 items in use.
    core::BudgetData read;
    ASSERT_TRUE(core::readBudgetData(dir.path(), read).ok);
    EXPECT_EQ(read.setupDone, 1);
    EXPECT_EQ(read.incomeSavingsInitiated, 0);
    EXPECT_EQ(read.itemCount, 38);
    EXPECT_EQ(read.items[38].itemCode, "-----");
    EXPECT_EQ(read.items[38].frequency, "0");
    EXPECT_EQ(read.incomes[6].incomeCode, "");
    EXPECT_EQ(read.reserves[5].reserveCode, "");
  }
}

TEST(Keelstep, RefusesToReplaceABudgetWithoutForce) {
  TempDir dir;
  std::ofstream(dir / "BUDGDATA", std::ios::binary) << "a budget";
  const ToolRun refused = keelstep(dir, {"--cycle", "W"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err,
            "keelstep: BUDGDATA already exists here; it holds a budget that would be lost.\n"
            "Run keelstep --force to replace it.\n");
  // Neither file may be touched by a refusal: the old contents stay and no CLRVALUE appears beside
  // them.
  EXPECT_EQ(readFile(dir / "BUDGDATA"), "a budget");
  EXPECT_FALSE(std::filesystem::exists(dir / "CLRVALUE"));

  // Reuses the directory with the old BUDGDATA still in it, which is what makes --force matter
  // here. It also covers the joined --cycle=S form next to the separate --backup 51.
  const ToolRun forced = keelstep(dir, {"--cycle=S", "--force", "--backup", "51"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(readFile(dir / "BUDGDATA"), core::formatBudgetData(core::freshDataSet("S", 51)));
}

// A program of the suite working on the directory holds its lock: even
// --force writes nothing then, as the program's next save would undo it.
TEST(Keelstep, WritesNothingWhileAProgramWorksOnTheDirectory) {
  TempDir dir;
  std::ofstream(dir / "BUDGDATA", std::ios::binary) << "a budget";
  core::DataDirLock program;
  ASSERT_TRUE(core::lockDataDir(dir.path(), program).ok);
  const ToolRun refused = keelstep(dir, {"--cycle", "W", "--force"});
  EXPECT_EQ(refused.status, 1);
  // The message holds the resolved path, hence canonical(): a temporary directory reached through
  // a symbolic link would not match otherwise. The comparison stops before the pid, which differs
  // from run to run.
  EXPECT_TRUE(refused.err.starts_with("keelstep: the data directory " +
                                      std::filesystem::canonical(dir.path()).string() +
                                      " is in use by pid "))
      << refused.err;
  EXPECT_EQ(readFile(dir / "BUDGDATA"), "a budget");
  EXPECT_FALSE(std::filesystem::exists(dir / "CLRVALUE"));
}

TEST(Keelstep, AsksTheCycleUntilOneOfTheFourLetters) {
  TempDir dir;
  // Three answers: a wrong letter, an empty line, then a lower-case m that counts as M. That gives
  // three questions with two reminders between them.
  const ToolRun run = keelstep(dir, {"--backup=4"}, "x\n\nm\n");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string question =
      "Budget cycle (W = weekly, B = biweekly, S = twice monthly, M = monthly): ";
  const std::string asked = question + "Please answer W, B, S or M.\n" + question +
                            "Please answer W, B, S or M.\n" + question;
  // Only the start of the output is compared, so what follows the last question is left open.
  EXPECT_EQ(run.out.substr(0, asked.size()), asked);
  EXPECT_EQ(readFile(dir / "BUDGDATA"), core::formatBudgetData(core::freshDataSet("M", 4)));

  TempDir unanswered;
  // After the wrong answer the input ends; the run must give up with status 1 rather than ask
  // forever or pick a cycle itself.
  const ToolRun ended = keelstep(unanswered, {}, "q\n");
  EXPECT_EQ(ended.status, 1);
  EXPECT_FALSE(std::filesystem::exists(unanswered / "BUDGDATA"));
}

// -C DIR is the data directory, taken from the one keelstep runs in; a
// missing one is named and nothing is written.
TEST(Keelstep, WritesIntoTheDirectoryThatMinusCNames) {
  TempDir dir;
  std::filesystem::create_directories(dir / "home" / "budget");
  // Both rows lead to home/budget: in the first, each -C is taken from the one before it, and a
  // closing -- with nothing after it is accepted. The second row needs --force because the first
  // has already written BUDGDATA there, and its -1 must be read as the value of --backup, not as
  // an option.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"-C", "home", "-C", "budget", "--cycle", "M", "--"},
           {"--directory=home/budget", "--cycle", "W", "--force", "--backup", "-1"}}) {
    const ToolRun run = keelstep(dir, args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "home" / "budget" / "CLRVALUE")) << args[0];
    EXPECT_FALSE(std::filesystem::exists(dir / "BUDGDATA")) << args[0];
  }
  // Holds the second run's values, W and -1, since that run replaced the first one's M.
  core::BudgetData read;
  ASSERT_TRUE(core::readBudgetData(dir / "home" / "budget", read).ok);
  EXPECT_EQ(read.programType, "W");
  EXPECT_EQ(read.backupMode, -1);  // a negative mode, like 0 and 3, makes no copy
  const ToolRun missing = keelstep(dir, {"-C", "nowhere", "--cycle", "M"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err,
            "keelstep: the data directory nowhere cannot be used (No such file or directory)\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "nowhere"));
}

TEST(Keelstep, WrongCommandLinesAndHelp) {
  TempDir dir;
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--cycle", "X"},
                                             {"--cycle"},
                                             {"--backup", "many"},
                                             {"--backup", "40000"},
                                             {"--verbose"},
                                             {"BUDGDATA"},
                                             {"--", "--force"},
                                             {"-C"}}) {
    const ToolRun run = keelstep(dir, args);
    EXPECT_EQ(run.status, 2) << args[0];
    // One line that names the tool and points to its help.
    EXPECT_EQ(run.err.rfind("keelstep: ", 0), 0u) << run.err;
    // The first line end being the last character means the message is exactly one line.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    EXPECT_NE(run.err.find("(see keelstep --help)"), std::string::npos) << run.err;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "BUDGDATA"));
  const ToolRun help = keelstep(dir, {"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(
      help.out.rfind("keelstep (household budget suite) " + std::string(core::suiteVersion()) +
                         "\nusage: keelstep [-C DIR] [--cycle W|B|S|M] [--backup N] [--force]\n",
                     0),
      0u);
  const ToolRun version = keelstep(dir, {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out,
            "keelstep (household budget suite) " + std::string(core::suiteVersion()) + "\n");
  EXPECT_EQ(version.err, "");
  // The same directory served the wrong command lines above, so this also shows that they left
  // nothing behind.
  EXPECT_TRUE(std::filesystem::is_empty(dir.path())) << "neither help nor version writes a file";
}

}  // namespace
}  // namespace tools
