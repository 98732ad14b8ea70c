/*
 * Counts how often the cold-start read opens the data file, and checks how the program stops when
 * that file is missing or ends too soon. The first test writes a data set, lets inotify record the
 * opens while the read runs, then compares the values read with those written. The second catches
 * the ProgramStop thrown by the failing read.
 */
#include "core/start_up.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <string>

#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "core/program_stop.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

using testing_support::ScriptedSuite;
using testing_support::writeFile;

// How often the files of a directory are opened while `action` runs.
template <class Action>
int opensOf(const std::filesystem::path& dir, std::string_view name, Action action) {
  // Non-blocking, so that the loop below can end: once the queue is empty, read returns -1 instead
  // of waiting for another event.
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(watch, 0);
  // Closes are watched too: identical events that follow each other unread
  // are merged into one, so two opens in a row would count once.
  EXPECT_GE(inotify_add_watch(watch, dir.c_str(), IN_OPEN | IN_CLOSE_NOWRITE), 0);
  action();
  int opens = 0;
  alignas(inotify_event) std::array<char, 4096> buffer{};
  for (;;) {
    const ssize_t got = read(watch, buffer.data(), buffer.size());
    if (got <= 0) break;
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
      // The watch covers the whole directory, so other files opened there are reported too; an
      // event for the directory itself carries no name and has len 0.
      if ((event->mask & IN_OPEN) != 0 && event->len > 0 && name == event->name) ++opens;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  }
  close(watch);
  return opens;
}

TEST(ColdStartRead, TablesAndValuesComeFromOneReadOfTheDataFile) {
  for (const char* cycle : {"W", "S", "M"}) {
    ScriptedSuite t;
    BudgetData written = freshDataSet(cycle);
    written.items[1].itemCode = "RENT";
    stopOnError(writeDataFile(t.dir.path(), written));
    const int opens =
        opensOf(t.dir.path(), kDataFileName, [&] { readDataSetForColdStart(t.suite); });
    EXPECT_EQ(opens, 1) << cycle;
    EXPECT_EQ(t.suite.data.programType, cycle);
    EXPECT_EQ(t.suite.data.shape.dueWeeks, written.shape.dueWeeks) << cycle;
    EXPECT_EQ(t.suite.data.items[1].itemCode, "RENT") << cycle;
    EXPECT_EQ(formatBudgetData(t.suite.data), formatBudgetData(written)) << cycle;
  }
}

TEST(ColdStartRead, AnUnreadableDataFileStopsWithItsMessage) {
  const struct {
    const char* contents;  // nullptr: no file at all
    const char* message;
  } cases[] = {
      {nullptr, "BUDGDATA: File not found"},
      {"", "BUDGDATA line 1: Input past end of file"},
      {"\"M\"\r\n", "BUDGDATA line 2: Input past end of file"},
  };
  for (const auto& c : cases) {
    ScriptedSuite t;
    if (c.contents != nullptr) writeFile(t.dir / "BUDGDATA", c.contents);
    try {
      readDataSetForColdStart(t.suite);
      // Reached when nothing was thrown; without it such a run would pass unchecked.
      ADD_FAILURE() << "the read must stop the program";
    } catch (const ProgramStop& stop) {
      EXPECT_EQ(stop.message, c.message);
      EXPECT_EQ(stop.exitStatus, 1);
    }
  }
}

}  // namespace
}  // namespace core
