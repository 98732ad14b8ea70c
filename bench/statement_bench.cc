// A bank statement read and matched against the floor of reading its file
// at all: in every round each read of the statement through the library
// (the core's checks, libofx in its child process or libcsv, the bank ids,
// the lines the journal already holds left out, the matching by rules and
// due bills) is followed by one `cat` of the same file, started as a
// process as the shell would. Statements of 1,000 lines (a busy household's
// quarter) are held to 20 ms; 10,000 lines must still read whole.
// Printed per statement: the suite's time and cat's, min/median/max over
// the rounds, and their ratio.
//
// Usage: statement_bench [ROUNDS] [READS_PER_ROUND]   (default 20 and 5)
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "bank_statement/bank_ids.h"
#include "bank_statement/statement.h"
#include "bank_statement/statement_matching.h"
#include "bank_statement/statement_rules.h"
#include "bench/round_timing.h"
#include "bench/statement_files.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace {

using namespace bench_statement;

[[noreturn]] void stop(const std::string& what) {
  std::fprintf(stderr, "statement_bench: %s\n", what.c_str());
  std::exit(1);
}

core::BudgetData benchBudget() {
  core::BudgetData data = core::freshDataSet("M", 3);
  const char* codes[] = {"ELEC", "GROC", "GAS", "WATER", "MISC", "CAR", "MED", "BOOKS"};
  for (size_t i = 0; i < std::size(codes); ++i) {
    data.items[i + 1].itemCode = codes[i];
    data.items[i + 1].frequency = "M";
    data.items[i + 1].payment = 10.0f * static_cast<float>(i + 1);
  }
  data.itemCount = static_cast<std::int16_t>(std::size(codes));
  data.incomes[1] = {"JOB", 0, 0, 1500.0f};
  return data;
}

// Reads and matches; the number of lines offered.
size_t readAndMatch(const std::filesystem::path& file, const statement::MatchBudget& budget,
                    const statement::Rules& rules, const std::string& journal) {
  statement::Statement read;
  if (const core::Status status = statement::readStatementFile(file, {}, read); !status)
    stop(status.message);
  if (!read.readWhole()) stop(read.problems.front().message);
  statement::leaveOutLinesIn(read.lines, statement::bankIdsInJournal(journal));
  const statement::Matching matching = statement::matchStatement(read.lines, budget, rules);
  return matching.suggestions.size();
}

void catOf(const std::filesystem::path& file) {
  if (!bench_statement::catOf({file})) stop("cat failed");
}

using bench_timing::millisecondsOf;
using bench_timing::Spread;
using bench_timing::spreadOf;

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const int count = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const testing_support::TempDir dir;
  const core::BudgetData data = benchBudget();
  const statement::MatchBudget budget = statement::matchBudgetOf(
      data, [](int slot) { return slot % 2 == 0; },
      [](int slot) { return slot == 2 || slot == 3 || slot == 5; });
  statement::Rules rules;
  for (const char* shop : kShops)
    statement::learnRule(rules, statement::RuleKind::Debit, shop, "MISC");
  for (int n = 0; n < 30; ++n)
    statement::learnRule(rules, statement::RuleKind::Debit,
                         "SHOP NUMBER " + std::string(1, char('A' + n % 26)) + std::to_string(n),
                         "MISC");
  // A year of sessions already in the journal, none of them these lines.
  std::string journal;
  for (int n = 0; n < 1000; ++n)
    journal +=
        "2025-01-01 (x) payment MISC\n" + statement::bankIdTagLine("fitid:old" + std::to_string(n));

  struct Case {
    std::string name;
    std::string bytes;
    size_t lines;
    bool held;  // to the 20 ms
  };
  std::vector<Case> cases;
  for (const int n : {1000, 10000}) {
    const std::vector<Generated> lines = generatedLines(n);
    cases.push_back(
        {"csv_" + std::to_string(n) + ".csv", csvOf(lines), static_cast<size_t>(n), n == 1000});
    cases.push_back(
        {"ofx_" + std::to_string(n) + ".ofx", ofxOf(lines), static_cast<size_t>(n), n == 1000});
  }
  double load[3] = {0, 0, 0};
  ::getloadavg(load, 3);
  std::printf(
      "rounds: %d of %d each, read+match and cat interleaved (load average %.2f, %.2f, %.2f)\n",
      rounds, count, load[0], load[1], load[2]);
  int status = 0;
  for (const Case& c : cases) {
    const std::filesystem::path file = dir.path() / c.name;
    std::ofstream(file, std::ios::binary) << c.bytes;
    if (readAndMatch(file, budget, rules, journal) != c.lines)
      stop(c.name + ": not every line was read");
    std::vector<double> suite, floor, ratios;
    for (int r = 0; r < rounds; ++r) {
      double s = 0, f = 0;
      for (int i = 0; i < count; ++i) {
        s += millisecondsOf([&] { readAndMatch(file, budget, rules, journal); });
        f += millisecondsOf([&] { catOf(file); });
      }
      suite.push_back(s / count);
      floor.push_back(f / count);
      ratios.push_back(s / f);
    }
    const Spread a = spreadOf(suite), b = spreadOf(floor), q = spreadOf(ratios);
    const bool within = !c.held || a.median <= 20.0;
    if (!within) status = 1;
    std::printf(
        "%-15s %6zu lines %8zu bytes: read+match %.2f/%.2f/%.2f ms, cat %.2f/%.2f/%.2f ms, "
        "ratio %.1fx (min %.1fx, max %.1fx)%s\n",
        c.name.c_str(), c.lines, c.bytes.size(), a.min, a.median, a.max, b.min, b.median, b.max,
        q.median, q.min, q.max,
        c.held ? (within ? "  within 20 ms" : "  OVER 20 ms") : "  (read whole)");
  }
  return status;
}
