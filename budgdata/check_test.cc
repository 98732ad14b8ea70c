/*
 * Runs the budgdata command line inside the test process, with string streams for its output, and
 * compares status, output and error text exactly. Data files are made from fresh data sets in
 * temporary directories, then cut or damaged where a test needs it. Because a run can change the
 * working directory of the whole process, the tests that involve one save it first and put it
 * back. The last part renders the manual page's synopsis and holds it against the help text.
 */
#include "budgdata/check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string_view>

#include "budgdata/budgdata.h"
#include "core/command_line.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace tools {
namespace {

using testing_support::TempDir;

struct ToolRun {
  int status;
  std::string out, err;
};

// Uses the overload without an input stream, so no test here can wait for standard input.
ToolRun budgdata(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = runBudgdata(args, out, err);
  return {status, out.str(), err.str()};
}

TEST(BudgdataCheck, SummarisesAFileThatReadsWhole) {
  TempDir dir;
  core::BudgetData data = core::freshDataSet("S");
  // Differs from the 38 items a fresh data set has in the other tests, so the summary must take
  // the count from the file.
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
  std::ofstream(dir / "BUDGDATA", std::ios::binary)
      << core::formatBudgetData(core::freshDataSet("m"));
  // The default file name is relative, so the test has to stand in the directory. It leaves again
  // before the expectations, so that later tests start where this one did.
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
  EXPECT_EQ(shortFile.err, "budgdata: " + file + " line 417: Input past end of file\n");

  const ToolRun missing = budgdata({"check", (dir / "none").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "budgdata: " + (dir / "none").string() + ": File not found\n");
}

// What the file holds reaches the terminal only escaped: a cycle letter or
// a damaged value holding terminal commands is shown as \x1b...
TEST(BudgdataCheck, ShowsControlBytesOfTheFileEscaped) {
  TempDir dir;
  const std::string file = (dir / "BUDGDATA").string();
  std::string whole = core::formatBudgetData(core::freshDataSet("M"));
  // Only the first line, the cycle letter, is replaced; the text from its line end on stays as it
  // was. The file still reads whole, with the 1130 lines of a monthly file, although its letter is
  // none of the known ones.
  std::ofstream(file, std::ios::binary)
      << "\"\x1b]0;PWNED\x07\"" << whole.substr(whole.find("\r\n"));
  const ToolRun letter = budgdata({"check", file});
  EXPECT_EQ(letter.out, file + ": cycle \"\\x1b]0;PWNED\\x07\", itemCount 38, 1130 lines\n");
  // The pattern finds the first unused item. Its quoted code takes 7 characters and the line end
  // 2, so offset 9 is the "0" on the next line, and that one character gives way to the escape
  // sequence. The variable still holds the undamaged file here, since the first write only used a
  // part of it.
  whole.replace(whole.find("\"-----\"\r\n0\r\n") + 9, 1, "\x1b[2J");  // item 1's interest rate
  std::ofstream(file, std::ios::binary) << whole;
  const ToolRun value = budgdata({"check", file});
  EXPECT_EQ(value.status, 1);
  EXPECT_EQ(value.err,
            "budgdata: " + file + " line 40: \"\\x1b[2J\" stands where a number belongs\n");
}

TEST(Budgdata, DispatchesSubcommandsAndRefusesUnknownOnes) {
  // The cases cover both places that refuse: the dispatcher itself, and a subcommand that was
  // found but got words it does not take. Either way the status is 2 and standard output stays
  // empty.
  const struct {
    std::vector<std::string> args;
    std::string err;
  } refused[] = {
      {{},
       "budgdata: a subcommand is needed: check, show, export or import (see budgdata --help)\n"},
      {{"mend"}, "budgdata: unknown subcommand mend (see budgdata --help)\n"},
      {{"--frob"}, "budgdata: unknown option --frob (see budgdata --help)\n"},
      {{"check", "a", "b"}, "usage: budgdata check [--] [FILE]   (default ./BUDGDATA)\n"},
      {{"check", "--", "a", "b"}, "usage: budgdata check [--] [FILE]   (default ./BUDGDATA)\n"},
      {{"-C"}, "budgdata: option -C needs a directory (see budgdata --help)\n"},
      {{"import", "--xml", "x"}, "budgdata: import: unknown option --xml (see budgdata --help)\n"},
  };
  for (const auto& c : refused) {
    const ToolRun run = budgdata(c.args);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(c.args);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
  }
}

// -C DIR moves the run into the data directory, where FILE is then found;
// after "--" a word is a file name, even "-odd" or "--help".
TEST(Budgdata, WorksInTheDirectoryOfMinusCAndTakesFilesAfterTheEndOfOptions) {
  TempDir dir;
  std::filesystem::create_directories(dir / "home" / "budget");
  std::ofstream(dir / "home" / "budget" / "-odd", std::ios::binary)
      << core::formatBudgetData(core::freshDataSet("W"));
  const std::string home = (dir / "home").string();
  const auto previous = std::filesystem::current_path();
  // The cases go through the three spellings "-C DIR", "-CDIR" and "--directory=DIR", a second
  // directory relative to the first, a directory that does not exist, and "--help" after "--",
  // which must fail as a missing file instead of printing the help.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string out, err;
  } cases[] = {
      {{"-C", home, "-C", "budget", "check", "--", "-odd"},
       0,
       "-odd: cycle \"W\", itemCount 38, 1340 lines\n",
       ""},
      {{"--directory=" + home + "/budget", "show", "--", "-odd"}, 0, "", ""},
      {{"-C" + home + "/budget", "export", "--csv", "--table", "income", "--", "-odd"},
       0,
       "number,incomeCode,incomeFigure\r\n",
       ""},
      {{"-C", home, "check", "--", "--help"}, 1, "", "budgdata: --help: File not found\n"},
      {{"-C", home + "/nowhere", "check"},
       1,
       "",
       "budgdata: the data directory " + home +
           "/nowhere cannot be used (No such file or directory)\n"},
  };
  for (const auto& c : cases) {
    const ToolRun run = budgdata(c.args);
    // Each run with a usable directory has moved the process there, so it is moved back before the
    // next case.
    std::filesystem::current_path(previous);
    EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.args) << run.err;
    // Only status and error text are checked for show. Its word is at index 1 because
    // "--directory=DIR" takes a single word.
    if (c.args[1] != "show") {
      EXPECT_EQ(run.out, c.out) << ::testing::PrintToString(c.args);
    }
    EXPECT_EQ(run.err, c.err) << ::testing::PrintToString(c.args);
  }
}

// Help and version touch no file: they answer even where no BUDGDATA is.
TEST(Budgdata, HelpAndVersionAnswerOnStandardOutput) {
  // The last two cases ask for help behind a subcommand; the file x does not exist, so an answer
  // shows that the import was not begun.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"},
                                               {"-h"},
                                               {"help"},
                                               {"export", "--help"},
                                               {"import", "--json", "x", "-h"}}) {
    const ToolRun run = budgdata(args);
    EXPECT_EQ(run.status, 0) << args[0];
    EXPECT_TRUE(run.out.starts_with("budgdata (household budget suite) " +
                                    std::string(core::suiteVersion()) +
                                    "\nusage: budgdata [-C DIR] check [--] [FILE]\n"))
        << run.out;
    EXPECT_NE(run.out.find("       budgdata [-C DIR] export --csv [--table "
                           "items|income|reserves|scalars] [--] [FILE]\n"),
              std::string::npos);
    EXPECT_NE(run.out.find("       budgdata [-C DIR] import --json JSONFILE [--] [FILE]\n"),
              std::string::npos);
    EXPECT_EQ(run.err, "");
  }
  const ToolRun version = budgdata({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out,
            "budgdata (household budget suite) " + std::string(core::suiteVersion()) + "\n");
}

// The words of a roff request line: quoted arguments stay one word.
std::vector<std::string> roffArguments(std::string_view line) {
  // The request itself comes back as the first word: .BI "\-C " DIR gives .BI, then \-C with its
  // trailing blank, then DIR.
  std::vector<std::string> words;
  size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ') {
      ++at;
    } else if (line[at] == '"') {
      // A quote that is not closed takes the rest of the line: substr cuts the too large count
      // down, and at is set to the end so that the loop stops.
      const size_t end = line.find('"', at + 1);
      words.emplace_back(line.substr(at + 1, end - at - 1));
      at = end == std::string_view::npos ? line.size() : end + 1;
    } else {
      // Without a further blank, find gives npos, which min turns into the end of the line.
      const size_t end = std::min(line.find(' ', at), line.size());
      words.emplace_back(line.substr(at, end - at));
      at = end;
    }
  }
  return words;
}

// The SYNOPSIS of a manual page as it renders, one form to a line: .B and
// .I join their words with blanks, the alternating requests (.BR, .RI, ...)
// without.
std::vector<std::string> synopsisOf(const std::string& page) {
  // Starts with one empty form, which the first lines fill; each .br opens another.
  std::vector<std::string> forms(1);
  // The heading and its line end are 13 characters, so reading begins on the line after it and
  // stops at the next .SH.
  std::istringstream in(page.substr(page.find(".SH SYNOPSIS\n") + 13));
  for (std::string line; std::getline(in, line) && !line.starts_with(".SH");) {
    if (line == ".br") {
      forms.emplace_back();
      continue;
    }
    // The first word is taken for the request and dropped, so a line of plain text in the synopsis
    // would lose its first word.
    std::vector<std::string> words = roffArguments(line);
    const std::string request = words.empty() ? "" : words.front();
    words.erase(words.begin());
    std::string rendered;
    // The length of the request decides the joining: .B and .I have two characters and get blanks
    // between their words, .BR or .RI have three and get none.
    for (const std::string& word : words)
      rendered += (request.size() <= 2 && !rendered.empty() ? " " : "") + word;
    // Takes the backslash out of each "\-" and leaves the minus, as the page renders it.
    for (size_t dash; (dash = rendered.find("\\-")) != std::string::npos;) rendered.erase(dash, 1);
    forms.back() += (forms.back().empty() ? "" : " ") + rendered;
  }
  return forms;
}

// The manual page shows the same command forms as --help.
TEST(Budgdata, ManualPageAndUsageShowTheSameForms) {
  // Two steps up from budgdata/check_test.cc is the root of the source tree. If __FILE__ is
  // relative, the path is resolved against the working directory, one more reason for the other
  // tests to restore it.
  const auto page =
      std::filesystem::path(__FILE__).parent_path().parent_path() / "docs/man/budgdata.1";
  std::vector<std::string> usage;
  std::istringstream help(budgdata({"--help"}).out);
  // "usage: " and the seven blanks are equally long, so both cuts leave a form that begins with
  // "budgdata". The comparison below also holds the order of the forms and each blank in them.
  for (std::string line; std::getline(help, line);) {
    if (line.starts_with("usage: "))
      usage.push_back(line.substr(7));
    else if (line.starts_with("       budgdata"))
      usage.push_back(line.substr(7));
  }
  EXPECT_EQ(synopsisOf(testing_support::readFile(page)), usage);
}

}  // namespace
}  // namespace tools
