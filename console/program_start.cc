/*
 * Finds a program beside the running executable and replaces the process with it. Each lookup
 * starts from the /proc/self/exe link, so neither PATH nor the current directory plays a part. An
 * empty path stands for a refusal, which execSibling turns into an exception.
 */
#include "console/program_start.h"

#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace console {

std::filesystem::path ownExecutableDirectory() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return executable.parent_path();
}

std::filesystem::path siblingPath(std::string_view name) {
  // Joining an absolute name such as /bin/sh to a path would discard the directory, and a zero
  // byte would end the name early at c_str().
  if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
      name.find('\0') != std::string_view::npos)
    return {};
  const std::filesystem::path directory = ownExecutableDirectory();
  if (directory.empty()) return {};
  return directory / name;
}

bool siblingIsRunnable(std::string_view name) {
  const std::filesystem::path path = siblingPath(name);
  if (path.empty()) return false;
  struct stat info {};
  if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  return access(path.c_str(), X_OK) == 0;
}

void execSibling(std::string_view name, const std::vector<std::string>& arguments) {
  if (!siblingIsRunnable(name)) throw ProgramStartFailed{"File not found"};
  const std::filesystem::path path = siblingPath(name);
  std::vector<std::string> words{std::string(name)};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of words, so words must not change from here on.
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  execv(path.c_str(), argv.data());
  throw ProgramStartFailed{"File not found"};
}

}  // namespace console
