#pragma once
// `budgdata statement FILE [--json]`: a bank statement as the budget
// session's Bank Statement screen would offer it (each line with the item it
// would go to, the lines already in the journal marked), for scripts and
// checks. It writes nothing.

#include <ostream>
#include <string>
#include <vector>

namespace tools {

// args are the words after "statement". Exit status: 0 every line of the
// statement was read, 1 a line or the file was not (each named on err), 2 a
// wrong command line.
int runStatementCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
