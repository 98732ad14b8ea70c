/*
 * Turns the lines of a bank statement into budget steps by way of one choice per line. A choice
 * comes from a suggestion or from what the user typed, and both ways use the same rule to tell
 * payment, spending and refund apart. The choices then give the steps to record, and the rules
 * that will suggest the same for later statements. Lines and choices are matched by position, so
 * the two lists must stay in the same order.
 */
#include "budget_session/statement_choices.h"

#include <algorithm>

#include "budget_session/bill_schedule.h"
#include "budget_session/step_history.h"
#include "core/budget_figures.h"
#include "core/escaped_text.h"
#include "core/keys.h"
#include "core/text_trim.h"

namespace budget {

namespace {

constexpr std::string_view kYourChoice = "chosen";
constexpr std::string_view kPayCode = "PAY";

std::string trimmed(std::string_view text) {
  return std::string(core::trimmedBlanks(text));
}

std::string itemCodeOf(const core::BudgetData& data, int item) {
  return trimmed(data.items[static_cast<size_t>(item)].itemCode);
}

std::string reasonText(const statement::Suggestion& suggestion) {
  switch (suggestion.reason) {
    case statement::SuggestionReason::Rule:
      return "rule line " + std::to_string(suggestion.ruleLine);
    case statement::SuggestionReason::DueBillOfThatAmount:
      return "due bill";
    case statement::SuggestionReason::IncomeFigure:
      return "income figure";
    case statement::SuggestionReason::None:
      break;
  }
  // A suggestion without a reason is worded like the user's own choice.
  return std::string(kYourChoice);
}

// An item of a line: a bill is paid, any other item spent from; money in
// comes back into the envelope.
LineChoice itemChoice(const core::BudgetData& data, const statement::StatementLine& line,
                      int item) {
  // The sign of the line is looked at first, so money in is a refund even for a bill. A line of
  // -4500 cents is a payment for a bill and spending for any other item; +4500 is a refund for
  // both.
  LineChoice choice;
  choice.use = line.cents > 0           ? LineUse::Refund
               : isBillItem(data, item) ? LineUse::Payment
                                        : LineUse::Spending;
  choice.item = item;
  choice.code = itemCodeOf(data, item);
  return choice;
}

// Three kinds of result: -1 when the text is no number and may still be a code, 0 when it is a
// number but no item in use has it, else the item. Two digits at most keep the conversion in
// range, so "07" is item 7 while "123" is looked up as a code.
int itemNumbered(const core::BudgetData& data, std::string_view typed) {
  if (typed.empty() || typed.size() > 2 ||
      !std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return -1;
  const int number = std::stoi(std::string(typed));
  const std::vector<int> items = itemsInUse(data);
  return std::find(items.begin(), items.end(), number) != items.end() ? number : 0;
}

// The code must already be in upper case, as only the item's side is converted here. When two
// items share a code the first one in use is taken, and 0 means none.
int itemCoded(const core::BudgetData& data, std::string_view code) {
  for (int item : itemsInUse(data))
    if (core::upperCase(itemCodeOf(data, item)) == code) return item;
  return 0;
}

// Expects an upper-case code, like itemCoded. Sources are numbered from 1, which leaves 0 free to
// mean none.
int sourceCoded(const core::BudgetData& data, std::string_view code) {
  for (int j = 1; j <= core::kIncomeSources; ++j) {
    const std::string& source = data.incomes[static_cast<size_t>(j)].incomeCode;
    if (!core::isEmptyRowCode(source) && core::upperCase(trimmed(source)) == code) return j;
  }
  return 0;
}

// A deposit shared out as the Deposit screen offers it, when it covers
// every share; else all of it stays free money, to be shared out by hand.
BudgetStep depositOf(const core::BudgetData& data, float amount, int source) {
  BudgetStep step = offeredDeposit(data, amount);
  // A negative rest means the shares add up to more than the deposit. All of them are cleared
  // then, not just the last ones.
  if (freeRestOf(data, step) < 0) step.setAside.fill(0);
  // A deposit typed as plain PAY has source 0, so its amount is credited to no source.
  if (source >= 1 && source <= core::kIncomeSources)
    step.fromSource[static_cast<size_t>(source)] = amount;
  return step;
}

}  // namespace

LineChoice choiceOfSuggestion(const core::BudgetData& data, const statement::StatementLine& line,
                              const statement::Suggestion& suggestion) {
  LineChoice choice;
  switch (suggestion.kind) {
    case statement::SuggestionKind::Deposit:
      choice.use = LineUse::Deposit;
      choice.source = suggestion.source;
      choice.code = trimmed(suggestion.code);
      break;
    case statement::SuggestionKind::Payment:
    case statement::SuggestionKind::Spending:
      // Payment and Spending share this branch because itemChoice decides again from the line's
      // sign and the item. An item that cannot take a step gives a choice with nothing filled in.
      if (!isStepItem(data, suggestion.item)) return {};
      choice = itemChoice(data, line, suggestion.item);
      break;
    case statement::SuggestionKind::None:
      return {};
  }
  choice.why = reasonText(suggestion);
  choice.fromRule = suggestion.reason == statement::SuggestionReason::Rule;
  return choice;
}

std::optional<LineChoice> choiceOfTyped(const core::BudgetData& data,
                                        const statement::StatementLine& line,
                                        std::string_view typed, std::string& why) {
  const std::string code = core::upperCase(trimmed(typed));
  // Must come before the number lookup, which would report "0" as an item that is not in use. The
  // choice is still marked as chosen, since the user decided it.
  if (code == "0" || code == "-") {
    LineChoice none;
    none.chosen = true;
    return none;
  }
  LineChoice choice;
  // The order of the lookups settles clashes: item number, income source, the word PAY, then item
  // code. On a line of money in, a code shared by a source and an item therefore means the source,
  // and a source named PAY wins over the bare word. On money out only item numbers and item codes
  // are tried.
  if (const int number = itemNumbered(data, code); number >= 0) {
    if (number == 0) {
      why = "No item numbered " + code + " is in use";
      return std::nullopt;
    }
    choice = itemChoice(data, line, number);
  } else if (const int source = line.cents > 0 ? sourceCoded(data, code) : 0; source != 0) {
    choice.use = LineUse::Deposit;
    choice.source = source;
    choice.code = trimmed(data.incomes[static_cast<size_t>(source)].incomeCode);
  } else if (line.cents > 0 && code == kPayCode) {
    choice.use = LineUse::Deposit;
    choice.code = std::string(kPayCode);
  } else if (const int item = itemCoded(data, code); item != 0) {
    choice = itemChoice(data, line, item);
  } else {
    why = "No item" + std::string(line.cents > 0 ? " or income source" : "") + " has the code " +
          core::escapeControlBytes(code);
    return std::nullopt;
  }
  choice.why = std::string(kYourChoice);
  choice.chosen = true;
  return choice;
}

std::string choiceText(const LineChoice& choice) {
  // Looked at before the use, so a skipped line shows as skipped whatever had been chosen for it.
  if (choice.skipped) return "- skipped";
  const std::string code = core::escapeControlBytes(choice.code);
  switch (choice.use) {
    case LineUse::Deposit:
      return "deposit " + code + " (" + choice.why + ")";
    case LineUse::Payment:
      return code + " payment (" + choice.why + ")";
    case LineUse::Spending:
      return code + " spending (" + choice.why + ")";
    case LineUse::Refund:
      return code + " refund (" + choice.why + ")";
    case LineUse::None:
      break;
  }
  return "-";
}

// The one test of whether a line counts, shared by the making of steps and the learning of rules
// so that both pass over the same lines.
bool recordsStep(const LineChoice& choice) {
  return !choice.skipped && choice.use != LineUse::None;
}

std::vector<BudgetStep> statementSteps(const core::Suite& suite,
                                       const std::vector<statement::StatementLine>& lines,
                                       const std::vector<LineChoice>& choices) {
  // The budget is only read here, so every step is worked out from the figures as they stand at
  // the call. An earlier step in the list does not change the shares or the standing used for a
  // later one.
  const core::BudgetData& data = suite.data;
  std::vector<BudgetStep> steps;
  std::optional<StepHistory> history;  // read once, for the first bill
  for (size_t i = 0; i < lines.size() && i < choices.size(); ++i) {
    const statement::StatementLine& line = lines[i];
    const LineChoice& choice = choices[i];
    if (!recordsStep(choice)) continue;
    // Money out is negated so that the step's amount is positive: -45.10 becomes 45.10. The cases
    // below decide what the amount means.
    const float amount = roundToCent(line.cents < 0 ? -static_cast<double>(line.amount)
                                                    : static_cast<double>(line.amount));
    BudgetStep step;
    switch (choice.use) {
      case LineUse::Deposit:
        step = depositOf(data, amount, choice.source);
        break;
      case LineUse::Payment: {
        // Only payments need the history, so a statement without bills never reads it, and one
        // with several bills reads it a single time.
        if (!history) history = stepHistoryIn(suite.dataDir);
        const BillStanding standing = billStandingOf(data, suite.session, *history, choice.item);
        step.kind = StepKind::Payment;
        step.amount = amount;
        step.item = choice.item;
        step.bill = amount;  // what the bank paid is the bill, settled
        step.dueKey = standing.dueKey;
        break;
      }
      case LineUse::Spending:
        step.kind = StepKind::Spending;
        step.amount = amount;
        step.item = choice.item;
        break;
      case LineUse::Refund:
        step.kind = StepKind::Spending;
        // A refund is spending of a negative amount: 12.00 coming in is recorded as -12.00 spent
        // from the item.
        step.amount = -amount;
        step.item = choice.item;
        break;
      case LineUse::None:
        // Goes on to the next line, not just out of the switch, so no empty step is added.
        continue;
    }
    // Set after the switch because the deposit case replaces the whole step and would wipe them
    // out.
    step.bankId = line.bankId;
    step.date = statement::isoDateOf(line.date);
    steps.push_back(std::move(step));
  }
  return steps;
}

void learnFromChoices(statement::Rules& rules, const std::vector<statement::StatementLine>& lines,
                      const std::vector<LineChoice>& choices) {
  for (size_t i = 0; i < lines.size() && i < choices.size(); ++i) {
    const LineChoice& choice = choices[i];
    // Refunds teach nothing: the credit rules learnt below name income sources, while a refund
    // carries the code of an item.
    if (!recordsStep(choice) || choice.use == LineUse::Refund) continue;
    if (choice.fromRule) continue;  // the rule knows it already
    if (choice.use == LineUse::Deposit) {
      if (choice.source == 0) continue;  // PAY is no source a rule can name
      statement::learnRule(rules, statement::RuleKind::Credit, lines[i].description, choice.code);
    } else {
      // Payments and spending are learnt as the same kind of rule. Which of the two a later line
      // becomes is decided by itemChoice when the suggestion is turned into a choice.
      statement::learnRule(rules, statement::RuleKind::Debit, lines[i].description, choice.code);
    }
  }
}

}  // namespace budget
