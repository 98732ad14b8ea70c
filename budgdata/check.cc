#include "budgdata/check.h"

#include "core/data_file.h"
#include "core/escaped_text.h"

namespace tools {

int runCheckCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() > 1 || (!args.empty() && args[0].starts_with("-") && args[0] != "-")) {
    err << "usage: budgdata check [FILE]   (default ./BUDGDATA)\n";
    return 2;
  }
  const std::string file = args.empty() ? std::string(core::kDataFileName) : args[0];
  core::BudgetData data;
  if (const core::Status status = core::readBudgetDataFile(file, data); !status) {
    err << "budgdata: " << status.message << "\n";
    return 1;
  }
  out << file << ": cycle \"" << core::escapeControlBytes(data.programType) << "\", itemCount "
      << data.itemCount << ", " << core::layoutLineCount(data.programType) << " lines\n";
  return 0;
}

}  // namespace tools
