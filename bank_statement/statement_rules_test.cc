/*
 * Covers the rules from text to file and back: parsing, matching, learning from a user's choice,
 * and writing. Most tests go through the public functions in the order the import would need them,
 * a rule being learnt first and then looked up with a later description. Expected texts are
 * compared whole where the spacing or the line numbers matter. Only the test that writes a file
 * needs a directory, and it uses a temporary one.
 */
#include "bank_statement/statement_rules.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace statement {
namespace {

TEST(StatementRules, EachLineOfTheFileIsARuleACommentOrANamedProblem) {
  const Rules rules = parseRules(
      "# our rules\n"
      "debit  | CITY ELECTRIC | ELEC\n"
      "\n"
      "Credit | ACME | CORP PAYROLL | JOB\n"
      "dates  | Date,Description,Amount | day-first\n"
      "CITY WATER -> WATER\n"
      "refund | STORE | MISC\n"
      "debit  | * | MISC\n"
      "debit  | GYM |\n"
      "dates  | Date;Text;Betrag | sideways\n");
  ASSERT_EQ(rules.rules.size(), 3u);
  EXPECT_EQ(rules.rules[0].pattern, "CITY ELECTRIC");
  EXPECT_EQ(rules.rules[0].target, "ELEC");
  EXPECT_EQ(rules.rules[0].line, 2);
  EXPECT_EQ(rules.rules[1].kind, RuleKind::Credit);
  EXPECT_EQ(rules.rules[1].pattern, "ACME | CORP PAYROLL");  // a '|' inside the pattern
  EXPECT_EQ(rules.rules[1].target, "JOB");
  EXPECT_EQ(rules.rules[2].kind, RuleKind::Dates);
  // The message shows REFUND although the file says refund, because the kind is normalised before
  // it is compared and reported.
  const std::vector<std::string> problems = {
      "BANKRULES.txt line 6: not a rule (debit | PATTERN | ITEM, credit | PATTERN | SOURCE); it "
      "is not applied",
      "BANKRULES.txt line 7: \"REFUND\" is not debit, credit or dates; it is not applied",
      "BANKRULES.txt line 8: its pattern would match every line; it is not applied",
      "BANKRULES.txt line 9: it names nothing after its last |; it is not applied",
      "BANKRULES.txt line 10: dates are day-first or month-first; it is not applied",
  };
  ASSERT_EQ(rules.problems.size(), problems.size());
  for (size_t i = 0; i < problems.size(); ++i) EXPECT_EQ(rules.problems[i].message, problems[i]);
}

TEST(StatementRules, APatternMatchesADescriptionThatHoldsIt) {
  struct Case {
    std::string_view pattern, description;
    bool matches;
  } cases[] = {
      {"CITY ELECTRIC", "CITY ELECTRIC AUTOPAY 0304", true},
      {"city electric", "City  Electric", true},
      {"ELECTRIC", "CITY ELECTRIC", true},
      {"CITY*AUTOPAY", "CITY ELECTRIC AUTOPAY", true},
      {"AUTOPAY*CITY", "CITY ELECTRIC AUTOPAY", false},
      {"CITY WATER", "CITY ELECTRIC", false},
      {"SHELL OIL", "SHELL OIL, 4471", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(patternMatches(c.pattern, c.description), c.matches)
        << c.pattern << " / " << c.description;
}

TEST(StatementRules, TheLearntPatternLeavesOutWhatChangesEveryMonth) {
  EXPECT_EQ(patternOf("CITY ELECTRIC AUTOPAY 0304"), "CITY ELECTRIC AUTOPAY");
  EXPECT_EQ(patternOf("SHELL OIL, 4471"), "SHELL OIL");
  EXPECT_EQ(patternOf("FreshMart Grocery #1123"), "FRESHMART GROCERY");
  EXPECT_EQ(patternOf("7-ELEVEN 2231"), "7-ELEVEN 2231");  // nothing before the first number
  // The bar becomes a star, which still matches the description it came from.
  EXPECT_EQ(patternOf("A|B 12"), "A*B");
}

TEST(StatementRules, AChoiceTeachesARuleThatNextMonthsLineFollows) {
  Rules rules;
  learnRule(rules, RuleKind::Debit, "CITY ELECTRIC 03/04 #881", "ELEC");
  // Learnt from March as CITY ELECTRIC, the rule matches April although date and reference differ.
  // The pointer is good only until the next learnRule, so later checks look the rule up again.
  const Rule* rule = ruleFor(rules, RuleKind::Debit, "CITY ELECTRIC 04/02 #912");
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->target, "ELEC");
  // The same pattern must not answer for the other kind: a refund from the company is no payment.
  EXPECT_EQ(ruleFor(rules, RuleKind::Credit, "CITY ELECTRIC 04/02"), nullptr);

  // Corrected: the same rule gets the new item.
  learnRule(rules, RuleKind::Debit, "CITY ELECTRIC 05/02", "UTIL");
  ASSERT_EQ(rules.rules.size(), 1u);
  EXPECT_EQ(ruleFor(rules, RuleKind::Debit, "CITY ELECTRIC")->target, "UTIL");

  // A general rule stays for its other lines; the corrected line gets its own.
  learnRule(rules, RuleKind::Credit, "ACME PAYROLL", "JOB");
  // ACME does not fall under the longer ACME PAYROLL, so it becomes a second rule. The refund
  // below matches both with the target JOB, and its own longer pattern then outdoes them.
  learnRule(rules, RuleKind::Credit, "ACME", "JOB");
  learnRule(rules, RuleKind::Credit, "ACME PAYROLL REFUND", "REF");
  // This description lacks REFUND, so the longest pattern that matches is still ACME PAYROLL.
  EXPECT_EQ(ruleFor(rules, RuleKind::Credit, "ACME PAYROLL 0316")->target, "JOB");
  EXPECT_EQ(ruleFor(rules, RuleKind::Credit, "ACME PAYROLL REFUND 0320")->target, "REF");
  EXPECT_TRUE(rules.problems.empty());
}

TEST(StatementRules, TheFileKeepsTheUsersOwnLinesAndReadsBackAsWritten) {
  testing_support::TempDir dir;
  Rules rules;
  ASSERT_TRUE(readRulesFile(dir.path(), rules).ok);  // no file: no rules
  EXPECT_TRUE(rules.rules.empty());

  rules = parseRules("# mine\ndebit | WATER | WATR\n");
  learnRule(rules, RuleKind::Debit, "CITY ELECTRIC", "ELEC");
  rememberDateOrder(rules, "Date,Description,Amount", DateOrder::DayFirst);
  ASSERT_TRUE(writeRulesFile(dir.path(), rules).ok);
  Rules read;
  ASSERT_TRUE(readRulesFile(dir.path(), read).ok);
  // The user's line keeps its single blank after debit, while the learnt lines are padded. That
  // shows that untouched lines are written back as they were and not built anew.
  EXPECT_EQ(rulesText(read),
            "# mine\n"
            "debit | WATER | WATR\n"
            "debit  | CITY ELECTRIC | ELEC\n"
            "dates  | Date,Description,Amount | day-first\n");
  EXPECT_EQ(rememberedDateOrder(read, "Date,Description,Amount"), DateOrder::DayFirst);
  EXPECT_EQ(rememberedDateOrder(read, "Date;Text;Betrag"), DateOrder::Unknown);
  // The header already has a rule, so its line is replaced: the new order is found and the count
  // stays at three.
  rememberDateOrder(read, "Date,Description,Amount", DateOrder::MonthFirst);
  EXPECT_EQ(rememberedDateOrder(read, "Date,Description,Amount"), DateOrder::MonthFirst);
  EXPECT_EQ(read.rules.size(), 3u);
}

TEST(StatementRules, ANewFileStartsWithHowToWriteARule) {
  Rules rules;
  // With no lines at all, learning puts the heading in first, so the rule is not the first line of
  // the new file.
  learnRule(rules, RuleKind::Credit, "ACME CORP PAYROLL", "JOB");
  const std::string text = rulesText(rules);
  EXPECT_TRUE(text.starts_with("# Rules for the lines of bank statements")) << text;
  EXPECT_TRUE(text.ends_with("\ncredit | ACME CORP PAYROLL | JOB\n")) << text;
  // The heading shows sample rules behind '#'; they must be read as comments and not be reported.
  EXPECT_TRUE(parseRules(text).problems.empty());
}

}  // namespace
}  // namespace statement
