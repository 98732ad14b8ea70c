#pragma once
// budgdata: the subcommands that read a data file from outside the programs.

#include <ostream>
#include <string>
#include <vector>

namespace tools {

// args are the words after the program name: a subcommand (check, show,
// export) and its own words. Returns the subcommand's exit status, or 2 for
// a missing or unknown subcommand.
int runBudgdata(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
