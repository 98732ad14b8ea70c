#pragma once
// Which item each statement line would go to: a credit is a deposit from an
// income source (by rule, or the one source whose figure it is); a debit is
// the payment of a bill (by rule, or the one due bill of that amount) or
// spending from an envelope (by rule). A rule naming an item or a source
// the budget no longer has is reported and not applied.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bank_statement/statement.h"
#include "bank_statement/statement_rules.h"
#include "core/budget_data.h"

namespace statement {

// The budget as the matching sees it.
struct MatchItem {
  int slot = 0;  // 1..itemCount
  std::string code;
  std::int64_t paymentCents = 0;
  bool due = false;               // a bill that falls in this period and is not paid yet
  bool spendingEnvelope = false;  // spent from as it goes, never billed
};
struct MatchSource {
  int number = 0;  // 1..6
  std::string code;
  std::int64_t figureCents = 0;
};
struct MatchBudget {
  std::vector<MatchItem> items;
  std::vector<MatchSource> sources;
};

// The items in use (not vacant, not blank) and the income sources in use.
// isDue and isSpendingEnvelope are the session's own answers for an item
// slot (budgdata, which has no session, gives its own).
MatchBudget matchBudgetOf(const core::BudgetData& data, const std::function<bool(int)>& isDue,
                          const std::function<bool(int)>& isSpendingEnvelope);

enum class SuggestionKind { None, Deposit, Payment, Spending };
enum class SuggestionReason { None, Rule, DueBillOfThatAmount, IncomeFigure };

struct Suggestion {
  SuggestionKind kind = SuggestionKind::None;
  SuggestionReason reason = SuggestionReason::None;
  int item = 0;      // Payment, Spending: the item slot
  int source = 0;    // Deposit: the income source's number (0: none named)
  std::string code;  // the item's or the source's code
  int ruleLine = 0;  // Rule: its line in BANKRULES.txt
};

struct Matching {
  std::vector<Suggestion> suggestions;  // one a line, in the lines' order
  std::vector<LineProblem> ruleProblems;
};

// One suggestion a line. A due bill is suggested for one line only: the
// second debit of the same amount gets none.
Matching matchStatement(const std::vector<StatementLine>& lines, const MatchBudget& budget,
                        const Rules& rules);

// "ELEC (payment, rule line 4)", "deposit from JOB (its income figure)", "-".
std::string suggestionText(const Suggestion& suggestion);

}  // namespace statement
