#include "core/data_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "core/colour_file.h"
#include "core/data_file.h"
#include "core/escaped_text.h"

namespace core {

Status enterDataDirectory(const std::string& dir) {
  if (::chdir(dir.c_str()) == 0) return Status::Ok();
  return Status::Error("the data directory " + escapeControlBytes(dir) + " cannot be used (" +
                       std::strerror(errno) + ")");
}

bool holdsDataSet(const std::filesystem::path& dir) {
  for (const std::string_view name : {kDataFileName, kColourFileName}) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(dir / name, error);
    // A file that cannot even be looked at (a directory without search
    // permission) is left to the reader, whose message names the cause.
    if (error && error != std::errc::no_such_file_or_directory) return true;
    if (std::filesystem::exists(status)) return true;
  }
  return false;
}

std::string noDataSetMessage(std::string_view program, const std::filesystem::path& dir) {
  return "no data set in " + shownDirectory(dir) +
         " (neither BUDGDATA nor CLRVALUE is there): create one with \"keelstep --cycle M\", or "
         "start " +
         std::string(program) + " in your data directory or with -C DIR";
}

}  // namespace core
