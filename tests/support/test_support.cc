#include "tests/support/test_support.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "core/fresh_data_set.h"

namespace testing_support {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("suite-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

ScriptedSuite::ScriptedSuite(core::ProgramKind kind) : con{{}, &keys}, suite(con, kind) {
  suite.session.colours = core::defaultColourSettings();
  suite.dataDir = dir.path();
}

std::string ScriptedSuite::row(int rowNumber, int first, int last) const {
  return console::rowText(con.screen, rowNumber, first, last);
}

std::string ScriptedSuite::text(int rowNumber, int column, int length) const {
  return console::rowText(con.screen, rowNumber, column, column + length - 1);
}

const console::Cell& ScriptedSuite::cell(int rowNumber, int column) const {
  return console::cellAt(con.screen, rowNumber, column);
}

std::string ScriptedSuite::dump() const {
  std::string all;
  for (int r = 1; r <= console::kRows; ++r) {
    std::string line = row(r);
    line.erase(line.find_last_not_of(' ') + 1);
    all += (r < 10 ? " " : "") + std::to_string(r) + "|" + line + "\n";
  }
  return all;
}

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

}  // namespace testing_support
