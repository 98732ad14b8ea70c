#pragma once
// Test helpers: a scripted console, a fresh Suite, and temporary data directories.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "core/suite.h"
#include "tests/support/test_profiles.h"

namespace testing_support {

// A temporary directory that is removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Reading a screen back, for every test fixture that holds a console.
// The characters of a screen row, columns first..last.
std::string rowOf(const console::Screen& screen, int rowNumber, int first = 1, int last = console::kColumns);
// The text starting at (row, column) of the given length.
std::string textAt(const console::Screen& screen, int rowNumber, int column, int length);
// A row without its trailing blanks.
std::string trimmedRowOf(const console::Screen& screen, int rowNumber);
const console::Cell& cellOf(const console::Screen& screen, int rowNumber, int column);
// All 25 rows joined with line ends, trailing blanks removed (for failure messages).
std::string dumpScreen(const console::Screen& screen);

// A console with a scripted backend and a Suite of the given program profile
// that uses it, with the default colour settings and its data directory in a
// fresh temporary directory.
struct ScriptedSuite {
  explicit ScriptedSuite(const core::ProgramProfile& profile = kTallysetLike);

  console::ScriptedBackend keys;
  console::Console con;
  TempDir dir;
  core::Suite suite;

  // The characters of a screen row, columns first..last.
  std::string row(int rowNumber, int first = 1, int last = 80) const;
  // The text starting at (row, column) of the given length.
  std::string text(int rowNumber, int column, int length) const;
  const console::Cell& cell(int rowNumber, int column) const;
  // All 25 rows joined with line ends, trailing blanks removed (for failure messages).
  std::string dump() const;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, std::string_view contents);

// An outside program (hledger) for the tests that check files against it.
bool isOnPath(std::string_view program);

struct RunResult {
  int exitStatus = -1;
  std::string output;  // standard output and standard error together
};

// Runs a program found on PATH with fixed arguments, no shell in between.
RunResult runProgram(const std::vector<std::string>& argv);

}  // namespace testing_support

// The tests that read files with the real hledger skip where it is missing.
#define SKIP_WITHOUT_HLEDGER()                \
  if (!testing_support::isOnPath("hledger")) \
  GTEST_SKIP() << "hledger is not on PATH: the journal check needs it (Debian package hledger)"
