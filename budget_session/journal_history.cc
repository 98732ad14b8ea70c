/*
 * Turns the journal text into a list of steps, then sums that list up by account. journalStepsOf
 * walks the lines with at most one transaction open, and the indented lines below a heading add to
 * the step it belongs to. journalHistoryOf then goes over the steps twice, because a step is taken
 * back by another one that names it. The order of the text decides which deposit or payment is the
 * last; dates are not compared.
 */
#include "budget_session/journal_history.h"

#include <algorithm>
#include <set>

#include "core/ledger_accounts.h"

namespace budget {

namespace {

constexpr std::string_view kOpeningDescription = "opening balances";
constexpr std::string_view kShortfallDescription = "shortfall from free money";

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// "YYYY-MM-DD (code) description": the date, the code and the description.
bool readHeading(std::string_view line, std::string& date, std::string& code,
                 std::string& description) {
  // In "2026-12-24 (00) x" the code starts at 12, the bracket closes at 14 and the description
  // starts at 16. The length is checked first so that the fixed positions can be read.
  if (line.size() < 14 || line[4] != '-' || line[7] != '-' || line.substr(10, 2) != " (")
    return false;
  // Only digits are asked for, not a real calendar date.
  for (const size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!isDigit(line[i])) return false;
  const size_t close = line.find(')', 12);
  if (close == std::string_view::npos || close == 12 || close + 2 > line.size()) return false;
  date = std::string(line.substr(0, 10));
  code = std::string(line.substr(12, close - 12));
  description = std::string(line.substr(std::min(close + 2, line.size())));
  return true;
}

// The value of tag `name` in a comment "due:2027-01-w2, bill:$65.00": up to
// the next comma.
bool tagValue(std::string_view comment, std::string_view name, std::string& value) {
  size_t at = 0;
  while ((at = comment.find(name, at)) != std::string_view::npos) {
    // A tag counts only at the start or after a blank or comma, so a search for "due:" passes over
    // "overdue:" and goes on.
    if (at == 0 || comment[at - 1] == ' ' || comment[at - 1] == ',') {
      std::string_view rest = comment.substr(at + name.size());
      value = std::string(rest.substr(0, rest.find(',')));
      while (!value.empty() && value.back() == ' ') value.pop_back();
      return true;
    }
    at += name.size();
  }
  return false;
}

std::int64_t centsOfDollars(std::string_view text) {
  std::string account;
  std::int64_t cents = 0;
  // A posting line of the journal's own form reads the amount.
  if (!parseJournalPosting("    a  " + std::string(text), account, cents)) return 0;
  return cents;
}

// A missing tag leaves its field alone, so several comment lines can fill in one step between
// them. For "bill:" only its presence matters.
void readComment(std::string_view comment, RecordedStep& step) {
  std::string value;
  if (tagValue(comment, kUndoesTag, value)) step.undoes = value;
  if (tagValue(comment, "bill:", value)) step.isBillPayment = true;
  if (tagValue(comment, "due:", value)) step.dueKey = value;
  if (tagValue(comment, "owed:", value)) step.owedCents = centsOfDollars(value);
}

// The step as the take-back list names it: its main transaction (not the
// opening or a shortfall) and the money it moved: what came in with a
// deposit, what left the envelope (or free money, for set-asides) else,
// which the last posting holds.
void nameStep(RecordedStep& step, const std::string& description,
              const std::vector<JournalPosting>& postings) {
  // The first transaction that gives a name keeps it; later ones in the same step change nothing.
  if (!step.what.empty() || postings.empty() || description == kOpeningDescription ||
      description == kShortfallDescription)
    return;
  const std::int64_t cents =
      description.starts_with("deposit from ") ? postings.front().cents : postings.back().cents;
  // The sign is dropped: a last posting of -6500 is named as 6500 cents.
  step.what = description + " " + journalDollarsOf(cents < 0 ? -cents : cents);
}

}  // namespace

std::vector<RecordedStep> journalStepsOf(std::string_view text) {
  std::vector<RecordedStep> steps;
  std::map<std::string, size_t> byId;
  std::string description;
  std::vector<JournalPosting> transaction;  // the postings of the open transaction
  RecordedStep* open = nullptr;
  const auto close = [&] {
    if (open != nullptr) nameStep(*open, description, transaction);
    transaction.clear();
    open = nullptr;
  };
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline uses up the rest of the text, which ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    std::string date, code;
    if (readHeading(line, date, code, description)) {
      close();
      // Transactions in a row with the same code make one step, which keeps the date of the first.
      if (steps.empty() || steps.back().stepId != code) {
        steps.emplace_back();
        steps.back().stepId = code;
        steps.back().date = date;
      }
      // Taken only after emplace_back, which may move the steps and leave an older pointer
      // dangling.
      open = &steps.back();
      open->descriptions.push_back(description);
      continue;
    }
    if (!line.starts_with("    ")) {
      close();
      StepChanges changes;
      if (readStepChangeLine(line, changes)) {
        // Searched from the end, so the newest step with this id gets the changes even when other
        // steps follow it. A line that matches no step is dropped.
        const auto found = std::find_if(steps.rbegin(), steps.rend(), [&](const RecordedStep& s) {
          return s.stepId == changes.stepId;
        });
        if (found != steps.rend()) {
          StepChanges& kept = found->changes;
          kept.stepId = changes.stepId;
          // A line without checking figures must not wipe those an earlier line gave; item changes
          // are added to what is there.
          if (changes.checkingChanged) {
            kept.checkingChanged = true;
            kept.checkingBefore = changes.checkingBefore;
            kept.checkingAfter = changes.checkingAfter;
            kept.changeBefore = changes.changeBefore;
            kept.changeAfter = changes.changeAfter;
          }
          kept.items.insert(kept.items.end(), changes.items.begin(), changes.items.end());
        }
      }
      continue;
    }
    // Indented lines outside a transaction belong to no step.
    if (open == nullptr) continue;
    if (line.starts_with("    ; ")) {
      readComment(line.substr(6), *open);
      continue;
    }
    std::string account;
    std::int64_t cents = 0;
    if (!parseJournalPosting(line, account, cents)) continue;
    transaction.push_back({account, cents});
    if (description != kOpeningDescription) open->postings.push_back({account, cents});
    // Income is posted below zero, so a posting of -65000 is kept as a deposit of 65000.
    if (description.starts_with("deposit from ") && account.starts_with(kIncomePrefix))
      open->deposits.push_back({account, -cents});
    if (description.starts_with("payment ") && account.starts_with(core::kExpensePrefix))
      open->paidAccount = account;
  }
  // The text may end inside a transaction, which still has to be named.
  close();
  return steps;
}

JournalHistory journalHistoryOf(std::string_view journalText) {
  const std::vector<RecordedStep> steps = journalStepsOf(journalText);
  std::set<std::string> takenBack;
  // All the undone ids are needed before the second pass, since the step that undoes comes later
  // in the text than the one it takes back.
  for (const RecordedStep& step : steps)
    if (!step.undoes.empty()) takenBack.insert(step.undoes);
  JournalHistory history;
  for (const RecordedStep& step : steps) {
    history.lastDate = step.date;
    // Both the undoing step and the undone one are passed over, so an earlier deposit or payment
    // of that account counts as the last again. The date above has already moved on by then.
    if (!step.undoes.empty() || takenBack.contains(step.stepId)) continue;
    for (const auto& [account, cents] : step.deposits)
      history.deposits[account] = {step.date, cents};
    if (step.isBillPayment && !step.paidAccount.empty()) {
      history.lastPayments[step.paidAccount] = {step.date, step.dueKey, step.owedCents};
      // A payment that leaves 2000 cents owed is the last payment but settles nothing; a later one
      // for the same due key with 0 owed does.
      if (step.owedCents == 0 && !step.dueKey.empty())
        history.settled[step.paidAccount][step.dueKey] = step.date;
    }
  }
  return history;
}

JournalHistory journalHistoryIn(const std::filesystem::path& dataDir) {
  std::string journal;
  if (!readJournal(dataDir, journal)) return {};
  return journalHistoryOf(journal);
}

}  // namespace budget
