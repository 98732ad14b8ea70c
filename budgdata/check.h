#pragma once
// `budgdata check [FILE]`: does the data file read whole for its cycle letter?

#include <ostream>
#include <string>
#include <vector>

namespace tools {

// args are the words after "check". Prints a one-line summary on out and
// returns 0 when the file (default ./BUDGDATA) reads whole; prints
// "budgdata: FILE line N: what is wrong" on err and returns 1 when it does not; 2 for a
// wrong command line.
int runCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
