// What stands under the name BUDGDATA or CLRVALUE need not be a file: a
// FIFO, a device or a huge file is refused at once, before the program
// blocks on it or reads it whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "core/colour_file.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;
using testing_support::writeFile;

// A file of the given size that takes no room on disk.
void makeSparseFile(const fs::path& path, off_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
}

// Each reader that opens the name: tallyset's and purserep's readers (the budget session's is theirs) and budgdata's.
const struct {
  const char* name;
  std::function<Status(const fs::path& dir)> read;
} kReaders[] = {
    {"BUDGDATA",
     [](const fs::path& dir) {
       BudgetData data;
       return readBudgetData(dir, data);
     }},
    {"BUDGDATA",
     [](const fs::path& dir) {
       std::string letter;
       return readProgramType(dir, letter);
     }},
    {"BUDGDATA",
     [](const fs::path& dir) {
       BudgetData data;
       return readBudgetDataFile(dir / "BUDGDATA", data);
     }},
    {"CLRVALUE",
     [](const fs::path& dir) {
       ColourSettings colours;
       return readColourSettings(dir, colours);
     }},
};

TEST(OddFiles, AreRefusedWithoutBlockingOrReadingThemWhole) {
  // A reader that blocks (a FIFO no one writes to) ends the test here.
  ::alarm(20);
  const struct {
    const char* what;
    std::function<void(const fs::path&)> make;
    const char* problem;
  } cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "not a regular file"},
      {"an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "not a regular file"},
      {"a directory", [](const fs::path& p) { fs::create_directory(p); }, "not a regular file"},
      {"a huge file", [](const fs::path& p) { makeSparseFile(p, (off_t{1} << 30) * 14); },
       "larger than 4 MiB, far more than any data set; not read"},
      {"a file just past the limit",
       [](const fs::path& p) { makeSparseFile(p, (off_t{4} << 20) + 1); },
       "larger than 4 MiB, far more than any data set; not read"},
  };
  for (const auto& reader : kReaders) {
    for (const auto& c : cases) {
      TempDir dir;
      c.make(dir / reader.name);
      const Status status = reader.read(dir.path());
      const std::string shownName =
          status.message.starts_with("/") ? (dir / reader.name).string() : reader.name;
      EXPECT_EQ(status.message, shownName + ": " + c.problem) << reader.name << ", " << c.what;
    }
  }
  ::alarm(0);
}

// At the limit the file is read (and refused only for what it holds).
TEST(OddFiles, AFileAtTheLimitIsStillRead) {
  TempDir dir;
  std::string text = formatBudgetData(freshDataSet("M"));
  text.resize(size_t{4} << 20, ' ');  // what follows the layout is ignored
  writeFile(dir / "BUDGDATA", text);
  BudgetData data;
  EXPECT_TRUE(readBudgetData(dir.path(), data).ok);
}

}  // namespace
}  // namespace core
