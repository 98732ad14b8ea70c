/*
 * Answers a request for help or the version first, before a directory is entered. Otherwise the
 * leading directory options are joined into one path and entered, and the next word is looked up
 * in a table whose function gets the remaining words and the caller's streams. That order matters,
 * because the subcommands resolve relative file names against the directory entered here. A wrong
 * command line gives 2, an unusable directory 1, and otherwise the subcommand's own status is
 * passed on.
 */
#include "budgdata/budgdata.h"

#include <algorithm>
#include <sstream>

#include "budgdata/check.h"
#include "budgdata/export.h"
#include "budgdata/history_command.h"
#include "budgdata/import.h"
#include "budgdata/show.h"
#include "budgdata/statement_command.h"
#include "core/command_line.h"
#include "core/data_directory.h"

namespace tools {

namespace {

using Subcommand = int (*)(const std::vector<std::string>&, std::istream&, std::ostream&,
                           std::ostream&);

// Fits a function that takes no input stream to the Subcommand signature. The function is a
// template argument, so each use yields a plain function whose address can stand in the constexpr
// table.
template <int (*run)(const std::vector<std::string>&, std::ostream&, std::ostream&)>
int readingNothing(const std::vector<std::string>& args, std::istream&, std::ostream& out,
                   std::ostream& err) {
  return run(args, out, err);
}

struct SubcommandEntry {
  std::string_view name;
  Subcommand run;
};

// A new subcommand needs a row here and its form in kUsage; nothing ties the two together.
constexpr SubcommandEntry kSubcommands[] = {
    {"check", readingNothing<runCheckCommand>},
    {"show", readingNothing<runShowCommand>},
    {"export", readingNothing<runExportCommand>},
    {"import", runImportCommand},
    {"statement", readingNothing<runStatementCommand>},
    {"history", readingNothing<runHistoryCommand>},
};

// A command form has to start with "usage: " or with seven blanks and "budgdata": the manual page
// test picks the forms out by these prefixes and compares them with the SYNOPSIS. The statement
// form is split over two literals but prints as one line.
constexpr std::string_view kUsage =
    "usage: budgdata [-C DIR] check [--] [FILE]\n"
    "       budgdata [-C DIR] show [--] [FILE]\n"
    "       budgdata [-C DIR] export --csv [--table items|income|reserves|scalars] [--] [FILE]\n"
    "       budgdata [-C DIR] export --json [--] [FILE]\n"
    "       budgdata [-C DIR] export --ledger [--] [FILE]\n"
    "       budgdata [-C DIR] import --json JSONFILE [--] [FILE]\n"
    "       budgdata [-C DIR] statement [--json] [--day-first|--month-first] [--data FILE] [--] "
    "STATEMENT\n"
    "       budgdata [-C DIR] history [--months N] [--csv|--json] [--] [FILE]\n"
    "       budgdata -h | --help | --version\n"
    "FILE is the data file (default ./BUDGDATA); JSONFILE - is standard input.\n"
    "  -C DIR, --directory DIR  work in DIR, the data directory: FILE and JSONFILE\n"
    "                           are then taken from there\n"
    "  --                       ends the options: a FILE whose name begins with a\n"
    "                           \"-\" comes after it\n"
    "  check   does FILE read whole? one line: cycle, item count, lines\n"
    "  show    the items in use, income, savings, reserves, income minus expenses\n"
    "  export  one table as CSV, the whole data set as JSON, or hledger rules\n"
    "  import  writes FILE from the JSON of a data set (as export --json writes\n"
    "          it), crash-safe like a save of the programs; refuses what FILE\n"
    "          cannot hold, naming the field, and leaves FILE as it was\n"
    "  statement  a bank statement (OFX, QFX, CSV) line by line with the item\n"
    "          each line would go to, by FILE's rules (BANKRULES.txt beside it);\n"
    "          lines already in BUDGLOG.journal marked; writes nothing\n";

bool holds(const std::vector<std::string>& args, std::string_view a, std::string_view b = {}) {
  return std::any_of(args.begin(), args.end(),
                     [&](const std::string& word) { return word == a || word == b; });
}

// Returns the status for a wrong command line, so that a caller can report and leave in one
// statement.
int refuse(std::ostream& err, const std::string& what) {
  err << "budgdata: " << what << " (see budgdata --help)\n";
  return 2;
}

}  // namespace

int runBudgdata(const std::vector<std::string>& allArgs, std::istream& in, std::ostream& out,
                std::ostream& err) {
  // Help is the version line, then the usage, as every program of the suite gives it.
  // A word after "--" is a file name, never a request for help.
  const std::vector<std::string> options = core::splitAtEndOfOptions(allArgs).options;
  // The bare word "help" counts only in first place, since further on it may be a file name. The
  // dashed forms count anywhere among the options, so "export --help" is answered here and does
  // not reach the export command.
  const bool help = holds(options, "--help", "-h") || (!allArgs.empty() && allArgs[0] == "help");
  if (help || holds(options, "--version")) {
    out << core::versionLine("budgdata") << '\n' << (help ? kUsage : "");
    return 0;
  }
  // -C DIR before the subcommand, as git has it: the run moves there.
  std::optional<std::string> directory;
  // After the loop, first is the index of the subcommand. The loop itself steps by one word, so
  // for "-C DIR" it relies on directoryOption to move first on to DIR.
  size_t first = 0;
  for (; first < allArgs.size(); ++first) {
    std::string problem;
    const auto named = core::directoryOption(allArgs, first, problem);
    if (!problem.empty()) return refuse(err, problem);
    if (!named) break;
    // A relative directory is taken from the one before it, an absolute one replaces it: "-C home
    // -C budget" gives home/budget, "-C home -C /srv" gives /srv.
    directory = directory && !named->starts_with('/') ? *directory + "/" + *named : *named;
  }
  // Entered once, after all directory options are joined. The change holds for the whole process
  // and is not undone here, so a caller that goes on running must restore its own directory.
  if (directory) {
    if (const core::Status status = core::enterDataDirectory(*directory); !status) {
      err << "budgdata: " << status.message << '\n';
      return 1;
    }
  }
  const std::vector<std::string> args(allArgs.begin() + static_cast<std::ptrdiff_t>(first),
                                      allArgs.end());
  if (args.empty()) return refuse(err, "a subcommand is needed: check, show, export or import");
  for (const SubcommandEntry& entry : kSubcommands)
    if (args[0] == entry.name) return entry.run({args.begin() + 1, args.end()}, in, out, err);
  // The leading dash only picks the wording; both cases end with status 2.
  return refuse(err,
                (args[0].starts_with('-') ? "unknown option " : "unknown subcommand ") + args[0]);
}

// With an empty stream in place of standard input, an import from "-" meets the end of input at
// once.
int runBudgdata(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::istringstream nothing;
  return runBudgdata(args, nothing, out, err);
}

}  // namespace tools
