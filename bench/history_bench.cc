// The History page against the length of the journal: 1, 10, 25 and 100
// years of a 38-item household's weekly paydays, written in the form the
// session writes them. The program is a process doing what `budget` does
// with its files before its menu (an interrupted step looked for, BUDGDATA
// read, the journal read through and reconciled with it) and then opening
// History: the journal read again as a stream into the months and the page
// drawn (core/journal_history.h, budget_session/history_screen.h). Its floor
// is the same start alone, run interleaved with it: each round runs each
// length's start and start-with-history in turn (which first alternates), and
// the history's time is their difference. Printed per length: the start's
// and the start-with-history's times and the history's (min/median/max over
// the rounds), the history drawn in the process alone (its median over the
// rounds, without the noise of two processes), and the peak resident memory
// of the last round's two processes. The page must be drawn within 50 ms for
// 25 years.
//
// Usage: history_bench [ROUNDS]   (default 20)
//        history_bench --start DIR | --history DIR   (one run, as the benchmark runs it)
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

#include "budget_session/history_screen.h"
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
constexpr double kHistoryTargetMs = 50;
constexpr int kTargetYears = 25;

[[noreturn]] void stop(const std::string& what) {
  std::fprintf(stderr, "history_bench: %s\n", what.c_str());
  std::exit(1);
}

// The session's start with its files, without the terminal; then, when
// asked, the History page opened. Prints the history's own milliseconds.
int runOn(const std::filesystem::path& dir, bool history) {
  console::ScriptedBackend keys;
  console::Console con{{}, &keys};
  budget::BudgetRun run(con);
  core::Suite& suite = run.suite;
  suite.dataDir = dir;
  suite.session.sessionDate = "12-28-84";
  static_cast<void>(budget::recoverInterruptedStep(dir));
  core::stopOnError(core::readBudgetData(dir, suite.data));
  const budget::ReconcileResult result = budget::reconcileJournal(suite);
  if (result.outcome != budget::Reconciliation::Agreed &&
      result.outcome != budget::Reconciliation::NoJournal) {
    std::fprintf(stderr, "the journal does not agree: %s\n", result.message.c_str());
    return 2;
  }
  if (!history) return 0;
  const Clock::time_point start = Clock::now();
  budget::HistoryView view;
  core::stopOnError(budget::readHistoryView(suite, view));
  if (!view.notice.empty()) stop(view.notice);
  budget::drawHistoryPage(run, view);
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::printf("%.3f\n", ms);
  return 0;
}

struct Run {
  double milliseconds = 0;
  double inProcess = 0;  // what the child printed
  long peakKilobytes = 0;
};

// Runs argv as a child with its output to a pipe; its time from fork to its
// end, the number it printed, and its peak resident memory.
Run timed(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) stop("pipe failed");
  const Clock::time_point start = Clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) stop("fork failed");
  if (pid == 0) {
    ::dup2(pipeEnds[1], STDOUT_FILENO);
    ::close(pipeEnds[0]);
    ::execvp(args[0], args.data());
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  std::string printed;
  char buffer[256];
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    printed.append(buffer, static_cast<size_t>(got));
  ::close(pipeEnds[0]);
  int status = 0;
  rusage usage{};
  if (::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    stop(argv[1] + " " + argv.back() + " failed");
  const double elapsed = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  return {elapsed, printed.empty() ? 0 : std::atof(printed.c_str()), usage.ru_maxrss};
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Length {
  int years = 0;
  std::filesystem::path dir;
  std::uintmax_t bytes = 0;
  std::vector<double> start, withHistory, history, inProcess;
  Run lastStart, lastHistory;
};

void printSpread(const std::vector<double>& values) {
  const auto [low, high] = std::minmax_element(values.begin(), values.end());
  std::printf(" %7.2f %7.2f %7.2f |", *low, median(values), *high);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--start") return runOn(argv[2], false);
  if (argc == 3 && std::string(argv[1]) == "--history") return runOn(argv[2], true);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const std::string self = std::filesystem::canonical("/proc/self/exe").string();
  testing_support::TempDir top;
  std::vector<Length> lengths;
  for (const int years : {1, 10, kTargetYears, 100}) {
    Length& length = lengths.emplace_back();
    length.years = years;
    length.dir = top / ("years" + std::to_string(years));
    std::filesystem::create_directory(length.dir);
    budget_fixture::writeLifetime(length.dir, years);
    length.bytes = std::filesystem::file_size(length.dir / "BUDGLOG.journal");
  }
  for (int round = 0; round < rounds; ++round) {
    for (Length& length : lengths) {
      const bool startFirst = round % 2 == 0;
      Run start, history;
      if (startFirst) start = timed({self, "--start", length.dir.string()});
      history = timed({self, "--history", length.dir.string()});
      if (!startFirst) start = timed({self, "--start", length.dir.string()});
      length.start.push_back(start.milliseconds);
      length.withHistory.push_back(history.milliseconds);
      length.history.push_back(history.milliseconds - start.milliseconds);
      length.inProcess.push_back(history.inProcess);
      length.lastStart = start;
      length.lastHistory = history;
    }
  }
  std::printf(
      "the History page against the journal's length, %d rounds interleaved with the "
      "start alone\n",
      rounds);
  std::printf("%5s %10s | %-25s | %-25s | %-25s | %-10s | %s\n", "years", "bytes",
              "start ms (min/med/max)", "start+history ms", "history ms (difference)", "in process",
              "peak RSS kB start / +history");
  bool withinTarget = true;
  for (const Length& length : lengths) {
    std::printf("%5d %10ju |", length.years, length.bytes);
    printSpread(length.start);
    printSpread(length.withHistory);
    printSpread(length.history);
    const double drawn = median(length.inProcess);
    std::printf(" %7.2f ms | %ld / %ld\n", drawn, length.lastStart.peakKilobytes,
                length.lastHistory.peakKilobytes);
    if (length.years == kTargetYears)
      withinTarget = median(length.history) <= kHistoryTargetMs && drawn <= kHistoryTargetMs;
  }
  std::printf("%d years drawn within %.0f ms: %s\n", kTargetYears, kHistoryTargetMs,
              withinTarget ? "yes" : "NO");
  return withinTarget ? 0 : 1;
}
