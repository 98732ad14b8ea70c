#pragma once
// budgdata: the subcommands that read a data file from outside the programs,
// and the one that writes it from the JSON of a data set.

#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// args are the words after the program name: a subcommand (check, show,
// export, import) and its own words, or --help or --version. in is what
// `import --json -` reads. Returns the subcommand's exit status: 0 for help
// and version, 2 for a missing or unknown subcommand or option, with one
// line on err.
int runBudgdata(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                std::ostream& err);

// The same with nothing to read on standard input.
int runBudgdata(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
