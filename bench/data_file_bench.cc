// The data file's cost against the floor of the disk itself, the two run
// interleaved: in every round each save of a full W file (1340 lines, every
// value set) through the suite's crash-safe writer is followed by one save of
// the same bytes done bare (write, fsync, rename and the directory's fsync:
// the same essential work), and each read through the suite's reader by one
// bare read of the same file. A round's ratio is its suite time over its
// floor time; printed are the minimum, median and maximum over the rounds.
//
// For comparison it also prints the save against a floor that leaves out the
// directory's fsync (what a save that is not crash-safe would cost).
//
// Usage: data_file_bench [ROUNDS] [SAVES_PER_ROUND]   (default 20 and 25)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

core::BudgetData fullDataSet() {
  core::BudgetData data = core::freshDataSet("W", 4);
  for (int i = 1; i <= core::kItemSlots; ++i) {
    auto& item = data.items[static_cast<size_t>(i)];
    item.itemCode = "IT" + std::to_string(i);
    item.frequency.assign(1, 'M');  // not = "M": g++ 12 warns falsely (-Wrestrict) on that here
    item.payment = 123.45f * static_cast<float>(i);
    item.budgetFigure = 28.49f * static_cast<float>(i);
    item.interestRate = .1575f;
    item.balance = 12345.67f;
    item.arrears = -56.78f;
    item.dueMonthFlag[static_cast<size_t>(i % 12 + 1)] = 1;
  }
  for (int j = 1; j <= core::kIncomeSources; ++j)
    data.incomes[static_cast<size_t>(j)] = {"PAY" + std::to_string(j), 0, 0, 987.65f};
  return data;
}

[[noreturn]] void stop(const char* what) {
  std::fprintf(stderr, "data_file_bench: %s\n", what);
  std::exit(1);
}

// The least a crash-safe replacement of a file can do.
void bareSave(const std::filesystem::path& dir, const std::string& bytes, bool syncDirectory) {
  const std::filesystem::path temporary = dir / "FLOOR.tmp";
  const std::filesystem::path target = dir / "FLOOR";
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
      ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0)
    stop("the bare save failed");
  if (!syncDirectory) return;
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd < 0 || ::fsync(dirFd) != 0 || ::close(dirFd) != 0) stop("the directory sync failed");
}

void bareRead(const std::filesystem::path& path, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) stop("the bare read failed");
  out.clear();
  char buffer[65536];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<size_t>(got));
  ::close(fd);
}

double secondsOf(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Pair {
  double program = 0;
  double floor = 0;
};

// One round: count times the suite's step, each followed by its floor.
Pair round(int count, const std::function<void()>& program, const std::function<void()>& floor) {
  Pair total;
  for (int i = 0; i < count; ++i) {
    total.program += secondsOf(program);
    total.floor += secondsOf(floor);
  }
  return total;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

void printSpread(const char* label, const std::vector<Pair>& rounds, int count) {
  std::vector<double> ratios, program, floor;
  for (const Pair& r : rounds) {
    ratios.push_back(r.program / r.floor);
    program.push_back(r.program / count * 1e6);
    floor.push_back(r.floor / count * 1e6);
  }
  std::printf("%s: median %.2fx (min %.2fx, max %.2fx); %.0f us against %.0f us (medians)\n", label,
              median(ratios), *std::min_element(ratios.begin(), ratios.end()),
              *std::max_element(ratios.begin(), ratios.end()), median(program), median(floor));
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 25;
  const testing_support::TempDir dir;
  const core::BudgetData data = fullDataSet();
  const std::string bytes = core::formatBudgetData(data);
  if (!core::writeDataFile(dir.path(), data)) stop("the first save failed");

  const auto save = [&] {
    if (!core::writeDataFile(dir.path(), data)) stop("a save failed");
  };
  core::BudgetData readBack;
  const auto read = [&] {
    if (!core::readBudgetData(dir.path(), readBack)) stop("a read failed");
  };
  std::string bareBytes;
  std::vector<Pair> saves, savesNoDirSync, reads;
  for (int r = 0; r < rounds; ++r) {
    saves.push_back(round(count, save, [&] { bareSave(dir.path(), bytes, true); }));
    savesNoDirSync.push_back(round(count, save, [&] { bareSave(dir.path(), bytes, false); }));
    reads.push_back(round(count, read, [&] { bareRead(dir.path() / "BUDGDATA", bareBytes); }));
  }
  double load[3] = {0, 0, 0};
  ::getloadavg(load, 3);
  std::printf("rounds: %d of %d each, the suite and its floor interleaved; a W file of %zu bytes "
              "(load average %.2f, %.2f, %.2f)\n",
              rounds, count, bytes.size(), load[0], load[1], load[2]);
  printSpread("save / bare write+fsync+rename+directory fsync", saves, count);
  printSpread("save / bare write+fsync+rename (no directory fsync)", savesNoDirSync, count);
  printSpread("read / bare read of the same file", reads, count);
  return 0;
}
