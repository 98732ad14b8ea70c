/*
 * Reads a data file whole and reports its cycle, item count and line count, or the reason why it
 * cannot be read.
 */
#include "budgdata/check.h"

#include "core/command_line.h"
#include "core/data_file.h"
#include "core/escaped_text.h"

namespace tools {

int runCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // A file whose name begins with "-" comes after "--".
  core::SplitWords words = core::splitAtEndOfOptions(args);
  // Tested before the operands are joined on, so that "-odd" after "--" is not taken for an
  // option. A lone "-" passes as a file name.
  const bool option =
      !words.options.empty() && words.options[0].starts_with("-") && words.options[0] != "-";
  words.options.insert(words.options.end(), words.operands.begin(), words.operands.end());
  if (words.options.size() > 1 || option) {
    err << "usage: budgdata check [--] [FILE]   (default ./BUDGDATA)\n";
    return 2;
  }
  const std::string file =
      words.options.empty() ? std::string(core::kDataFileName) : words.options[0];
  core::BudgetData data;
  if (const core::Status status = core::readBudgetDataFile(file, data); !status) {
    err << "budgdata: " << status.message << "\n";
    return 1;
  }
  // The cycle letter comes from the file unchecked, so its control bytes are escaped before they
  // can reach a terminal.
  out << file << ": cycle \"" << core::escapeControlBytes(data.programType) << "\", itemCount "
      << data.itemCount << ", " << core::layoutLineCount(data.programType) << " lines\n";
  return 0;
}

}  // namespace tools
