#pragma once
// What the household does with each line of a bank's statement on the Bank
// Statement page, and the session steps that follow from it:
// - a credit goes to an income source as a deposit, shared out into the
//   envelopes as the Deposit screen offers it when it covers every item's
//   share, else left in free money; or back into an item's envelope, as a
//   refund (money spent coming back);
// - a debit goes to an item: a bill (isBillItem) is paid as Pay Bills pays
//   it, settled at what the bank paid, the interest split for a
//   time-payment item; any other item is spent from;
// - a line skipped, or with no item, is not recorded, and is offered again
//   with the next statement that holds it.
// Every step carries the line's bank id and date into the journal.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bank_statement/statement.h"
#include "bank_statement/statement_matching.h"
#include "bank_statement/statement_rules.h"
#include "budget_session/money_steps.h"
#include "core/suite.h"

namespace budget {

enum class LineUse { None, Deposit, Payment, Spending, Refund };

struct LineChoice {
  LineUse use = LineUse::None;
  int item = 0;           // Payment, Spending, Refund: the item slot
  int source = 0;         // Deposit: the income source 1..6, 0 = PAY
  std::string code;       // the item's or the source's code, as the row shows it
  std::string why;        // "rule line 4", "due bill" (of that amount), "income figure", "chosen"
  bool fromRule = false;  // a rule of BANKRULES.txt gave it
  bool chosen = false;    // the household chose it on the page
  bool skipped = false;   // S
};

// The page's first choice for a line: the matching's suggestion.
LineChoice choiceOfSuggestion(const core::BudgetData& data, const statement::StatementLine& line,
                              const statement::Suggestion& suggestion);

// The choice for what the household typed for a line: an item's number, or
// the code of an item (or, for a credit, of an income source or PAY).
// nullopt, with why set, for anything else.
std::optional<LineChoice> choiceOfTyped(const core::BudgetData& data,
                                        const statement::StatementLine& line,
                                        std::string_view typed, std::string& why);

// "ELEC payment (rule line 4)", "deposit JOB (chosen)", "GROC refund
// (chosen)", "- skipped", "-": at most 29 characters for codes of five.
std::string choiceText(const LineChoice& choice);

// The choice records a step.
bool recordsStep(const LineChoice& choice);

// The steps of the lines to record, in the lines' order, on the data set
// as it is (each deposit's shares from the budget figures, each bill's
// due date from the session and the journal).
std::vector<BudgetStep> statementSteps(const core::Suite& suite,
                                       const std::vector<statement::StatementLine>& lines,
                                       const std::vector<LineChoice>& choices);

// What the recorded lines teach: a line whose item did not come from a
// rule gives a rule, so that the next statement's line of that description
// goes to the same item (a refund teaches nothing: it is seldom the same).
void learnFromChoices(statement::Rules& rules, const std::vector<statement::StatementLine>& lines,
                      const std::vector<LineChoice>& choices);

}  // namespace budget
