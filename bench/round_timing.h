#pragma once
// The timing the statement benchmarks share: one piece of work timed in
// milliseconds, and the spread of a benchmark's rounds as it prints them.
// Header-only.
#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace bench_timing {

inline double millisecondsOf(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
      .count();
}

struct Spread {
  double min, median, max;
};

inline Spread spreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  const double median =
      values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
  return {values.front(), median, values.back()};
}

}  // namespace bench_timing
