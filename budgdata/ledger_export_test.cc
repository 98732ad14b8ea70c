#include "budgdata/ledger_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/budget_figures.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace {

void setItem(core::BudgetData& data, int i, std::string code, std::string frequency, float figure) {
  auto& item = data.items[static_cast<size_t>(i)];
  item.itemCode = std::move(code);
  item.frequency = std::move(frequency);
  item.budgetFigure = figure;
}

// A small budget of the given cycle: two items, two income sources.
core::BudgetData smallBudget(std::string_view cycle) {
  core::BudgetData data = core::freshDataSet(cycle);
  data.itemCount = 2;
  setItem(data, 1, "RENT", "M", 100.01f);
  setItem(data, 2, "MISC", "I", 50);
  data.incomes[1] = {"JOB", 0, 0, 500};
  data.incomes[2] = {"side", 0, 0, 25.01f};
  return data;
}

// Codes that are awkward in account names, two items with the same code,
// a blank item, a zero figure, and the three amount forms of the data file.
core::BudgetData awkwardBudget() {
  core::BudgetData data = core::freshDataSet("W");
  data.itemCount = 9;
  setItem(data, 1, "CAR 1", "M", 25.01f);
  setItem(data, 2, "A;B", "Q", .16f);
  setItem(data, 3, "BOAT", "M", 1.5e7f);
  setItem(data, 4, "GROC", "I", 40);
  setItem(data, 5, "GROC", "I", 12.5f);
  setItem(data, 6, "-----", "-", 0);
  setItem(data, 7, "ZERO", "M", 0);
  setItem(data, 8, "A  B", "A", 1);
  setItem(data, 9, " x:y ", "I", 2);
  data.incomes[1] = {"JOB", 0, 0, 500};
  data.incomes[2] = {"-----", 0, 0, 0};
  data.incomes[3] = {std::string("CAF\x82", 4), 0, 0, 25.01f};
  data.incomes[5] = {"JOB", 0, 0, 100};
  data.incomes[6] = {"NONE", 0, 0, 0};
  return data;
}

std::string rulesOf(const core::BudgetData& data) {
  std::ostringstream out;
  EXPECT_TRUE(tools::writeLedgerRules(data, out));
  return out.str();
}

TEST(LedgerAccountNames, CodesBecomeSafeComponents) {
  const struct {
    std::string code, component;
  } cases[] = {
      {"GAS", "GAS"},     {"CAR 1", "CAR 1"}, {"A  B", "A_20_20B"}, {" GAS", "_20GAS"},
      {"GAS ", "GAS_20"}, {"A;B", "A_3BB"},   {"x:y", "x_3Ay"},     {"a_b", "a_5Fb"},
      {"(R)", "_28R_29"}, {"*IT", "_2AIT"},   {"\x82t", "_82t"},    {std::string("\x1B", 1), "_1B"},
      {"A\tB", "A_09B"},  {"", ""},           {"v-1.2", "v-1.2"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::accountComponentOf(c.code), c.component) << c.code;
}

TEST(LedgerAccountNames, SameOrEmptyCodeGetsTheRowNumber) {
  std::set<std::string> used;
  EXPECT_EQ(core::uniqueAccountName("expenses:budget:", "GROC", 4, used), "expenses:budget:GROC");
  EXPECT_EQ(core::uniqueAccountName("expenses:budget:", "GROC", 5, used),
            "expenses:budget:GROC_n5");
  EXPECT_EQ(core::uniqueAccountName("expenses:budget:", "", 7, used), "expenses:budget:_n7");
  EXPECT_EQ(core::uniqueAccountName("income:", "GROC", 2, used), "income:GROC");
}

TEST(LedgerAccountNames, ItemsHaveTheSameNamesUnderEveryPrefix) {
  core::BudgetData data = awkwardBudget();
  data.items[4].budgetFigure = 0;  // a figure of 0 still holds its name
  const core::ItemAccountNames expenses = core::itemAccountNames(data, "expenses:");
  const core::ItemAccountNames envelopes =
      core::itemAccountNames(data, "assets:checking:envelope:");
  EXPECT_EQ(expenses[1], "expenses:CAR 1");
  EXPECT_EQ(expenses[4], "expenses:GROC");
  EXPECT_EQ(expenses[5], "expenses:GROC_n5");
  EXPECT_EQ(envelopes[5], "assets:checking:envelope:GROC_n5");
  EXPECT_EQ(expenses[6], "expenses:-----_n6");
  EXPECT_EQ(expenses[9], "expenses:_20x_3Ay_20");
  EXPECT_EQ(expenses[38], "expenses:-----_n38");
  const std::string rules = rulesOf(data);
  EXPECT_EQ(rules.find("expenses:GROC "), std::string::npos) << rules;
  EXPECT_NE(rules.find("expenses:GROC_n5  "), std::string::npos) << rules;
}

TEST(LedgerAmounts, FileFormBecomesAPlainDecimalWithTheSameDigits) {
  const struct {
    std::string_view amountText, decimal;
  } cases[] = {
      {"0", "0"},
      {"25.01", "25.01"},
      {".16", "0.16"},
      {"-.5", "-0.5"},
      {"100", "100"},
      {"1.5E+07", "15000000"},
      {"-1.234567E+09", "-1234567000"},
      {"2.5E-03", "0.0025"},
      {"1E-05", "0.00001"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tools::plainDecimalOf(c.amountText), c.decimal) << c.amountText;
}

TEST(LedgerRules, WeeklyBudgetIsOneWeeklyRule) {
  EXPECT_EQ(rulesOf(smallBudget("W")),
            "; Budget rules of a weekly budget: budget figures and income per budget period,\n"
            "; the free amount (income minus expenses) on equity:unbudgeted.\n"
            "\n"
            "commodity $1000.00\n"
            "account expenses:RENT\n"
            "account expenses:MISC\n"
            "account income:JOB\n"
            "account income:side\n"
            "account equity:unbudgeted\n"
            "\n"
            "~ weekly  budget\n"
            "    expenses:RENT      $100.01\n"
            "    expenses:MISC      $50\n"
            "    income:JOB         $-500\n"
            "    income:side        $-25.01\n"
            "    equity:unbudgeted\n");
}

TEST(LedgerRules, EachCycleHasItsPeriods) {
  EXPECT_NE(rulesOf(smallBudget("B")).find("\n~ biweekly  budget\n"), std::string::npos);
  EXPECT_NE(rulesOf(smallBudget("M")).find("\n~ monthly  budget\n"), std::string::npos);
  const std::string twiceMonthly = rulesOf(smallBudget("S"));
  EXPECT_NE(twiceMonthly.find("\n~ every 1st day of month  budget, first half of the month\n"
                              "    expenses:RENT      $100.01\n"),
            std::string::npos)
      << twiceMonthly;
  EXPECT_NE(twiceMonthly.find("\n\n~ every 16th day of month  budget, second half of the month\n"
                              "    expenses:RENT      $100.01\n"),
            std::string::npos)
      << twiceMonthly;
}

TEST(LedgerRules, LetterWithoutBudgetPeriodWritesNothing) {
  for (const std::string_view letter : {"w", "m", "X", ""}) {
    std::ostringstream out;
    EXPECT_FALSE(tools::writeLedgerRules(smallBudget(letter), out)) << letter;
    EXPECT_EQ(out.str(), "") << letter;
  }
}

TEST(LedgerRules, NoFiguresGiveNoRule) {
  EXPECT_EQ(rulesOf(core::freshDataSet("M")),
            "; Budget rules of a monthly budget: budget figures and income per budget period,\n"
            "; the free amount (income minus expenses) on equity:unbudgeted.\n"
            "; No item or income source has a figure.\n");
}

TEST(LedgerRules, FigureThatIsNoNumberWritesNothing) {
  core::BudgetData data = smallBudget("W");
  data.items[2].budgetFigure = std::numeric_limits<float>::infinity();
  std::ostringstream out;
  EXPECT_FALSE(tools::writeLedgerRules(data, out));
  EXPECT_EQ(out.str(), "");
}

// --- The rules as hledger reads them ---------------------------------------

using testing_support::runProgram;
using testing_support::RunResult;

// Fields of one CSV record of hledger's output (quoted fields, no line breaks inside).
std::vector<std::string> csvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    if (quoted && c == '"' && at + 1 < line.size() && line[at + 1] == '"') {
      fields.back() += '"';
      ++at;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.emplace_back();
    } else if (c != '\r') {
      fields.back() += c;
    }
  }
  return fields;
}

// A decimal in cents, for amounts of at most two decimals.
std::int64_t centsOf(std::string_view decimal) {
  return std::llround(std::stod(std::string(decimal)) * 100);
}

struct Forecast {
  std::vector<std::string> dates;  // one per generated transaction
  // Per transaction: account -> amount as hledger wrote it.
  std::vector<std::map<std::string, std::string>> postings;
};

// Writes the rules of data into a journal and has hledger generate the
// transactions of January and February 2026 from them.
Forecast forecastOf(const core::BudgetData& data, std::string& hledgerOutput) {
  testing_support::TempDir dir;
  const std::filesystem::path journal = dir / "budget.journal";
  testing_support::writeFile(journal, rulesOf(data));
  const RunResult run = runProgram({"hledger", "-f", journal.string(), "print", "--explicit",
                                    "--output-format=csv", "--forecast=2026-01-01..2026-03-01"});
  hledgerOutput = run.output;
  Forecast forecast;
  if (run.exitStatus != 0) return forecast;
  std::istringstream lines(run.output);
  std::string line;
  std::getline(lines, line);  // the header row
  std::string lastIndex;
  while (std::getline(lines, line)) {
    const std::vector<std::string> f = csvFields(line);
    if (f.size() < 9) continue;
    if (f[0] != lastIndex) {
      forecast.dates.push_back(f[1]);
      forecast.postings.emplace_back();
      lastIndex = f[0];
    }
    forecast.postings.back()[f[7]] = f[8];
  }
  return forecast;
}

TEST(LedgerRulesInHledger, EveryCycleGivesItsPeriodsWithTheBudgetFigures) {
  SKIP_WITHOUT_HLEDGER();
  const struct {
    std::string_view cycle;
    std::vector<std::string> dates;
  } cases[] = {
      {"W",
       {"2026-01-05", "2026-01-12", "2026-01-19", "2026-01-26", "2026-02-02", "2026-02-09",
        "2026-02-16", "2026-02-23"}},
      {"B", {"2026-01-12", "2026-01-26", "2026-02-09", "2026-02-23"}},
      {"S", {"2026-01-01", "2026-01-16", "2026-02-01", "2026-02-16"}},
      {"M", {"2026-01-01", "2026-02-01"}},
  };
  for (const auto& c : cases) {
    const core::BudgetData data = smallBudget(c.cycle);
    std::string output;
    const Forecast forecast = forecastOf(data, output);
    EXPECT_EQ(forecast.dates, c.dates) << c.cycle << "\n" << output;
    // The free amount hledger works out is the one the programs work out.
    const std::map<std::string, std::string> expected = {
        {"expenses:RENT", "100.01"},
        {"expenses:MISC", "50"},
        {"income:JOB", "-500"},
        {"income:side", "-25.01"},
        {"equity:unbudgeted", core::formatAmount(core::freeAmountOf(data))}};
    for (const auto& postings : forecast.postings) {
      ASSERT_EQ(postings.size(), expected.size()) << c.cycle << "\n" << output;
      for (const auto& [account, amount] : expected) {
        ASSERT_TRUE(postings.contains(account)) << account << "\n" << output;
        EXPECT_EQ(centsOf(postings.at(account)), centsOf(amount)) << c.cycle << " " << account;
      }
    }
  }
}

TEST(LedgerRulesInHledger, RulesPassTheStrictChecksWithTheTransactionsTheyForecast) {
  SKIP_WITHOUT_HLEDGER();
  for (const core::BudgetData& data : {smallBudget("W"), smallBudget("S"), awkwardBudget()}) {
    testing_support::TempDir dir;
    const std::filesystem::path journal = dir / "budget.journal";
    testing_support::writeFile(journal, rulesOf(data));
    const RunResult check = runProgram({"hledger", "-f", journal.string(), "check", "--strict",
                                        "--forecast=2026-01-01..2026-03-01"});
    EXPECT_EQ(check.exitStatus, 0) << data.programType << "\n" << check.output;
  }
}

TEST(LedgerRulesInHledger, AwkwardCodesStaySeparateAccountsAndTheRuleBalances) {
  SKIP_WITHOUT_HLEDGER();
  const core::BudgetData data = awkwardBudget();
  std::string output;
  const Forecast forecast = forecastOf(data, output);
  ASSERT_EQ(forecast.dates.size(), 8u) << output;
  const std::map<std::string, std::string> expected = {
      {"expenses:CAR 1", "25.01"},   {"expenses:A_3BB", "0.16"},   {"expenses:BOAT", "15000000"},
      {"expenses:GROC", "40"},       {"expenses:GROC_n5", "12.5"}, {"expenses:A_20_20B", "1"},
      {"expenses:_20x_3Ay_20", "2"}, {"income:JOB", "-500"},       {"income:CAF_82", "-25.01"},
      {"income:JOB_n5", "-100"},
  };
  const std::map<std::string, std::string>& postings = forecast.postings.front();
  std::int64_t cents = 0;
  for (const auto& [account, amount] : expected) {
    ASSERT_TRUE(postings.contains(account)) << account << "\n" << output;
    EXPECT_EQ(centsOf(postings.at(account)), centsOf(amount)) << account;
    cents += centsOf(amount);
  }
  EXPECT_EQ(postings.size(), expected.size() + 1) << output;
  ASSERT_TRUE(postings.contains("equity:unbudgeted")) << output;
  EXPECT_EQ(centsOf(postings.at("equity:unbudgeted")), -cents);
}

}  // namespace
