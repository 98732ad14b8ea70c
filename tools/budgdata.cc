/*
 * Looks up the first word in a table of subcommands and hands the remaining words and both streams
 * to the match, whose exit status is returned unchanged. Requested help goes to out with status 0;
 * a missing or unknown subcommand puts the usage on err with status 2.
 */
#include "tools/budgdata.h"

#include <string_view>

#include "tools/budgdata_check.h"
#include "tools/budgdata_export.h"
#include "tools/budgdata_show.h"

namespace tools {

namespace {

using Subcommand = int (*)(const std::vector<std::string>&, std::ostream&, std::ostream&);

struct SubcommandEntry {
  std::string_view name;
  Subcommand run;
};

// A new subcommand needs a row here and its line in kUsage.
constexpr SubcommandEntry kSubcommands[] = {
    {"check", runCheckCommand},
    {"show", runShowCommand},
    {"export", runExportCommand},
};

constexpr const char* kUsage =
    "usage: budgdata check [FILE]\n"
    "       budgdata show [FILE]\n"
    "       budgdata export --csv [--table items|income|reserves] | --json | --ledger [FILE]\n"
    "FILE is the data file to read (default ./BUDGDATA).\n";

}  // namespace

int runBudgdata(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
    out << kUsage;
    return 0;
  }
  if (!args.empty()) {
    for (const SubcommandEntry& entry : kSubcommands)
      if (args[0] == entry.name) return entry.run({args.begin() + 1, args.end()}, out, err);
    err << "budgdata: unknown subcommand " << args[0] << "\n";
  }
  err << kUsage;
  return 2;
}

}  // namespace tools
