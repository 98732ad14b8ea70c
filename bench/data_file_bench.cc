// The data file's cost against the floor of the disk itself: reading and
// saving a full W file (1340 lines, every value set) through the suite's
// reader and crash-safe writer, against writing the same bytes in one write()
// call with fsync and rename. Prints the ratios at the end.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>

#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace {

core::BudgetData fullDataSet() {
  core::BudgetData data = core::freshDataSet("W", 4);
  for (int i = 1; i <= core::kItemSlots; ++i) {
    auto& item = data.items[static_cast<size_t>(i)];
    item.itemCode = "IT" + std::to_string(i);
    item.frequency = "M";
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

const testing_support::TempDir& benchDir() {
  static const testing_support::TempDir dir;
  return dir;
}

void writeDataFile(benchmark::State& state) {
  const core::BudgetData data = fullDataSet();
  for (auto _ : state)
    if (!core::writeDataFile(benchDir().path(), data)) state.SkipWithError("write failed");
}

void readDataFile(benchmark::State& state) {
  if (!core::writeDataFile(benchDir().path(), fullDataSet())) state.SkipWithError("write failed");
  core::BudgetData data;
  for (auto _ : state)
    if (!core::readBudgetData(benchDir().path(), data)) state.SkipWithError("read failed");
}

// The text alone, without the disk.
void formatOnly(benchmark::State& state) {
  const core::BudgetData data = fullDataSet();
  std::string text;
  for (auto _ : state) {
    if (!core::formatBudgetData(data, text, "BUDGDATA")) state.SkipWithError("format failed");
    benchmark::DoNotOptimize(text.data());
  }
}

void parseOnly(benchmark::State& state) {
  const std::string text = core::formatBudgetData(fullDataSet());
  core::BudgetData data;
  for (auto _ : state)
    if (!core::parseBudgetData(text, data, "BUDGDATA")) state.SkipWithError("parse failed");
}

// The least any crash-safe save of these bytes can cost.
void floorWriteFsyncRename(benchmark::State& state) {
  const std::string bytes = core::formatBudgetData(fullDataSet());
  const std::string temporary = (benchDir().path() / "FLOOR.tmp").string();
  const std::string target = (benchDir().path() / "FLOOR").string();
  for (auto _ : state) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0)
      state.SkipWithError("floor write failed");
  }
}

BENCHMARK(writeDataFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(readDataFile)->Unit(benchmark::kMicrosecond);
BENCHMARK(floorWriteFsyncRename)->Unit(benchmark::kMicrosecond);
BENCHMARK(formatOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(parseOnly)->Unit(benchmark::kMicrosecond);

// Keeps the real time per iteration of every benchmark for the ratios, the
// mean over its repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      // With --benchmark_report_aggregates_only only the means arrive; with
      // both, the mean of the runs and their mean is still their mean.
      const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
      if (!(run.run_type == Run::RT_Iteration || mean) || run.iterations == 0) continue;
      auto& [total, count] = times_[run.run_name.function_name];
      total += run.GetAdjustedRealTime();
      ++count;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> timePerIteration() const {
    std::map<std::string, double> means;
    for (const auto& [name, sum] : times_) means[name] = sum.first / sum.second;
    return means;
  }

 private:
  std::map<std::string, std::pair<double, int>> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto t = reporter.timePerIteration();
  if (t.count("floorWriteFsyncRename") && t.count("writeDataFile") && t.count("readDataFile")) {
    const double floor = t.at("floorWriteFsyncRename");
    std::printf("save / floor (one write + fsync + rename): %.2f\n", t.at("writeDataFile") / floor);
    std::printf("read / floor: %.2f\n", t.at("readDataFile") / floor);
  }
  benchmark::Shutdown();
  return 0;
}
