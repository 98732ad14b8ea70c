#pragma once
// Starting a sibling program of the suite in place of the running one. The
// sibling is looked up only in the directory of the running program's own
// executable: never on PATH and never in the current directory, so that a
// file planted where the data lives cannot be started.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace console {

// Thrown when the sibling cannot be started; message is the system's text
// ("File not found").
struct ProgramStartFailed {
  std::string message;
};

// The directory of the running program's executable (from /proc/self/exe);
// empty when it cannot be found.
std::filesystem::path ownExecutableDirectory();

// The sibling executable `name` beside the running program; empty when the
// name is not a plain file name.
std::filesystem::path siblingPath(std::string_view name);

// True when the sibling exists as a regular file this user may execute.
bool siblingIsRunnable(std::string_view name);

// Replaces the running program with the sibling, argv {name, arguments...},
// the environment and the open file descriptors that are not close-on-exec
// unchanged. Returns only by throwing ProgramStartFailed.
[[noreturn]] void execSibling(std::string_view name, const std::vector<std::string>& arguments);

}  // namespace console
