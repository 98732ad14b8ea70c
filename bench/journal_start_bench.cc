// The start of the budget session against the length of its journal: 0, 1,
// 10, 25 and 100 years of a 38-item household's weekly paydays, written in
// the form the session writes them. A start here is a process doing what
// `budget` does with its files before its menu: an interrupted step looked
// for, BUDGDATA read, the journal read through and reconciled with it (they
// agree, so nothing is appended and every round does the same work), its
// cents taken back. Its
// floor is `cat` of the same journal into /dev/null, run interleaved with
// it: a round runs each length's start and cat in turn, and gives each
// length its ratio, start over cat. Printed per length: the start's and
// cat's times (min/median/max over the rounds), the ratio (median, min..max)
// and the peak resident memory of the last round's start and cat.
//
// Usage: journal_start_bench [ROUNDS]   (default 20)
//        journal_start_bench --start DIR   (one start, as the benchmark runs it)
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "budget_session/journal_cents.h"
#include "budget_session/journal_reconcile.h"
#include "budget_session/lifetime_journal_test_support.h"
#include "budget_session/session_run.h"
#include "budget_session/step_recording.h"
#include "console/console.h"
#include "console/scripted_backend.h"
#include "core/data_file.h"
#include "tests/support/test_support.h"

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void stop(const std::string& what) {
  std::fprintf(stderr, "journal_start_bench: %s\n", what.c_str());
  std::exit(1);
}

// What the session's start does with its files, without the terminal.
int startOn(const std::filesystem::path& dir) {
  console::ScriptedBackend keys;
  console::Console con{{}, &keys};
  core::Suite suite(con, budget::kBudgetProfile);
  suite.dataDir = dir;
  suite.session.sessionDate = "01-06-60";
  static_cast<void>(budget::recoverInterruptedStep(dir));
  core::stopOnError(core::readBudgetData(dir, suite.data));
  const budget::ReconcileResult result = budget::reconcileJournal(suite);
  budget::takeCentsFromJournal(suite.data, result.journal);
  if (result.outcome != budget::Reconciliation::Agreed &&
      result.outcome != budget::Reconciliation::NoJournal) {
    std::fprintf(stderr, "the journal does not agree: %s\n", result.message.c_str());
    return 2;
  }
  return 0;
}

struct Run {
  double milliseconds = 0;
  long peakKilobytes = 0;
};

// Runs argv as a child with its output to /dev/null; its time from fork to
// its end, and its peak resident memory.
Run timed(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) stop("fork failed");
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    stop(argv[0] + " " + argv.back() + " failed");
  const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return {elapsed, usage.ru_maxrss};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Length {
  int years = 0;
  std::filesystem::path dir, journal;
  std::uintmax_t bytes = 0;
  std::vector<double> start, floor, ratio;
  Run lastStart, lastFloor;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--start") return startOn(argv[2]);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  testing_support::TempDir top;
  std::vector<Length> lengths;
  for (const int years : {0, 1, 10, 25, 100}) {
    Length& length = lengths.emplace_back();
    length.years = years;
    length.dir = top / ("years" + std::to_string(years));
    std::filesystem::create_directory(length.dir);
    budget_fixture::writeLifetime(length.dir, years);
    length.journal = length.dir / "BUDGLOG.journal";
    // No journal yet: cat reads an empty file.
    if (years == 0) testing_support::writeFile(length.dir / "EMPTY", "");
    length.bytes = years == 0 ? 0 : std::filesystem::file_size(length.journal);
  }
  for (int round = 0; round < rounds; ++round) {
    for (Length& length : lengths) {
      const std::string catFile =
          (length.years == 0 ? length.dir / "EMPTY" : length.journal).string();
      const bool startFirst = round % 2 == 0;
      Run start, floor;
      if (startFirst) start = timed({self, "--start", length.dir.string()});
      floor = timed({"cat", catFile});
      if (!startFirst) start = timed({self, "--start", length.dir.string()});
      length.start.push_back(start.milliseconds);
      length.floor.push_back(floor.milliseconds);
      length.ratio.push_back(start.milliseconds / floor.milliseconds);
      length.lastStart = start;
      length.lastFloor = floor;
    }
  }
  std::printf("start of the budget session against its journal, %d rounds interleaved with cat\n",
              rounds);
  std::printf("%5s %10s | %-26s | %-24s | %-22s | %s\n", "years", "bytes",
              "start ms (min/median/max)", "cat ms (min/median/max)", "ratio (min..max)",
              "peak RSS kB start / cat");
  for (const Length& length : lengths) {
    const auto [startMin, startMax] = std::minmax_element(length.start.begin(), length.start.end());
    const auto [floorMin, floorMax] = std::minmax_element(length.floor.begin(), length.floor.end());
    const auto [ratioMin, ratioMax] = std::minmax_element(length.ratio.begin(), length.ratio.end());
    std::printf(
        "%5d %10ju | %7.2f %7.2f %7.2f    | %6.2f %6.2f %6.2f    | %6.2f (%.2f..%.2f) | %ld / "
        "%ld\n",
        length.years, length.bytes, *startMin, median(length.start), *startMax, *floorMin,
        median(length.floor), *floorMax, median(length.ratio), *ratioMin, *ratioMax,
        length.lastStart.peakKilobytes, length.lastFloor.peakKilobytes);
  }
  return 0;
}
