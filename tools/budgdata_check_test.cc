/*
 * Drives budgdata through runBudgdata, so the dispatch is tested along with the check subcommand.
 * Each check test writes a formatted fresh data set, whole or deliberately damaged, and compares
 * the summary on out or the error on err word for word.
 */
#include "tools/budgdata_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"
#include "tools/budgdata.h"

namespace tools {
namespace {

using testing_support::TempDir;

struct ToolRun {
  int status;
  std::string out, err;
};

ToolRun budgdata(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = runBudgdata(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(BudgdataCheck, SummarisesAFileThatReadsWhole) {
  TempDir dir;
  core::BudgetData data = core::freshDataSet("S");
  data.itemCount = 12;
  std::ofstream(dir / "mine", std::ios::binary) << core::formatBudgetData(data);
  const std::string file = (dir / "mine").string();
  const ToolRun run = budgdata({"check", file});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, file + ": cycle \"S\", itemCount 12, 1210 lines\n");
  EXPECT_EQ(run.err, "");
}

TEST(BudgdataCheck, ReadsBudgdataOfTheCurrentDirectoryByDefault) {
  TempDir dir;
  std::ofstream(dir / "BUDGDATA", std::ios::binary) << core::formatBudgetData(core::freshDataSet("m"));
  // The current directory belongs to the whole process, so it is put back right after the run,
  // before any expectation and before the temporary directory is removed.
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  const ToolRun run = budgdata({"check"});
  std::filesystem::current_path(previous);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "BUDGDATA: cycle \"m\", itemCount 38, 1130 lines\n");
}

TEST(BudgdataCheck, NamesTheLineOfWhatIsWrong) {
  TempDir dir;
  const std::string whole = core::formatBudgetData(core::freshDataSet("W"));
  // Cut after line 416; a W file needs 1340.
  size_t cut = 0;
  for (int line = 0; line < 416; ++line) cut = whole.find("\r\n", cut) + 2;
  std::ofstream(dir / "BUDGDATA", std::ios::binary) << whole.substr(0, cut);
  const std::string file = (dir / "BUDGDATA").string();
  const ToolRun shortFile = budgdata({"check", file});
  EXPECT_EQ(shortFile.status, 1);
  EXPECT_EQ(shortFile.out, "");
  EXPECT_EQ(shortFile.err, file + " line 417: Input past end of file\n");

  const ToolRun missing = budgdata({"check", (dir / "none").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, (dir / "none").string() + ": File not found\n");
}

// What the file holds reaches the terminal only escaped: a cycle letter or
// a damaged value holding terminal commands is shown as \x1b...
TEST(BudgdataCheck, ShowsControlBytesOfTheFileEscaped) {
  TempDir dir;
  const std::string file = (dir / "BUDGDATA").string();
  std::string whole = core::formatBudgetData(core::freshDataSet("M"));
  // Replaces only the first line, the cycle letter; the rest is kept from its line end on.
  std::ofstream(file, std::ios::binary) << "\"\x1b]0;PWNED\x07\"" << whole.substr(whole.find("\r\n"));
  const ToolRun letter = budgdata({"check", file});
  EXPECT_EQ(letter.out, file + ": cycle \"\\x1b]0;PWNED\\x07\", itemCount 38, 1130 lines\n");
  // whole is still undamaged here, as the write above changed only the file. The quoted code takes
  // 7 characters and its line end 2, so + 9 lands on the single 0 to be replaced.
  whole.replace(whole.find("\"-----\"\r\n0\r\n") + 9, 1, "\x1b[2J");  // item 1's interest rate
  std::ofstream(file, std::ios::binary) << whole;
  const ToolRun value = budgdata({"check", file});
  EXPECT_EQ(value.status, 1);
  EXPECT_EQ(value.err, file + " line 40: \"\\x1b[2J\" stands where a number belongs\n");
}

TEST(Budgdata, DispatchesSubcommandsAndRefusesUnknownOnes) {
  EXPECT_EQ(budgdata({}).status, 2);
  const ToolRun unknown = budgdata({"mend"});
  EXPECT_EQ(unknown.status, 2);
  // Only the start is compared because the usage text follows.
  EXPECT_EQ(unknown.err.rfind("budgdata: unknown subcommand mend\n", 0), 0u);
  EXPECT_EQ(budgdata({"check", "a", "b"}).status, 2);
  EXPECT_EQ(budgdata({"--help"}).status, 0);
}

}  // namespace
}  // namespace tools
