/*
 * Keeps the rules for statement lines as the text lines of the file and derives the parsed rules
 * and problems from them. A change never edits a parsed rule: learnRule and rememberDateOrder
 * replace or append a text line and then call reparse, which keeps comments and the user's own
 * spacing intact. Lookups go through ruleFor, which uses patternMatches and prefers the longest
 * pattern; date orders are looked up by the whole header instead. Patterns and descriptions are
 * compared in the form normalisedDescription gives. Each reparse rebuilds the rules, so a Rule
 * pointer taken earlier is no longer valid.
 */
#include "bank_statement/statement_rules.h"

#include <algorithm>

#include "bank_statement/description_text.h"
#include "core/atomic_file.h"
#include "core/escaped_text.h"
#include "core/text_trim.h"

namespace statement {

namespace {

// Every line must begin with '#', as the heading is parsed like any other text and would otherwise
// be reported as a problem.
constexpr std::string_view kHeading =
    "# Rules for the lines of bank statements (budget's Bank Statement screen).\n"
    "# One rule a line; the import adds them from your choices, and you may edit them:\n"
    "#   debit  | DESCRIPTION PATTERN | ITEM CODE       money out to that item\n"
    "#   credit | DESCRIPTION PATTERN | INCOME SOURCE   money in from that source\n"
    "#   dates  | CSV HEADER ROW      | day-first or month-first\n"
    "# A pattern matches a description that holds it (any case); * is any text.\n";

using core::trimmedFileText;

std::string kindWord(RuleKind kind) {
  switch (kind) {
    case RuleKind::Debit:
      return "debit";
    case RuleKind::Credit:
      return "credit";
    case RuleKind::Dates:
      return "dates";
  }
  return "debit";
}

// The padding lines up the first bars: debit and dates have five letters and get two blanks,
// credit has six and gets one. The target must hold no '|', since parseLine splits at the last
// one.
std::string ruleLine(RuleKind kind, std::string_view pattern, std::string_view target) {
  std::string line = kindWord(kind);
  line.append(kind == RuleKind::Debit || kind == RuleKind::Dates ? 2 : 1, ' ');
  return line + "| " + std::string(pattern) + " | " + std::string(target);
}

void parseLine(std::string_view text, int number, Rules& rules) {
  const std::string_view line = trimmedFileText(text);
  if (line.empty() || line.front() == '#') return;
  // Splitting at the first and the last bar lets the pattern hold bars: "Credit | ACME | CORP
  // PAYROLL | JOB" gives the pattern "ACME | CORP PAYROLL" and the target JOB.
  const size_t first = line.find('|'), last = line.rfind('|');
  // Only records the problem; the caller must still return, or the line would become a rule as
  // well.
  const auto refuse = [&](std::string_view why) {
    rules.problems.push_back({number,
                              std::string(kRulesFileName) + " line " + std::to_string(number) +
                                  ": " + std::string(why) + "; it is not applied",
                              false});
  };
  if (first == std::string_view::npos || first == last) {
    refuse("not a rule (debit | PATTERN | ITEM, credit | PATTERN | SOURCE)");
    return;
  }
  const std::string kind = normalisedDescription(line.substr(0, first));
  Rule rule;
  rule.line = number;
  rule.pattern = std::string(trimmedFileText(line.substr(first + 1, last - first - 1)));
  rule.target = std::string(trimmedFileText(line.substr(last + 1)));
  if (kind == "DEBIT")
    rule.kind = RuleKind::Debit;
  else if (kind == "CREDIT")
    rule.kind = RuleKind::Credit;
  else if (kind == "DATES")
    rule.kind = RuleKind::Dates;
  else
    return refuse("\"" + core::escapeControlBytes(kind) + "\" is not debit, credit or dates");
  // A pattern that is empty or made of stars alone, such as "**", has no text to look for, and
  // patternMatches would accept every description.
  if (rule.pattern.empty() ||
      normalisedDescription(rule.pattern).find_first_not_of('*') == std::string::npos)
    return refuse("its pattern would match every line");
  if (rule.target.empty()) return refuse("it names nothing after its last |");
  if (rule.kind == RuleKind::Dates && rule.target != "day-first" && rule.target != "month-first")
    return refuse("dates are day-first or month-first");
  rules.rules.push_back(std::move(rule));
}

// Numbers the lines from 1, so the text of a rule is always lines[rule.line - 1]; learnRule and
// rememberDateOrder rely on that. Call it after every change to lines.
void reparse(Rules& rules) {
  rules.rules.clear();
  rules.problems.clear();
  for (size_t i = 0; i < rules.lines.size(); ++i)
    parseLine(rules.lines[i], static_cast<int>(i + 1), rules);
}

}  // namespace

// Blank lines are kept and counted, so the numbers in messages fit the file. A newline at the very
// end does not start another line.
Rules parseRules(std::string_view text) {
  Rules rules;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    rules.lines.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  reparse(rules);
  return rules;
}

core::Status readRulesFile(const std::filesystem::path& dataDir, Rules& rules) {
  rules = Rules{};
  std::error_code error;
  const std::filesystem::path path = dataDir / kRulesFileName;
  std::string text;
  const core::Status status = core::readWholeFile(path, kRulesFileName, text);
  if (!status) {
    // A missing file is known only by the end of the reader's message. If that wording changes, a
    // household without rules gets an error here.
    if (status.message.ends_with(": File not found")) return core::Status::Ok();
    return status;
  }
  rules = parseRules(text);
  return core::Status::Ok();
}

std::string rulesText(const Rules& rules) {
  std::string text;
  if (rules.lines.empty()) return std::string(kHeading);
  for (const std::string& line : rules.lines) text += line + "\n";
  return text;
}

core::Status writeRulesFile(const std::filesystem::path& dataDir, const Rules& rules) {
  return core::writeFileAtomically(dataDir / kRulesFileName, rulesText(rules), kRulesFileName);
}

// Looks for the pieces between stars from left to right, each after the end of the one before.
// Taking the earliest place leaves the most text for the rest, so no other places need trying.
// CITY*AUTOPAY in "CITY ELECTRIC AUTOPAY" finds CITY at 0 and AUTOPAY at 14; AUTOPAY*CITY finds
// AUTOPAY at 14 and no CITY after it, so it fails.
bool patternMatches(std::string_view pattern, std::string_view description) {
  const std::string wanted = normalisedDescription(pattern),
                    text = normalisedDescription(description);
  size_t at = 0, from = 0;
  while (from <= wanted.size()) {
    size_t star = wanted.find('*', from);
    if (star == std::string::npos) star = wanted.size();
    const std::string_view piece = std::string_view(wanted).substr(from, star - from);
    if (!piece.empty()) {
      const size_t found = text.find(piece, at);
      if (found == std::string::npos) return false;
      at = found + piece.size();
    }
    from = star + 1;
  }
  return true;
}

const Rule* ruleFor(const Rules& rules, RuleKind kind, std::string_view description) {
  const Rule* best = nullptr;
  for (const Rule& rule : rules.rules) {
    if (rule.kind != kind || !patternMatches(rule.pattern, description)) continue;
    // Strictly longer, so of two equally long patterns the first in the file stays.
    if (best == nullptr ||
        normalisedDescription(rule.pattern).size() > normalisedDescription(best->pattern).size())
      best = &rule;
  }
  return best;
}

std::string patternOf(std::string_view description) {
  const std::string normal = normalisedDescription(description);
  std::string pattern;
  size_t at = 0;
  while (at < normal.size()) {
    size_t end = normal.find(' ', at);
    if (end == std::string::npos) end = normal.size();
    const std::string_view word = std::string_view(normal).substr(at, end - at);
    // In "SHELL OIL, 4471" the loop stops at 4471 with "SHELL OIL,", and the comma is stripped
    // below.
    if (word.find_first_of("0123456789#") != std::string_view::npos) break;
    if (!pattern.empty()) pattern += ' ';
    pattern += word;
    at = end + 1;
  }
  while (!pattern.empty() &&
         std::string_view(",.;:-/*").find(pattern.back()) != std::string_view::npos)
    pattern.pop_back();
  // When the first word already holds a digit, as in "7-ELEVEN 2231", nothing was collected and
  // the whole description serves as the pattern.
  if (pattern.empty()) pattern = normal;
  std::replace(pattern.begin(), pattern.end(), '|', '*');
  return pattern;
}

void learnRule(Rules& rules, RuleKind kind, std::string_view description, std::string_view target) {
  const std::string wanted(trimmedFileText(target));
  // A '|' in the target would move the last bar, and the written line would read back as another
  // rule.
  if (wanted.empty() || wanted.find('|') != std::string::npos) return;
  std::string pattern = patternOf(description);
  const Rule* matched = ruleFor(rules, kind, description);
  if (matched != nullptr && matched->target == wanted) return;
  // The matching rule is at least as long as the new pattern and would go on winning. With a rule
  // "CITY ELECTRIC 03" (16 characters), the description "CITY ELECTRIC 03/04" gives only "CITY
  // ELECTRIC" (13), so the full 19 characters are used.
  if (matched != nullptr && normalisedDescription(matched->pattern) != pattern &&
      normalisedDescription(matched->pattern).size() >= pattern.size()) {
    pattern = normalisedDescription(description);  // as specific as this line can be
    std::replace(pattern.begin(), pattern.end(), '|', '*');
  }
  if (matched != nullptr && normalisedDescription(matched->pattern) == pattern) {
    // The pattern is written back as the user spelled it; only the target changes.
    rules.lines[static_cast<size_t>(matched->line - 1)] = ruleLine(kind, matched->pattern, wanted);
  } else {
    if (rules.lines.empty()) rules = parseRules(kHeading.substr(0, kHeading.size() - 1));
    rules.lines.push_back(ruleLine(kind, pattern, wanted));
  }
  reparse(rules);
}

// Headers must be equal once normalised; a header that merely contains the pattern does not count,
// and '*' has no special meaning here.
DateOrder rememberedDateOrder(const Rules& rules, std::string_view csvHeader) {
  for (const Rule& rule : rules.rules)
    if (rule.kind == RuleKind::Dates &&
        normalisedDescription(rule.pattern) == normalisedDescription(csvHeader))
      return rule.target == "day-first" ? DateOrder::DayFirst : DateOrder::MonthFirst;
  return DateOrder::Unknown;
}

void rememberDateOrder(Rules& rules, std::string_view csvHeader, DateOrder order) {
  if (order != DateOrder::DayFirst && order != DateOrder::MonthFirst) return;
  const std::string target = order == DateOrder::DayFirst ? "day-first" : "month-first";
  for (const Rule& rule : rules.rules) {
    if (rule.kind == RuleKind::Dates &&
        normalisedDescription(rule.pattern) == normalisedDescription(csvHeader)) {
      rules.lines[static_cast<size_t>(rule.line - 1)] =
          ruleLine(RuleKind::Dates, rule.pattern, target);
      // This ends the life of the rule the loop stands on, so the return must follow at once.
      reparse(rules);
      return;
    }
  }
  if (rules.lines.empty()) rules = parseRules(kHeading.substr(0, kHeading.size() - 1));
  rules.lines.push_back(ruleLine(RuleKind::Dates, csvHeader, target));
  reparse(rules);
}

}  // namespace statement
