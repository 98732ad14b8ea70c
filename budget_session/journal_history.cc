#include "budget_session/journal_history.h"

#include <set>
#include <vector>

#include "budget_session/session_journal.h"

namespace budget {

namespace {

constexpr std::string_view kIncomePrefix = "income:";
constexpr std::string_view kUndoTag = "undoes:";

// One step of the journal as far as the history needs it: its deposits,
// its bill payment, or the step it takes back.
struct StepRecord {
  std::string stepId;
  std::string date;
  std::vector<std::pair<std::string, std::int64_t>> deposits;  // income account, cents in
  std::string paidAccount;                                     // expenses:CODE of a bill paid
  std::string dueKey;
  std::int64_t owedCents = 0;
  bool isBillPayment = false;
  std::string undoes;  // the step id this one takes back
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// "YYYY-MM-DD (code) description": the date, the code and the description.
bool readHeading(std::string_view line, std::string& date, std::string& code,
                 std::string& description) {
  if (line.size() < 14 || line[4] != '-' || line[7] != '-' || line.substr(10, 2) != " (")
    return false;
  for (const size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!isDigit(line[i])) return false;
  const size_t close = line.find(')', 12);
  if (close == std::string_view::npos || close + 2 > line.size()) return false;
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

void readComment(std::string_view comment, StepRecord& step) {
  std::string value;
  if (tagValue(comment, kUndoTag, value)) step.undoes = value;
  if (tagValue(comment, "bill:", value)) step.isBillPayment = true;
  if (tagValue(comment, "due:", value)) step.dueKey = value;
  if (tagValue(comment, "owed:", value)) step.owedCents = centsOfDollars(value);
}

std::vector<StepRecord> stepsOf(std::string_view text) {
  std::vector<StepRecord> steps;
  std::string description;
  bool inTransaction = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    std::string date, code;
    if (readHeading(line, date, code, description)) {
      if (steps.empty() || steps.back().stepId != code) {
        steps.emplace_back();
        steps.back().stepId = code;
        steps.back().date = date;
      }
      inTransaction = true;
      continue;
    }
    if (line.empty() || !line.starts_with("    ")) {
      inTransaction = false;
      continue;
    }
    if (!inTransaction) continue;
    StepRecord& step = steps.back();
    if (line.starts_with("    ; ")) {
      readComment(line.substr(6), step);
      continue;
    }
    std::string account;
    std::int64_t cents = 0;
    if (!parseJournalPosting(line, account, cents)) continue;
    if (description.starts_with("deposit from ") && account.starts_with(kIncomePrefix))
      step.deposits.push_back({account, -cents});
    if (description.starts_with("payment ") && account.starts_with("expenses:"))
      step.paidAccount = account;
  }
  return steps;
}

}  // namespace

JournalHistory journalHistoryOf(std::string_view journalText) {
  const std::vector<StepRecord> steps = stepsOf(journalText);
  std::set<std::string> takenBack;
  for (const StepRecord& step : steps)
    if (!step.undoes.empty()) takenBack.insert(step.undoes);
  JournalHistory history;
  for (const StepRecord& step : steps) {
    history.lastDate = step.date;
    if (!step.undoes.empty() || takenBack.contains(step.stepId)) continue;
    for (const auto& [account, cents] : step.deposits)
      history.deposits[account] = {step.date, cents};
    if (step.isBillPayment && !step.paidAccount.empty()) {
      history.lastPayments[step.paidAccount] = {step.date, step.dueKey, step.owedCents};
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
