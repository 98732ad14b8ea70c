/*
 * Feeds fixed word lists to the command-line functions and compares the status, the output text
 * and the error text. Most tests are tables: the words of a case go in, string streams catch what
 * is written, and an empty optional as the result means that the program goes on to run. A status
 * of 0 goes with an answer on the output stream, 2 with a refusal on the error stream.
 */
#include "core/command_line.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace core {
namespace {

// The expected help text is built from this usage string, but the expected refusals spell out the
// name tallyset, so a new name here needs them edited too.
constexpr ProgramUsage kTallyset{"tallyset", "usage: tallyset\n  --help  this text\n"};

TEST(CommandLine, TheSuiteHasOneVersionFromTheBuild) {
  // regex_match has to cover the whole string: 1.2.3 passes, while 1.2 and 1.2.3-rc1 fail.
  EXPECT_TRUE(std::regex_match(std::string(suiteVersion()), std::regex("[0-9]+\\.[0-9]+\\.[0-9]+")))
      << suiteVersion();
  EXPECT_EQ(versionLine("purserep"),
            "purserep (household budget suite) " + std::string(suiteVersion()));
}

TEST(CommandLine, AFullScreenProgramRunsAnswersOrRefuses) {
  const std::string version = versionLine("tallyset") + "\n";
  const std::string help = version + std::string(kTallyset.usage);
  // Order matters in several cases: --help wins over an earlier --version, a stray word after
  // --help still refuses the whole line, and --hand-over is an unknown option once -C budget
  // stands before it. After -- even --help is an unexpected argument.
  const struct {
    std::vector<std::string> args;
    int status;  // -1: the program runs
    std::string out;
    std::string err;
  } cases[] = {
      {{}, -1, "", ""},
      {{"--hand-over", "5"}, -1, "", ""},  // the hand-over checks its descriptor itself
      {{"--hand-over"}, -1, "", ""},
      {{"--help"}, 0, help, ""},
      {{"-h"}, 0, help, ""},
      {{"--version"}, 0, version, ""},
      {{"--version", "--help"}, 0, help, ""},
      {{"--verbose"}, 2, "", "tallyset: unknown option --verbose (see tallyset --help)\n"},
      {{"--help", "BUDGDATA"},
       2,
       "",
       "tallyset: unexpected argument BUDGDATA (see tallyset --help)\n"},
      {{"5", "--hand-over"}, 2, "", "tallyset: unexpected argument 5 (see tallyset --help)\n"},
      {{"--HELP"}, 2, "", "tallyset: unknown option --HELP (see tallyset --help)\n"},
      {{"--"}, -1, "", ""},
      {{"-C", "/home/ann/budget", "--"}, -1, "", ""},
      {{"-C", "x", "--help"}, 0, help, ""},
      {{"--", "--help"}, 2, "", "tallyset: unexpected argument --help (see tallyset --help)\n"},
      {{"--", "--"}, 2, "", "tallyset: unexpected argument -- (see tallyset --help)\n"},
      {{"-C"}, 2, "", "tallyset: option -C needs a directory (see tallyset --help)\n"},
      {{"--directory="},
       2,
       "",
       "tallyset: option --directory needs a directory (see tallyset --help)\n"},
      {{"-C", "budget", "BUDGDATA"},
       2,
       "",
       "tallyset: unexpected argument BUDGDATA (see tallyset --help)\n"},
      {{"-C", "budget", "--hand-over", "5"},
       2,
       "",
       "tallyset: unknown option --hand-over (see tallyset --help)\n"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    const std::optional<int> status = checkProgramCommandLine(c.args, kTallyset, out, err);
    const std::string label = c.args.empty() ? "(none)" : c.args[0];
    // An empty optional becomes -1, which cannot be mistaken for the expected statuses 0 and 2.
    EXPECT_EQ(status.value_or(-1), c.status) << label;
    EXPECT_EQ(out.str(), c.out) << label;
    EXPECT_EQ(err.str(), c.err) << label;
  }
}

// -C DIR in each of its forms names the data directory; repeated, each is
// taken relative to the one before, an absolute one starting again.
TEST(CommandLine, TheDataDirectoryOptionInEachForm) {
  const struct {
    std::vector<std::string> args;
    std::optional<std::string> directory;
  } cases[] = {
      {{}, std::nullopt},
      {{"-C", "budget"}, "budget"},
      {{"-Cbudget"}, "budget"},
      {{"--directory", "/home/ann/budget"}, "/home/ann/budget"},
      {{"--directory=/home/ann/budget"}, "/home/ann/budget"},
      {{"-C", "/home", "-C", "ann/budget"}, "/home/ann/budget"},
      {{"-C", "home", "-C", "/srv/budget"}, "/srv/budget"},
      {{"-C", "--help"}, "--help"},  // the option's value, as make and git take it
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    // A fresh run for each case, so that a directory left by one cannot satisfy the next.
    ProgramRun run;
    const auto status = checkProgramCommandLine(c.args, kTallyset, out, err, run);
    const std::string label = c.args.empty() ? "(none)" : c.args.back();
    EXPECT_FALSE(status.has_value()) << label << ": " << err.str();
    // The optionals are compared whole: the case without words demands that no directory was set,
    // which an empty string would not satisfy.
    EXPECT_EQ(run.directory, c.directory) << label;
    EXPECT_FALSE(run.handOver) << label;
  }
  ProgramRun run;
  std::ostringstream out, err;
  // An optional converts to true whenever it holds a value, even 0, so this asserts that the
  // program is to run, not that its status is zero.
  EXPECT_FALSE(
      checkProgramCommandLine({"--hand-over", "5", "--data-lock", "6"}, kTallyset, out, err, run));
  EXPECT_TRUE(run.handOver);
}

TEST(CommandLine, ToolsGetAnswersOnlyForALoneInformationWord) {
  const struct {
    std::vector<std::string> args;
    bool answered;
  } cases[] = {
      {{"--help"}, true},          {{"--version"}, true}, {{"check"}, false},
      {{"show", "--help"}, false}, {{}, false},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    const auto status = answerInformationRequest(c.args, kTallyset, out);
    // Result and output must agree: an answered word also writes something, and words left to the
    // tool write nothing.
    EXPECT_EQ(status.has_value(), c.answered) << c.args.size();
    EXPECT_EQ(out.str().empty(), !c.answered) << c.args.size();
  }
  std::ostringstream err;
  EXPECT_EQ(refuseCommandLine(err, "budgdata", "unknown table x"), 2);
  EXPECT_EQ(err.str(), "budgdata: unknown table x (see budgdata --help)\n");
}

}  // namespace
}  // namespace core
