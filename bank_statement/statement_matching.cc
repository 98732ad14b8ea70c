/*
 * Suggests which budget item or income source a statement line belongs to. matchBudgetOf reduces
 * the budget data to codes, amounts and flags; matchStatement then walks the lines in order,
 * sending money in to credit and money out to debit. Both try the rules first and fall back on an
 * amount that fits exactly one candidate. Bills already suggested are remembered from line to
 * line, so the order of the lines affects the result.
 */
#include "bank_statement/statement_matching.h"

#include <set>

#include "core/budget_figures.h"
#include "core/escaped_text.h"

namespace statement {

namespace {

// Codes are compared exactly, so trailing padding must go; an all-blank code becomes empty.
std::string codeOf(std::string_view code) {
  while (!code.empty() && code.back() == ' ') code.remove_suffix(1);
  return std::string(code);
}

std::int64_t centsOf(float amount) {
  // A float seldom holds cents exactly: 84.20 scales to about 8419.9997, which the cast alone
  // would turn into 8419. Adding half a cent gives 8420.
  const double cents = static_cast<double>(amount) * 100.0;
  return static_cast<std::int64_t>(cents < 0 ? cents - 0.5 : cents + 0.5);
}

// Returns the first match, or null. The pointer leads into budget.items, so it holds only while
// that vector is unchanged.
const MatchItem* itemNamed(const MatchBudget& budget, std::string_view code) {
  for (const MatchItem& item : budget.items)
    if (item.code == code) return &item;
  return nullptr;
}

const MatchSource* sourceNamed(const MatchBudget& budget, std::string_view code) {
  for (const MatchSource& source : budget.sources)
    if (source.code == code) return &source;
  return nullptr;
}

// Values go in by position: the 0 after the slot is the income source's number, which a deposit
// fills while leaving its slot 0.
Suggestion itemSuggestion(const MatchItem& item, SuggestionReason reason, int ruleLine) {
  return {item.spendingEnvelope ? SuggestionKind::Spending : SuggestionKind::Payment,
          reason,
          item.slot,
          0,
          item.code,
          ruleLine};
}

struct Matcher {
  const MatchBudget& budget;
  const Rules& rules;
  // Slots of bills suggested so far. An amount match skips them; a rule does not look here and may
  // name the same bill again.
  std::set<int> billsTaken;

  Suggestion credit(const StatementLine& line) {
    if (const Rule* rule = ruleFor(rules, RuleKind::Credit, line.description)) {
      // A rule whose source is not in the budget falls through to the amount below.
      if (const MatchSource* source = sourceNamed(budget, rule->target))
        return {SuggestionKind::Deposit, SuggestionReason::Rule, 0,
                source->number,          source->code,           rule->line};
    }
    // Counting goes on after the first hit because only a unique one is used: two sources of
    // 1,500.00 leave a deposit of 1,500.00 without a suggestion.
    const MatchSource* only = nullptr;
    int count = 0;
    for (const MatchSource& source : budget.sources)
      if (source.figureCents == line.cents && ++count == 1) only = &source;
    if (count == 1)
      return {
          SuggestionKind::Deposit, SuggestionReason::IncomeFigure, 0, only->number, only->code, 0};
    return {};
  }

  Suggestion debit(const StatementLine& line) {
    if (const Rule* rule = ruleFor(rules, RuleKind::Debit, line.description)) {
      if (const MatchItem* item = itemNamed(budget, rule->target)) {
        // Taken whatever its amount or due state. If two due bills are 45.00 and a rule takes one,
        // a later line of -4500 cents fits the other alone; an earlier such line got nothing.
        if (!item->spendingEnvelope) billsTaken.insert(item->slot);
        return itemSuggestion(*item, SuggestionReason::Rule, rule->line);
      }
    }
    const MatchItem* only = nullptr;
    int count = 0;
    // The count is last in the chain, so it rises only for a due, untaken bill of that amount.
    // Money out is negative, hence the sign change.
    for (const MatchItem& item : budget.items)
      if (item.due && !item.spendingEnvelope && !billsTaken.contains(item.slot) &&
          item.paymentCents == -line.cents && ++count == 1)
        only = &item;
    if (count != 1) return {};
    billsTaken.insert(only->slot);
    return itemSuggestion(*only, SuggestionReason::DueBillOfThatAmount, 0);
  }
};

}  // namespace

MatchBudget matchBudgetOf(const core::BudgetData& data, const std::function<bool(int)>& isDue,
                          const std::function<bool(int)>& isSpendingEnvelope) {
  MatchBudget budget;
  // Rows count from 1, and the row number is kept as the slot, so skipped rows do not renumber the
  // rest.
  for (int i = 1; i <= core::listedItemCount(data); ++i) {
    const core::BudgetItem& item = data.items[static_cast<size_t>(i)];
    if (core::isVacantOrBlankItem(item)) continue;
    budget.items.push_back(
        {i, codeOf(item.itemCode), centsOf(item.payment), isDue(i), isSpendingEnvelope(i)});
  }
  for (int j = 1; j <= core::kIncomeSources; ++j) {
    const core::IncomeSource& source = data.incomes[static_cast<size_t>(j)];
    if (!core::isEmptyRowCode(source.incomeCode))
      budget.sources.push_back({j, codeOf(source.incomeCode), centsOf(source.incomeFigure)});
  }
  return budget;
}

Matching matchStatement(const std::vector<StatementLine>& lines, const MatchBudget& budget,
                        const Rules& rules) {
  Matching matching;
  for (const Rule& rule : rules.rules) {
    // Reported once per rule, however many lines it fits; those lines can still be matched by
    // amount.
    const bool missing =
        (rule.kind == RuleKind::Debit && itemNamed(budget, rule.target) == nullptr) ||
        (rule.kind == RuleKind::Credit && sourceNamed(budget, rule.target) == nullptr);
    if (missing)
      matching.ruleProblems.push_back(
          {rule.line,
           std::string(kRulesFileName) + " line " + std::to_string(rule.line) + ": the " +
               (rule.kind == RuleKind::Debit ? "item " : "income source ") +
               core::escapeControlBytes(rule.target) +
               " is not in the budget; the rule is not applied",
           false});
  }
  Matcher matcher{budget, rules, {}};
  // A line of zero cents still gets an empty suggestion, so suggestions and lines share their
  // indexes.
  for (const StatementLine& line : lines)
    matching.suggestions.push_back(line.cents > 0   ? matcher.credit(line)
                                   : line.cents < 0 ? matcher.debit(line)
                                                    : Suggestion{});
  return matching;
}

std::string suggestionText(const Suggestion& suggestion) {
  const std::string code = core::escapeControlBytes(suggestion.code);
  std::string why;
  switch (suggestion.reason) {
    case SuggestionReason::Rule:
      // ruleLine has a meaning only for this reason; the other suggestions carry 0.
      why = "rule line " + std::to_string(suggestion.ruleLine);
      break;
    case SuggestionReason::DueBillOfThatAmount:
      why = "due bill of that amount";
      break;
    case SuggestionReason::IncomeFigure:
      why = "its income figure";
      break;
    case SuggestionReason::None:
      break;
  }
  switch (suggestion.kind) {
    case SuggestionKind::Deposit:
      return "deposit from " + code + " (" + why + ")";
    case SuggestionKind::Payment:
      return code + " (payment, " + why + ")";
    case SuggestionKind::Spending:
      return code + " (spending, " + why + ")";
    case SuggestionKind::None:
      break;
  }
  return "-";
}

}  // namespace statement
