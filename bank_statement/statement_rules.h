#pragma once
// The household's rules for bank statement lines: BANKRULES.txt in the data
// directory, plain text the user can read and edit, one rule a line:
//
//   debit  | CITY ELECTRIC    | ELEC        a debit whose description holds the
//                                          pattern goes to item ELEC
//   credit | ACME CORP PAYROLL | JOB       a credit is a deposit from income JOB
//   dates  | Date,Description,Amount | day-first
//                                          that bank's dd/dd/yyyy dates
//
// The kind is what stands before the first '|', the item, source or order
// what stands after the last; the pattern between them may hold '|' too.
// A pattern matches a description that holds it, upper or lower case alike,
// blanks squeezed; '*' stands for any text. Of several rules that match, the
// longest pattern wins, then the first. '#' starts a comment line. The
// import writes the file from the user's choices (learnRule) and keeps every
// other line as the user left it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "bank_statement/statement.h"
#include "core/status.h"

namespace statement {

inline constexpr std::string_view kRulesFileName = "BANKRULES.txt";

enum class RuleKind { Debit, Credit, Dates };

struct Rule {
  RuleKind kind = RuleKind::Debit;
  std::string pattern;
  std::string target;  // the item code, the income source, or "day-first" / "month-first"
  int line = 0;        // its line in the file, from 1
};

struct Rules {
  std::vector<std::string> lines;  // the file as it stands, a line each
  std::vector<Rule> rules;
  std::vector<LineProblem> problems;  // lines that are no rule, named
};

// The rules of a file's text; a line that is no rule is named in problems
// and applies nothing.
Rules parseRules(std::string_view text);

// BANKRULES.txt of dataDir through the core's reader; a missing file is no
// rules.
core::Status readRulesFile(const std::filesystem::path& dataDir, Rules& rules);

// The file's text: the lines as kept, a new file with a heading that says
// how to write a rule.
std::string rulesText(const Rules& rules);

// Written crash-safe like BUDGDATA.
core::Status writeRulesFile(const std::filesystem::path& dataDir, const Rules& rules);

// The pattern holds for the description.
bool patternMatches(std::string_view pattern, std::string_view description);

// The rule of kind that the description falls under, or none.
const Rule* ruleFor(const Rules& rules, RuleKind kind, std::string_view description);

// The pattern learnt from a description: its words up to the first one that
// holds a digit or '#' (a date, a card or reference number that changes
// every month), in upper case: "SHELL OIL, 4471" gives "SHELL OIL".
std::string patternOf(std::string_view description);

// After the user chose target for a line: from then on ruleFor gives target
// for this description. A rule of the same pattern gets the new target; a
// rule that matched with another target is outdone by a longer pattern;
// otherwise a new rule line is added.
void learnRule(Rules& rules, RuleKind kind, std::string_view description, std::string_view target);

// The date order remembered for a CSV header, Unknown when none is.
DateOrder rememberedDateOrder(const Rules& rules, std::string_view csvHeader);
void rememberDateOrder(Rules& rules, std::string_view csvHeader, DateOrder order);

}  // namespace statement
