// The Bank Statement page of the budget session against the length of the
// journal, and the recording of the lines it brings in.
//
// Opening the page: readStatementView, as the page does each time it opens
// a statement (the statement read, BANKRULES.txt, the bank ids of the whole
// journal, the session's step history from the journal for the bills
// already paid, the matching), on a 1,000-line CSV statement and its OFX
// 1.02 twin, in data directories of 1, 25 and 100 years of a 38-item
// household's weekly paydays (budget_session/lifetime_journal_test_support.h).
// Its floor is one `cat` of the statement and the journal, one process as
// the shell would start it, run interleaved with it: a round opens each
// statement on each journal in turn, each open followed (or, every other
// round, preceded) by its cat. Printed per statement and length: the open's
// and cat's times (min/median/max over the rounds), their ratio, and the
// medians of the two reads of the journal alone (its bank ids, the step
// history), measured in the same rounds.
//
// Recording an import: recordBudgetSteps of 10 and of 100 statement lines
// (spending and bill payments, each with its bank id and date) as one unit,
// against the floor of the same bytes written bare: the journal text the
// suite appended, appended and synced, and the BUDGDATA text it saved,
// saved crash-safely (bench/bare_step.h, the floor of step_bench).
//
// Usage: statement_page_bench [ROUNDS] [OPENS_PER_ROUND] [RECORDINGS_PER_ROUND]
//        (default 20, 3 and 5)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bank_statement/bank_ids.h"
#include "bank_statement/statement_rules.h"
#include "bench/bare_step.h"
#include "bench/round_timing.h"
#include "bench/statement_files.h"
#include "budget_session/bank_statement_screen.h"
#include "budget_session/lifetime_journal_test_support.h"
#include "budget_session/session_run.h"
#include "budget_session/step_history.h"
#include "budget_session/step_recording.h"
#include "console/console.h"
#include "console/scripted_backend.h"
#include "core/data_file.h"
#include "core/program_stop.h"
#include "tests/support/test_support.h"

namespace {

constexpr int kStatementLines = 1000;

[[noreturn]] void stop(const std::string& what) {
  std::fprintf(stderr, "statement_page_bench: %s\n", what.c_str());
  std::exit(1);
}

using bench_timing::millisecondsOf;
using bench_timing::Spread;
using bench_timing::spreadOf;

// A budget session on a data directory, without the terminal.
struct Session {
  console::ScriptedBackend keys;
  console::Console con{{}, &keys};
  core::Suite suite{con, budget::kBudgetProfile};

  explicit Session(const std::filesystem::path& dir) {
    suite.dataDir = dir;
    suite.session.sessionDate = "12-31-26";
    core::stopOnError(core::readBudgetData(dir, suite.data));
  }
};

// The household's rules for the statement's shops, as the page would have
// learnt them: each shop to its item, the payroll to the pay.
void writeRules(const std::filesystem::path& dir) {
  const char* targets[] = {"ELEC", "GROC", "GAS", "WATER", "MISC", "CAR 1", "DOCTOR", "BOOKS"};
  statement::Rules rules;
  for (size_t shop = 0; shop < std::size(targets); ++shop)
    statement::learnRule(rules, statement::RuleKind::Debit, bench_statement::kShops[shop],
                         targets[shop]);
  statement::learnRule(rules, statement::RuleKind::Credit,
                       bench_statement::kShops[bench_statement::kPayroll], "PAY");
  core::stopOnError(statement::writeRulesFile(dir, rules));
}

struct Statement {
  std::string name;
  std::filesystem::path file;
  std::uintmax_t bytes = 0;
};

struct Opening {
  int years = 0;
  std::uintmax_t journalBytes = 0;
  const Statement* statement = nullptr;
  Session* session = nullptr;
  std::vector<double> open, floor, ratio, bankIds, history;
};

// The page opened once; stops unless every line is offered with an item.
void openPage(const Opening& opening) {
  budget::StatementView view;
  const core::Suite& suite = opening.session->suite;
  if (core::Status status = budget::readStatementView(suite, opening.statement->file,
                                                      statement::DateOrder::Unknown, view);
      !status)
    stop(opening.statement->name + ": " + status.message);
  if (!view.read.readWhole() || view.read.lines.size() != kStatementLines || view.alreadyIn != 0)
    stop(opening.statement->name + ": not every line was offered");
  // Every shop has its rule: each line goes to an item or to the pay.
  for (const budget::LineChoice& choice : view.choices)
    if (choice.use == budget::LineUse::None)
      stop(opening.statement->name + ": a line was given no item");
}

void benchOpening(int rounds, int opens) {
  const testing_support::TempDir top;
  std::vector<Statement> statements;
  const std::vector<bench_statement::Generated> lines =
      bench_statement::generatedLines(kStatementLines);
  for (const auto& [name, bytes] :
       {std::pair{std::string("csv_1000.csv"), bench_statement::csvOf(lines)},
        std::pair{std::string("ofx_1000.ofx"), bench_statement::ofxOf(lines)}}) {
    Statement& made = statements.emplace_back();
    made.name = name;
    made.file = top.path() / name;
    std::ofstream(made.file, std::ios::binary) << bytes;
    made.bytes = bytes.size();
  }
  std::vector<std::unique_ptr<Session>> sessions;
  std::vector<Opening> openings;
  for (const int years : {1, 25, 100}) {
    const std::filesystem::path dir = top.path() / ("years" + std::to_string(years));
    std::filesystem::create_directory(dir);
    budget_fixture::writeLifetime(dir, years);
    writeRules(dir);
    sessions.push_back(std::make_unique<Session>(dir));
    for (const Statement& statement : statements) {
      Opening& opening = openings.emplace_back();
      opening.years = years;
      opening.journalBytes = std::filesystem::file_size(dir / core::kJournalFileName);
      opening.statement = &statement;
      opening.session = sessions.back().get();
    }
  }
  for (Opening& opening : openings) openPage(opening);  // warm, and checked once

  for (int round = 0; round < rounds; ++round) {
    for (Opening& opening : openings) {
      const std::filesystem::path dir = opening.session->suite.dataDir;
      const std::vector<std::filesystem::path> files{opening.statement->file,
                                                     dir / core::kJournalFileName};
      const bool openFirst = round % 2 == 0;
      double open = 0, floor = 0;
      for (int i = 0; i < opens; ++i) {
        if (openFirst) open += millisecondsOf([&] { openPage(opening); });
        floor += millisecondsOf([&] {
          if (!bench_statement::catOf(files)) stop("cat failed");
        });
        if (!openFirst) open += millisecondsOf([&] { openPage(opening); });
      }
      opening.open.push_back(open / opens);
      opening.floor.push_back(floor / opens);
      opening.ratio.push_back(open / floor);
      // The two reads of the journal that the open makes, each alone.
      opening.bankIds.push_back(millisecondsOf([&] {
        std::set<std::string> ids;
        core::stopOnError(statement::bankIdsInJournalFile(dir / core::kJournalFileName, ids));
      }));
      opening.history.push_back(
          millisecondsOf([&] { static_cast<void>(budget::stepHistoryIn(dir)); }));
    }
  }

  double load[3] = {0, 0, 0};
  ::getloadavg(load, 3);
  std::printf(
      "opening the Bank Statement page against the journal's length, %d rounds of %d opens, "
      "each interleaved with one cat of the statement and the journal (load average %.2f, "
      "%.2f, %.2f)\n",
      rounds, opens, load[0], load[1], load[2]);
  std::printf("%5s %10s  %-12s %7s | %-24s | %-22s | %-20s | %s\n", "years", "journal", "statement",
              "bytes", "open ms (min/median/max)", "cat ms (min/median/max)", "ratio (min..max)",
              "journal read alone: ids / history ms");
  for (const Opening& opening : openings) {
    const Spread open = spreadOf(opening.open), floor = spreadOf(opening.floor),
                 ratio = spreadOf(opening.ratio);
    std::printf(
        "%5d %10ju  %-12s %7ju | %7.2f %7.2f %7.2f  | %6.2f %6.2f %6.2f   | %6.2f "
        "(%.2f..%.2f) | %.2f / %.2f\n",
        opening.years, opening.journalBytes, opening.statement->name.c_str(),
        opening.statement->bytes, open.min, open.median, open.max, floor.min, floor.median,
        floor.max, ratio.median, ratio.min, ratio.max, spreadOf(opening.bankIds).median,
        spreadOf(opening.history).median);
  }
}

// count statement lines: spending from the three spending envelopes and
// payments of the bills, each with a bank id of its own.
std::vector<budget::BudgetStep> statementLines(const core::BudgetData& data, int count,
                                               long& bankNumber) {
  std::vector<budget::BudgetStep> steps;
  for (int k = 0; k < count; ++k) {
    budget::BudgetStep step;
    if (k % 2 == 0) {
      step.kind = budget::StepKind::Spending;
      step.item = 1 + k / 2 % 3;
      step.amount = 12.34f + static_cast<float>(k % 7);
    } else {
      step.kind = budget::StepKind::Payment;
      step.item = 4 + k / 2 % 35;
      step.amount = data.items[static_cast<size_t>(step.item)].payment;
      step.bill = step.amount;
    }
    char id[32], date[16];
    std::snprintf(id, sizeof id, "fitid:bench%08ld", ++bankNumber);
    std::snprintf(date, sizeof date, "2026-12-%02d", 1 + k % 28);
    step.bankId = id;
    step.date = date;
    steps.push_back(step);
  }
  return steps;
}

struct Recording {
  int lines = 0;
  std::vector<double> suite, floor, ratio;
  std::string journalText, dataText;  // what the last recording wrote
};

void benchRecording(int rounds, int recordings) {
  testing_support::ScriptedSuite s{budget::kBudgetProfile};
  const std::filesystem::path dir = s.suite.dataDir;
  budget_fixture::writeLifetime(dir, 1, 2026);
  core::stopOnError(core::readBudgetData(dir, s.suite.data));
  s.suite.session.sessionDate = "12-31-26";
  const std::filesystem::path journalPath = dir / core::kJournalFileName;
  long bankNumber = 0;
  std::vector<Recording> sizes;
  for (const int lines : {10, 100}) sizes.emplace_back().lines = lines;

  // One recording of the size with the bytes it wrote, for the floor to write the same.
  const auto record = [&](Recording& size) {
    const std::vector<budget::BudgetStep> steps =
        statementLines(s.suite.data, size.lines, bankNumber);
    const std::uintmax_t before = std::filesystem::file_size(journalPath);
    const double ms = millisecondsOf([&] {
      try {
        budget::recordBudgetSteps(s.suite, steps, [](budget::RecordingPoint) {});
      } catch (const core::ProgramStop& failure) {
        stop(failure.message);
      }
    });
    size.journalText = testing_support::readFile(journalPath).substr(before);
    size.dataText = testing_support::readFile(dir / core::kDataFileName);
    if (size.journalText.empty()) stop("nothing was recorded");
    return ms;
  };
  const auto bare = [&](const Recording& size) {
    return millisecondsOf([&] {
      if (!bench_floor::bareStep(dir, size.journalText, size.dataText))
        stop("the floor's save failed");
    });
  };
  for (Recording& size : sizes) static_cast<void>(record(size));  // warm, and the first bytes
  for (int round = 0; round < rounds; ++round) {
    for (Recording& size : sizes) {
      // Which goes first alternates; the floor that goes first writes the
      // bytes of the size's last recording, the same within a few bytes.
      const bool suiteFirst = round % 2 == 0;
      double suiteTime = 0, floorTime = 0;
      for (int i = 0; i < recordings; ++i) {
        if (suiteFirst) suiteTime += record(size);
        floorTime += bare(size);
        if (!suiteFirst) suiteTime += record(size);
      }
      size.suite.push_back(suiteTime / recordings);
      size.floor.push_back(floorTime / recordings);
      size.ratio.push_back(suiteTime / floorTime);
    }
  }

  double load[3] = {0, 0, 0};
  ::getloadavg(load, 3);
  std::printf(
      "recording statement lines as one unit, %d rounds of %d recordings, each interleaved "
      "with a bare append+fsync and crash-safe save of the same bytes (load average %.2f, "
      "%.2f, %.2f)\n",
      rounds, recordings, load[0], load[1], load[2]);
  for (const Recording& size : sizes) {
    const Spread suite = spreadOf(size.suite), floor = spreadOf(size.floor),
                 ratio = spreadOf(size.ratio);
    std::printf(
        "%3d lines (journal %zu bytes, BUDGDATA %zu bytes): record %.2f/%.2f/%.2f ms, bare "
        "%.2f/%.2f/%.2f ms, ratio %.2fx (min %.2fx, max %.2fx)\n",
        size.lines, size.journalText.size(), size.dataText.size(), suite.min, suite.median,
        suite.max, floor.min, floor.median, floor.max, ratio.median, ratio.min, ratio.max);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  const int opens = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
  const int recordings = argc > 3 ? std::max(1, std::atoi(argv[3])) : 5;
  benchOpening(rounds, opens);
  benchRecording(rounds, recordings);
  return 0;
}
