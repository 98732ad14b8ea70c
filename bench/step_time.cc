// The cost of recording one budget step against the floor of the disk
// itself, the two run interleaved: in every round each step recorded by
// the suite (BUDGDATA and BUDGLOG.journal as one unit, through the redo
// record) is followed by the floor of the same essential work done bare:
// the step's journal text appended and synced, and the same BUDGDATA text
// saved crash-safely (write, fsync, rename, the directory's fsync). A
// round's ratio is its suite time over its floor time; printed are the
// minimum, median and maximum over the rounds.
//
// Usage: step_bench [ROUNDS] [STEPS_PER_ROUND]   (default 20 and 25)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/bare_step.h"
#include "budget_session/session_journal.h"
#include "budget_session/session_run.h"
#include "budget_session/step_recording.h"
#include "budget_session/step_test_fixture.h"
#include "core/data_file.h"
#include "core/program_stop.h"
#include "tests/support/test_support.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace budget_fixture;

[[noreturn]] void stop(const char* what) {
  std::fprintf(stderr, "step_bench: %s\n", what);
  std::exit(1);
}

double secondsOf(const std::function<void()>& work) {
  const auto start = Clock::now();
  work();
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 25;
  testing_support::ScriptedSuite s{budget::kBudgetProfile};
  s.suite.data = weeklyBudget();
  s.suite.session.sessionDate = "12-24-26";
  if (!core::writeDataFile(s.suite.dataDir, s.suite.data)) stop("the first save failed");
  try {
    budget::recordBudgetStep(s.suite, payday());  // the journal's opening
  } catch (const core::ProgramStop& failure) {
    stop(failure.message.c_str());
  }
  std::vector<double> ratios, program, floor;
  for (int r = 0; r < rounds; ++r) {
    double programTime = 0, floorTime = 0;
    for (int i = 0; i < count; ++i) {
      // A spending and its money put back, so that the envelopes stay put.
      const BudgetStep step = i % 2 == 0 ? stepOn(StepKind::Spending, kGroc, 12.34f)
                                         : stepOn(StepKind::Spending, kGroc, -12.34f);
      const std::string journalText =
          budget::journalTextOf({s.suite.data, step, "2026-12-24", budget::newStepId(), false});
      programTime += secondsOf([&] {
        try {
          budget::recordBudgetStep(s.suite, step);
        } catch (const core::ProgramStop& failure) {
          stop(failure.message.c_str());
        }
      });
      const std::string dataText = core::formatBudgetData(s.suite.data);
      floorTime += secondsOf([&] {
        if (!bench_floor::bareStep(s.dir.path(), journalText, dataText))
          stop("the floor's save failed");
      });
    }
    ratios.push_back(programTime / floorTime);
    program.push_back(programTime / count * 1e6);
    floor.push_back(floorTime / count * 1e6);
  }
  double load[3] = {0, 0, 0};
  ::getloadavg(load, 3);
  std::printf(
      "rounds: %d of %d steps each, the suite and its floor interleaved (load average "
      "%.2f, %.2f, %.2f)\n",
      rounds, count, load[0], load[1], load[2]);
  std::printf(
      "step / bare append+fsync and crash-safe save: median %.2fx (min %.2fx, max %.2fx); "
      "%.0f us against %.0f us (medians)\n",
      median(ratios), *std::min_element(ratios.begin(), ratios.end()),
      *std::max_element(ratios.begin(), ratios.end()), median(program), median(floor));
  return 0;
}
