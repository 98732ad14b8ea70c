// Statements brought in over and over, as the Bank Statement page brings
// them in: random lines (pay, bills, groceries, refunds, lines nothing
// knows), random choices (the suggestion kept, a line skipped, another item
// typed, none), each statement overlapping the one before. After every
// import the promises hold: checking moved by exactly the lines recorded,
// no envelope below 0, free money = checking - all envelopes, the journal
// agrees with BUDGDATA, it holds the bank id of every line recorded and of
// no other, and the same statement read again offers exactly the lines not
// recorded.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bank_statement/bank_ids.h"
#include "budget_session/bank_statement_screen.h"
#include "budget_session/money_steps.h"
#include "budget_session/session_journal.h"
#include "budget_session/session_test_fixture.h"
#include "budget_session/statement_choices.h"
#include "budget_session/step_recording.h"
#include "core/data_file.h"

namespace budget {
namespace {

using test_support::SessionFixture;

struct Case {
  std::mt19937 random;
  explicit Case(unsigned seed) : random(seed) {}
  std::int64_t between(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  }
  bool chance(int percent) { return between(1, 100) <= percent; }
};

struct BankLine {
  std::string date, description;
  std::int64_t cents = 0;
};

std::string dollarsText(std::int64_t cents) {
  const std::int64_t whole = cents < 0 ? -cents : cents;
  const std::string fraction = std::to_string(100 + whole % 100).substr(1);
  return (cents < 0 ? "-" : "") + std::to_string(whole / 100) + "." + fraction;
}

// A line a household's bank could show this January.
BankLine randomLine(Case& c, int number) {
  static const char* const kDebits[] = {"CITY ELECTRIC 4471", "FRESHMART #1123", "AUTO LOAN CO",
                                        "SHELL OIL, 4471",    "ODD SHOP",        "RENT HOLDINGS"};
  BankLine line;
  line.date = "2027-01-" + std::to_string(10 + number % 18);
  if (c.chance(25)) {
    line.description = c.chance(60) ? "ACME PAYROLL" : "STORE REFUND";
    line.cents = c.chance(50) ? 50000 : c.between(1, 90000);
  } else {
    line.description = kDebits[c.between(0, 5)];
    line.cents = c.chance(20) ? -30000 : -c.between(1, 60000);
  }
  line.description += " " + std::to_string(number);  // each line its own bank id
  return line;
}

std::string csvOf(const std::vector<BankLine>& lines) {
  std::string text = "Date,Description,Amount\n";
  for (const BankLine& line : lines)
    text += line.date + "," + line.description + "," + dollarsText(line.cents) + "\n";
  return text;
}

// What the household does with each line: the suggestion kept, a skip,
// an item typed by number or code, PAY for money in, or no item.
void chooseAtRandom(Case& c, const core::BudgetData& data, StatementView& view) {
  static const char* const kTyped[] = {"1", "2", "3", "4", "5", "GROC", "MISC", "PAY", "0"};
  for (size_t i = 0; i < view.choices.size(); ++i) {
    const std::int64_t pick = c.between(1, 100);
    if (pick <= 40) continue;
    if (pick <= 55) {
      view.choices[i].skipped = true;
      continue;
    }
    std::string why;
    if (const auto typed = choiceOfTyped(data, view.read.lines[i], kTyped[c.between(0, 8)], why))
      view.choices[i] = *typed;
  }
}

std::string journalOf(const SessionFixture& f) {
  std::ifstream in(f.dir / "BUDGLOG.journal");
  return {std::istreambuf_iterator<char>(in), {}};
}

std::int64_t centsOf(float amount) {
  return journalCentsOf(amount);
}

TEST(StatementImport, EveryImportKeepsTheMoneyAndTheBankIdsTrue) {
  int recordedLines = 0, refunds = 0, shortfalls = 0;
  for (unsigned seed = 1; seed <= 150; ++seed) {
    Case c(seed);
    SessionFixture f;
    std::vector<BankLine> lines;
    std::set<std::string> idsRecorded;
    for (int import = 0; import < 3; ++import) {
      const std::string where =
          "seed " + std::to_string(seed) + " import " + std::to_string(import);
      // Each statement keeps the last few lines of the one before.
      if (lines.size() > 3) lines.erase(lines.begin(), lines.end() - 3);
      const int count = static_cast<int>(c.between(1, 10));
      for (int n = 0; n < count; ++n) lines.push_back(randomLine(c, import * 100 + n));
      std::ofstream(f.dir / "statement.csv") << csvOf(lines);

      StatementView view;
      ASSERT_TRUE(readStatementView(f.run.suite, f.dir / "statement.csv",
                                    statement::DateOrder::Unknown, view)
                      .ok)
          << where;
      for (const statement::StatementLine& line : view.read.lines)
        ASSERT_FALSE(idsRecorded.contains(line.bankId)) << where << ": a line offered twice";
      chooseAtRandom(c, f.run.suite.data, view);

      const core::BudgetData before = f.run.suite.data;
      std::int64_t moved = 0;
      std::set<std::string> recordedNow;
      for (size_t i = 0; i < view.choices.size(); ++i) {
        if (!recordsStep(view.choices[i])) continue;
        const statement::StatementLine& line = view.read.lines[i];
        moved += line.cents;
        recordedNow.insert(line.bankId);
        if (view.choices[i].use == LineUse::Refund) ++refunds;
        if (line.cents < 0 &&
            centsOf(before.items[static_cast<size_t>(view.choices[i].item)].reserveHeld) <
                -line.cents)
          ++shortfalls;
      }
      const std::vector<BudgetStep> steps =
          statementSteps(f.run.suite, view.read.lines, view.choices);
      ASSERT_EQ(steps.size(), recordedNow.size()) << where;
      recordBudgetSteps(f.run.suite, steps, [](RecordingPoint) {});
      recordedLines += static_cast<int>(steps.size());
      idsRecorded.insert(recordedNow.begin(), recordedNow.end());

      const core::BudgetData saved = f.savedData();
      ASSERT_EQ(centsOf(saved.checkingBalance), centsOf(before.checkingBalance) + moved)
          << where << ": checking moved by other than the lines recorded";
      std::int64_t envelopes = 0;
      for (int item : itemsInUse(saved)) {
        const std::int64_t held = centsOf(saved.items[static_cast<size_t>(item)].reserveHeld);
        ASSERT_GE(held, 0) << where << " item " << item;
        envelopes += held;
      }
      ASSERT_EQ(centsOf(freeInCheckingOf(saved)), centsOf(saved.checkingBalance) - envelopes)
          << where;
      const std::string journal = journalOf(f);
      ASSERT_EQ(statement::bankIdsInJournal(journal), idsRecorded) << where;
      if (!idsRecorded.empty()) {  // the journal begins with the first step
        ASSERT_TRUE(journalAgreesWith(saved, journal).ok) << where << "\n" << journal;
        ASSERT_EQ(accountCentsOf(journal)[std::string(kFreeAccount)],
                  centsOf(freeInCheckingOf(saved)))
            << where;
      }

      // Read again: what was recorded is left out and counted, the rest offered.
      StatementView again;
      ASSERT_TRUE(readStatementView(f.run.suite, f.dir / "statement.csv",
                                    statement::DateOrder::Unknown, again)
                      .ok);
      ASSERT_EQ(again.read.lines.size(), view.read.lines.size() - recordedNow.size()) << where;
      ASSERT_EQ(again.alreadyIn, view.alreadyIn + static_cast<int>(recordedNow.size())) << where;
    }
  }
  // The sequences did meet what they are for.
  EXPECT_GT(recordedLines, 300);
  EXPECT_GT(refunds, 10);
  EXPECT_GT(shortfalls, 50);
}

}  // namespace
}  // namespace budget
