#pragma once
// keelstep: creates BUDGDATA and CLRVALUE for a new budget.

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace tools {

// `keelstep [-C DIR] [--cycle W|B|S|M] [--backup N] [--force]` in dir (in
// DIR taken from dir when -C gives one), or `keelstep --help | --version`;
// args are the words after the program name. Without --cycle the cycle is
// asked on in/out.
// Returns the exit status: 0 both files written; 1 BUDGDATA exists and
// --force was not given, no cycle was answered, the directory is missing or
// a file could not be written; 2 a wrong command line.
int runKeelstep(const std::vector<std::string>& args, const std::filesystem::path& dir,
                std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace tools
