/*
 * Checks how codes become account names, how amounts and period expressions are spelled and what
 * text the budget rules have, then lets hledger itself read that text. Budgets built in memory by
 * smallBudget and awkwardBudget go through rulesOf, which returns the journal as a string. The
 * text tests compare that string or search it for pieces. The LedgerRulesInHledger tests write it
 * to a temporary directory and run hledger on it, and are skipped where hledger is missing. For
 * two of them forecastOf turns hledger's CSV output back into dates and postings.
 */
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

// Sets only the code, frequency and budget figure of row i and leaves itemCount to the caller.
// Rows count from 1 here, and it is this number that a name such as "GROC row 5" carries.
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
  // The figures leave 525.01 - 150.01 = 375.00 over. A float holds neither 100.01 nor 25.01
  // exactly, so the rules have to print the short decimal and not the stored binary value.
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
  // Rows 4 and 5 share a code: the first keeps the plain name, the second becomes "GROC row 5".
  setItem(data, 4, "GROC", "I", 40);
  setItem(data, 5, "GROC", "I", 12.5f);
  setItem(data, 6, "-----", "-", 0);
  setItem(data, 7, "ZERO", "M", 0);
  setItem(data, 8, "A  B", "A", 1);
  setItem(data, 9, " x:y ", "I", 2);
  data.incomes[1] = {"JOB", 0, 0, 500};
  data.incomes[2] = {"-----", 0, 0, 0};
  // Byte 0x82 is the PC character for e with an acute accent, so the account is expected as UTF-8
  // in hledger's output.
  data.incomes[3] = {std::string("CAF\x82", 4), 0, 0, 25.01f};
  // The second JOB stands in row 5 after an unset row 4, which shows that the suffix is the row
  // number and not a count of duplicates.
  data.incomes[5] = {"JOB", 0, 0, 100};
  data.incomes[6] = {"NONE", 0, 0, 0};
  return data;
}

// Passes no session date, so the rules carry the periods as hledger aligns them. A failed write is
// recorded as a test failure, but the text written so far is still returned.
std::string rulesOf(const core::BudgetData& data) {
  std::ostringstream out;
  EXPECT_TRUE(tools::writeLedgerRules(data, out));
  return out.str();
}

// An escape is '_' and the byte's two upper-case hex digits: ':' is 0x3A, so "x:y" becomes
// "x_3Ay". Of two blanks only the second is escaped, which is enough to part them. "A_3AB" already
// contains what looks like an escape, so its '_' (0x5F) is escaped, while the lower-case "A_3a"
// cannot be mistaken for one and stays.
TEST(LedgerAccountNames, CodesStayAsHledgerCanTakeThem) {
  const struct {
    std::string code, component;
  } cases[] = {
      {"GAS", "GAS"},
      {"CAR 1", "CAR 1"},
      {"A;B", "A;B"},
      {"(R)", "(R)"},
      {"*IT", "*IT"},
      {"a_b", "a_b"},
      {"v-1.2", "v-1.2"},
      {"\x82t", "\u00e9t"},  // the PC character as the screen shows it
      {"", ""},
      // What hledger cannot take: two blanks end the name, blanks at either
      // end are lost, ':' starts a subaccount, control bytes do not show.
      {"A  B", "A _20B"},
      {"TV  1", "TV _201"},
      {" GAS", "_20GAS"},
      {"GAS ", "GAS_20"},
      {"x:y", "x_3Ay"},
      {std::string("\x1B", 1), "_1B"},
      {"A\tB", "A_09B"},
      {"\xFF", "_FF"},
      // A '_' that would read as an escape is one itself.
      {"A_3AB", "A_5F3AB"},
      {"A_3a", "A_3a"},
  };
  for (const auto& c : cases) EXPECT_EQ(core::accountComponentOf(c.code), c.component) << c.code;
}

// The calls depend on their order, because each one adds its name to the shared set. "GROC" is
// free for row 4 and taken for row 5; the code "GROC row 5" then collides with the name made for
// row 5 and gets a suffix of its own.
TEST(LedgerAccountNames, SameOrEmptyCodeGetsTheRowNumber) {
  std::set<std::string> used;
  EXPECT_EQ(core::uniqueAccountName("expenses:", "GROC", 4, used), "expenses:GROC");
  EXPECT_EQ(core::uniqueAccountName("expenses:", "GROC", 5, used), "expenses:GROC row 5");
  EXPECT_EQ(core::uniqueAccountName("expenses:", "", 7, used), "expenses:row 7");
  // A code that reads like a name already made still gets a name of its own.
  EXPECT_EQ(core::uniqueAccountName("expenses:", "GROC row 5", 9, used),
            "expenses:GROC row 5 row 9");
  // The set holds whole names with their prefix, so a GROC among the expenses does not take the
  // name from the income side.
  EXPECT_EQ(core::uniqueAccountName("income:", "GROC", 2, used), "income:GROC");
}

// Names come from code and row alone, never from the figure or the prefix. Otherwise an item's
// expense account and its envelope could end up with different suffixes.
TEST(LedgerAccountNames, ItemsHaveTheSameNamesUnderEveryPrefix) {
  core::BudgetData data = awkwardBudget();
  data.items[4].budgetFigure = 0;  // a figure of 0 still holds its name
  const core::ItemAccountNames expenses = core::itemAccountNames(data, "expenses:");
  const core::ItemAccountNames envelopes =
      core::itemAccountNames(data, "assets:checking:envelope:");
  EXPECT_EQ(expenses[1], "expenses:CAR 1");
  EXPECT_EQ(expenses[4], "expenses:GROC");
  EXPECT_EQ(expenses[5], "expenses:GROC row 5");
  EXPECT_EQ(envelopes[5], "assets:checking:envelope:GROC row 5");
  EXPECT_EQ(expenses[6], "expenses:blank row 6");
  EXPECT_EQ(expenses[9], "expenses:_20x_3Ay_20");
  // Row 38 lies beyond the itemCount of 9 and still has a name, so the table can be indexed by
  // rows that are not in use.
  EXPECT_EQ(expenses[38], "expenses:blank row 38");
  const std::string rules = rulesOf(data);
  // The parenthesis right after GROC keeps this search from matching "(expenses:GROC row 5)". Row
  // 4 has no posting now, yet row 5 must not move up to the plain name.
  EXPECT_EQ(rules.find("(expenses:GROC) "), std::string::npos) << rules;
  EXPECT_NE(rules.find("(expenses:GROC row 5)  "), std::string::npos) << rules;
}

// The exponent only moves the decimal point through the text: "-1.234567E+09" has six digits after
// the point, so three zeros are added to give -1234567000, and "2.5E-03" gets zeros in front to
// give 0.0025. A bare leading point gains a 0, also behind a minus sign.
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

// Compares the whole text, so spacing counts too. hledger needs two blanks between the period and
// its description and between an account and its amount. The parentheses make each posting a
// virtual one that need not balance, and income is negative by hledger's sign convention.
TEST(LedgerRules, WeeklyBudgetIsOneWeeklyRule) {
  EXPECT_EQ(rulesOf(smallBudget("W")),
            "; Budget rules of a weekly budget: budget figures and income per budget period.\n"
            "; What is left over (income minus expenses) is the free amount.\n"
            "\n"
            "commodity $1000.00\n"
            "account expenses:RENT\n"
            "account expenses:MISC\n"
            "account income:JOB\n"
            "account income:side\n"
            "\n"
            "~ weekly  budget\n"
            "    (expenses:RENT)  $100.01\n"
            "    (expenses:MISC)  $50.00\n"
            "    (income:JOB)     $-500.00\n"
            "    (income:side)    $-25.01\n");
}

TEST(LedgerRules, EachCycleHasItsPeriods) {
  EXPECT_NE(rulesOf(smallBudget("B")).find("\n~ biweekly  budget\n"), std::string::npos);
  EXPECT_NE(rulesOf(smallBudget("M")).find("\n~ monthly  budget\n"), std::string::npos);
  // Both rules of a twice-monthly budget carry the full figure of $100.01, since it is an amount
  // per budget period and not per month.
  const std::string twiceMonthly = rulesOf(smallBudget("S"));
  EXPECT_NE(twiceMonthly.find("\n~ every 1st day of month  budget, first half of the month\n"
                              "    (expenses:RENT)  $100.01\n"),
            std::string::npos)
      << twiceMonthly;
  EXPECT_NE(twiceMonthly.find("\n\n~ every 16th day of month  budget, second half of the month\n"
                              "    (expenses:RENT)  $100.01\n"),
            std::string::npos)
      << twiceMonthly;
}

// The second day of a twice-monthly budget lies fifteen days from the session's, on whichever side
// stays within the month: 3 gives 18 and 11 gives 26, but 20 gives 5. The lower day comes first in
// the list. A text that is no date falls back to hledger's own alignment, as if none had been
// given.
TEST(LedgerRules, PeriodsStartOnTheFirstSession) {
  const struct {
    std::string_view cycle, firstSession;
    std::vector<std::string> periods;
  } cases[] = {
      {"W", "2027-01-05", {"every 7 days from 2027-01-05"}},
      {"B", "2027-01-08", {"every 14 days from 2027-01-08"}},
      {"M", "2027-01-31", {"every 31st day of month from 2027-01-31"}},
      {"M", "2027-02-22", {"every 22nd day of month from 2027-02-22"}},
      {"S",
       "2027-01-03",
       {"every 3rd day of month from 2027-01-03", "every 18th day of month from 2027-01-03"}},
      {"S",
       "2027-01-20",
       {"every 5th day of month from 2027-01-20", "every 20th day of month from 2027-01-20"}},
      {"S",
       "2027-01-11",
       {"every 11th day of month from 2027-01-11", "every 26th day of month from 2027-01-11"}},
      {"W", "no date", {"weekly"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tools::periodExpressionsOf(c.cycle, c.firstSession), c.periods) << c.firstSession;
  std::ostringstream out;
  ASSERT_TRUE(tools::writeLedgerRules(smallBudget("W"), out, "2027-01-05"));
  EXPECT_TRUE(out.str().starts_with(
      "; Budget rules of a weekly budget: budget figures and income per budget period,\n"
      "; from the first budget session on (2027-01-05), each period from a payday.\n"))
      << out.str();
  EXPECT_NE(out.str().find("\n~ every 7 days from 2027-01-05  budget\n"), std::string::npos);
}

// Interest is 10000 * .12 / 12 = 100.00, and with the escrow of 20 that makes $120.00 spent; the
// remaining 300 - 120 = $180.00 goes on the loan. The longer loan account also widens the amount
// column, hence the extra blanks after RENT.
TEST(LedgerRules, LoansBudgetTheirPrincipalOnTheLoan) {
  core::BudgetData data = smallBudget("M");
  data.timePaymentCount = 1;
  auto& loan = data.items[1];
  loan.payment = 300;
  loan.budgetFigure = 300;
  loan.balance = 10000;
  loan.interestRate = .12f;  // 100.00 a month at this balance
  loan.escrow = 20;
  EXPECT_NE(rulesOf(data).find("    (expenses:RENT)          $120.00\n"
                               "    (liabilities:loan:RENT)  $180.00\n"),
            std::string::npos)
      << rulesOf(data);
  loan.balance = 0;  // paid off: the whole figure is spent
  EXPECT_NE(rulesOf(data).find("    (expenses:RENT)  $300.00\n"), std::string::npos)
      << rulesOf(data);
}

// Cycle letters are case-sensitive, so "w" and "m" fail although "W" and "M" are cycles. The
// output has to stay empty, which means the letter is checked before the heading is written.
TEST(LedgerRules, LetterWithoutBudgetPeriodWritesNothing) {
  for (const std::string_view letter : {"w", "m", "X", ""}) {
    std::ostringstream out;
    EXPECT_FALSE(tools::writeLedgerRules(smallBudget(letter), out)) << letter;
    EXPECT_EQ(out.str(), "") << letter;
  }
}

// With no posting to make, the commodity and account directives and the rule itself are left out,
// and a third comment line says why.
TEST(LedgerRules, NoFiguresGiveNoRule) {
  EXPECT_EQ(rulesOf(core::freshDataSet("M")),
            "; Budget rules of a monthly budget: budget figures and income per budget period.\n"
            "; What is left over (income minus expenses) is the free amount.\n"
            "; No item or income source has a figure.\n");
}

// The bad figure is in row 2, behind a valid one in row 1. Empty output therefore shows that all
// figures are converted before anything is written, so no half-made set of rules is left behind.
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
  // Starts with one empty field, so that back() is valid from the first character on.
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t at = 0; at < line.size(); ++at) {
    const char c = line[at];
    // A doubled quote inside a quoted field stands for one quote, and must be tested before the
    // toggle below, which would take it for the end of the field: "a ""b""",c gives the fields a
    // "b" and c.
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
  // Rounds instead of truncating, because a product such as 25.01 * 100 may land just beside 2501
  // in binary. In cents "50" and "50.00" compare equal.
  return std::llround(std::stod(std::string(decimal)) * 100);
}

// The two vectors run in parallel: postings[n] belongs to the transaction dated dates[n].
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
  // The end of hledger's forecast span is exclusive, so 2026-03-01 itself gets no transaction.
  const RunResult run = runProgram({"hledger", "-f", journal.string(), "print", "--explicit",
                                    "--output-format=csv", "--forecast=2026-01-01..2026-03-01"});
  hledgerOutput = run.output;
  Forecast forecast;
  // A failed run gives an empty forecast. Its output has already been handed over, so the caller
  // can print hledger's message.
  if (run.exitStatus != 0) return forecast;
  std::istringstream lines(run.output);
  std::string line;
  std::getline(lines, line);  // the header row
  std::string lastIndex;
  while (std::getline(lines, line)) {
    const std::vector<std::string> f = csvFields(line);
    // Field 0 is the transaction's index, 1 its date, 7 the account and 8 the amount without its
    // commodity; shorter records are passed over so that these can be read.
    if (f.size() < 9) continue;
    // hledger writes one record per posting, and the postings of a transaction share its index. A
    // changed index opens a new transaction; lastIndex starts empty, so the first record does so
    // too.
    if (f[0] != lastIndex) {
      forecast.dates.push_back(f[1]);
      forecast.postings.emplace_back();
      lastIndex = f[0];
    }
    // Each goal is a posting in parentheses: "(expenses:RENT)".
    forecast.postings.back()[f[7].substr(1, f[7].size() - 2)] = f[8];
  }
  return forecast;
}

// No session date is given, so hledger aligns the periods: weeks start on Mondays, the first in
// the span being 2026-01-05, which makes eight before March.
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
    const std::map<std::string, std::string> expected = {{"expenses:RENT", "100.01"},
                                                         {"expenses:MISC", "50"},
                                                         {"income:JOB", "-500"},
                                                         {"income:side", "-25.01"}};
    for (const auto& postings : forecast.postings) {
      // The same size here and each expected account found below together rule out extra postings.
      ASSERT_EQ(postings.size(), expected.size()) << c.cycle << "\n" << output;
      // Expenses count down and the negative income counts up: -(10001 + 5000 - 50000 - 2501) =
      // 37500 cents, the 375.00 of freeAmountOf.
      std::int64_t left = 0;
      for (const auto& [account, amount] : expected) {
        ASSERT_TRUE(postings.contains(account)) << account << "\n" << output;
        EXPECT_EQ(centsOf(postings.at(account)), centsOf(amount)) << c.cycle << " " << account;
        left -= centsOf(postings.at(account));
      }
      // What the goals leave over is the free amount the programs work out.
      EXPECT_EQ(left, centsOf(core::formatAmount(core::freeAmountOf(data))));
    }
  }
}

// Strict checking rejects accounts and commodities that are not declared, so this proves the
// directives at the head of the rules complete. The forecast option brings in the generated
// transactions, so that their postings are checked as well.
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

TEST(LedgerRulesInHledger, AwkwardCodesStaySeparateAccounts) {
  SKIP_WITHOUT_HLEDGER();
  const core::BudgetData data = awkwardBudget();
  std::string output;
  const Forecast forecast = forecastOf(data, output);
  // The awkward budget is weekly, hence eight transactions; stopping here on any other number also
  // keeps front() below from reading an empty vector.
  ASSERT_EQ(forecast.dates.size(), 8u) << output;
  const std::map<std::string, std::string> expected = {
      {"expenses:CAR 1", "25.01"},     {"expenses:A;B", "0.16"},
      {"expenses:BOAT", "15000000"},   {"expenses:GROC", "40"},
      {"expenses:GROC row 5", "12.5"}, {"expenses:A _20B", "1"},
      {"expenses:_20x_3Ay_20", "2"},   {"income:JOB", "-500"},
      {"income:CAF\u00e9", "-25.01"},  {"income:JOB row 5", "-100"},
  };
  const std::map<std::string, std::string>& postings = forecast.postings.front();
  for (const auto& [account, amount] : expected) {
    ASSERT_TRUE(postings.contains(account)) << account << "\n" << output;
    EXPECT_EQ(centsOf(postings.at(account)), centsOf(amount)) << account;
  }
  // Ten postings in all: the blank rows and the zero figures of ZERO and NONE must not appear.
  EXPECT_EQ(postings.size(), expected.size()) << output;
}

}  // namespace
