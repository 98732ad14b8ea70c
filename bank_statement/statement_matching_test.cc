/*
 * Checks which bill, envelope or income source matchStatement picks for statement lines, mostly
 * read back through suggestionText. One fixed budget is built as core data and turned into a
 * MatchBudget by matchBudgetOf, so that step is exercised too. The tests join it with rules parsed
 * from text and with lines taken from the March fixture or made by hand. Item slots and rule line
 * numbers in the expected values follow from the order in which the budget and the rule texts are
 * written.
 */
#include "bank_statement/statement_matching.h"

#include <gtest/gtest.h>

#include "bank_statement/statement_fixtures_test_support.h"
#include "core/fresh_data_set.h"

namespace statement {
namespace {

// A monthly budget: three bills due this month, two spending envelopes, a
// bill that is not due, and the household's pay.
core::BudgetData householdBudget() {
  core::BudgetData data = core::freshDataSet("M", 3);
  const struct {
    const char* code;
    float payment;
  } items[] = {{"CAR", 289.00f},  {"ELEC", 84.20f}, {"WATER", 45.00f},
               {"GROC", 400.00f}, {"GAS", 150.00f}, {"INSUR", 45.00f}};
  // Slots start at 1, so CAR is 1, ELEC 2, WATER 3, GROC 4, GAS 5 and INSUR 6.
  // householdMatchBudget answers by these numbers: a change of order here needs the same change
  // there.
  for (size_t i = 0; i < std::size(items); ++i) {
    core::BudgetItem& item = data.items[i + 1];
    item.itemCode = items[i].code;
    item.frequency = "M";
    item.payment = items[i].payment;
  }
  data.itemCount = static_cast<std::int16_t>(std::size(items));
  data.incomes[1] = {"JOB", 0, 0, 1500.00f};
  data.incomes[2] = {"SIDE", 0, 0, 200.00f};
  return data;
}

MatchBudget householdMatchBudget() {
  return matchBudgetOf(
      householdBudget(), [](int slot) { return slot <= 3; },
      [](int slot) { return slot == 4 || slot == 5; });
}

// Only description and cents are filled in, so the suggestions expected for March rest on these
// two fields.
std::vector<StatementLine> marchLines() {
  std::vector<StatementLine> lines;
  for (const testing::ExpectedLine& expected : testing::kMarchLines) {
    StatementLine line;
    line.description = expected.description;
    line.cents = expected.cents;
    lines.push_back(line);
  }
  return lines;
}

TEST(StatementMatching, DueBillsByTheirAmountIncomeByItsFigureTheRestByRule) {
  const Rules rules = parseRules(
      "debit | FRESHMART | GROC\n"
      "debit | SHELL OIL | GAS\n"
      "debit | CITY ELECTRIC | WATER\n"  // a rule outweighs an amount
      "debit | CITY ELECTRIC CO | ELEC\n");
  const Matching matching = matchStatement(marchLines(), householdMatchBudget(), rules);
  const std::vector<std::string> expected = {
      "deposit from JOB (its income figure)",
      "WATER (payment, rule line 3)",
      "GROC (spending, rule line 1)",
      "-",  // WATER is taken by the rule
      "CAR (payment, due bill of that amount)",
      "deposit from JOB (its income figure)",
      "GAS (spending, rule line 2)",
      "-",  // the bank's fee: the user's to say
  };
  ASSERT_EQ(matching.suggestions.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(suggestionText(matching.suggestions[i]), expected[i]) << i;
  EXPECT_EQ(matching.suggestions[1].kind, SuggestionKind::Payment);
  EXPECT_EQ(matching.suggestions[1].item, 3);
  EXPECT_EQ(matching.suggestions[0].source, 1);
  EXPECT_TRUE(matching.ruleProblems.empty());
}

// The first line takes WATER. The others may neither take it again nor fall back to INSUR, which
// has the same amount but is not due.
TEST(StatementMatching, ADueBillIsSuggestedForOneLineAndANotDueOneForNone) {
  std::vector<StatementLine> lines(3);
  for (StatementLine& line : lines) line.cents = -4500;  // WATER is due, INSUR of 45.00 is not
  const Matching matching = matchStatement(lines, householdMatchBudget(), {});
  EXPECT_EQ(suggestionText(matching.suggestions[0]), "WATER (payment, due bill of that amount)");
  EXPECT_EQ(matching.suggestions[1].kind, SuggestionKind::None);
  EXPECT_EQ(matching.suggestions[2].kind, SuggestionKind::None);
}

TEST(StatementMatching, ARuleNamingWhatTheBudgetNoLongerHasIsReportedNotApplied) {
  const Rules rules = parseRules(
      "debit | CITY ELECTRIC | POWER\n"
      "credit | ACME | OLDJOB\n"
      "credit | ACME CORP | SIDE\n");
  std::vector<StatementLine> lines(2);
  lines[0] = {0, {}, "CITY ELECTRIC", -8420, 0, false, 0, ""};
  lines[1] = {0, {}, "ACME CORP PAYROLL", 150000, 0, false, 0, ""};
  // The first line loses its rule and falls back to the amount: 8420 cents is ELEC's 84.20. The
  // second line's 150000 cents is JOB's income figure, yet the valid rule for SIDE goes before it.
  const Matching matching = matchStatement(lines, householdMatchBudget(), rules);
  ASSERT_EQ(matching.ruleProblems.size(), 2u);
  EXPECT_EQ(matching.ruleProblems[0].message,
            "BANKRULES.txt line 1: the item POWER is not in the budget; the rule is not applied");
  EXPECT_EQ(matching.ruleProblems[1].message,
            "BANKRULES.txt line 2: the income source OLDJOB is not in the budget; the rule is not "
            "applied");
  EXPECT_EQ(suggestionText(matching.suggestions[0]), "ELEC (payment, due bill of that amount)");
  EXPECT_EQ(suggestionText(matching.suggestions[1]), "deposit from SIDE (rule line 3)");
}

}  // namespace
}  // namespace statement
