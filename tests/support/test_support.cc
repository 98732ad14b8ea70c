/*
 * Gives tests their surroundings and their view of the results. A ScriptedSuite ties a scripted
 * console to a Suite whose data directory is a TempDir, and its reading methods pass its screen to
 * the free functions that tests with their own console also call. The rest reads and writes whole
 * files and runs outside programs with their output captured.
 */
#include "tests/support/test_support.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/fresh_data_set.h"

extern char** environ;

namespace testing_support {

TempDir::TempDir() {
  // The process id keeps concurrent test processes apart and the counter the objects within one:
  // the first two directories of process 70 end in 70-0 and 70-1.
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("suite-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  // Process ids are reused, so a directory left under this name could bring old files into a test.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload reports a failed removal without throwing, which in a destructor would
  // end the program.
  std::filesystem::remove_all(path_, ignored);
}

// Members are built in declaration order: keys exists before con takes its address, and con before
// suite is given it.
ScriptedSuite::ScriptedSuite(const core::ProgramProfile& profile)
    : con{{}, &keys}, suite(con, profile) {
  suite.session.colours = core::defaultColourSettings();
  suite.dataDir = dir.path();
}

std::string rowOf(const console::Screen& screen, int rowNumber, int first, int last) {
  return console::rowText(screen, rowNumber, first, last);
}

std::string textAt(const console::Screen& screen, int rowNumber, int column, int length) {
  return console::rowText(screen, rowNumber, column, column + length - 1);
}

std::string trimmedRowOf(const console::Screen& screen, int rowNumber) {
  std::string line = rowOf(screen, rowNumber);
  // In an all-blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole line is
  // erased.
  line.erase(line.find_last_not_of(' ') + 1);
  return line;
}

const console::Cell& cellOf(const console::Screen& screen, int rowNumber, int column) {
  return console::cellAt(screen, rowNumber, column);
}

std::string dumpScreen(const console::Screen& screen) {
  std::string all;
  for (int r = 1; r <= console::kRows; ++r)
    all += (r < 10 ? " " : "") + std::to_string(r) + "|" + trimmedRowOf(screen, r) + "\n";
  return all;
}

std::string ScriptedSuite::row(int rowNumber, int first, int last) const {
  return rowOf(con.screen, rowNumber, first, last);
}

std::string ScriptedSuite::text(int rowNumber, int column, int length) const {
  return textAt(con.screen, rowNumber, column, length);
}

const console::Cell& ScriptedSuite::cell(int rowNumber, int column) const {
  return cellOf(con.screen, rowNumber, column);
}

std::string ScriptedSuite::dump() const { return dumpScreen(con.screen); }

// Binary mode keeps CR LF line ends as they are. A file that cannot be opened comes back as an
// empty string.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

void writeFile(const std::filesystem::path& path, std::string_view contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

bool isOnPath(std::string_view program) {
  const char* path = std::getenv("PATH");
  // getenv returns null when PATH is unset; the empty text then yields no directories and the
  // answer is false.
  std::istringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && ::access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
  return false;
}

RunResult runProgram(const std::vector<std::string>& argv) {
  RunResult result;
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> args;
  for (const std::string& word : argv) args.push_back(const_cast<char*>(word.c_str()));
  args.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeEnds[1]);
  char buffer[4096];
  // The pipe is emptied before waitpid: a child that had filled it would block in its write and
  // never exit.
  for (ssize_t n; (n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    result.output.append(buffer, static_cast<size_t>(n));
  ::close(pipeEnds[0]);
  // exitStatus keeps its -1 when the spawn fails or a signal ends the child.
  int status = 0;
  if (spawned == 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status))
    result.exitStatus = WEXITSTATUS(status);
  return result;
}

}  // namespace testing_support
