/*
 * Reads journal text line by line, gathers neighbouring transactions that share a step id into one
 * RecordedStep, and hands each finished step to a callback. From those steps it works out the last
 * deposits, bill payments and settled due dates, or returns the newest steps themselves. Text goes
 * through the walker's take in any number of pieces and then through finish, which releases the
 * last step. For a history, a builder receives the steps in journal order and keeps the newest
 * ones apart until the result is asked for.
 */
#include "budget_session/step_history.h"

#include <algorithm>
#include <deque>
#include <set>

#include "bank_statement/bank_ids.h"
#include "core/file_pieces.h"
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
  // The shortest line to get past this is 14 characters: ten of date, " (", one of code and one
  // more. The length is tested first because the fixed positions after it rely on it.
  if (line.size() < 14 || line[4] != '-' || line[7] != '-' || line.substr(10, 2) != " (")
    return false;
  for (const size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
    if (!isDigit(line[i])) return false;
  const size_t close = line.find(')', 12);
  // In "2027-01-08 (7) rent" close is 13, so the code is "7" and the description starts at 15. An
  // empty code, or nothing after the bracket, makes the line no heading.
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
    // The name must start a word: "due:" sought in "overdue:x, due:y" skips the match inside
    // "overdue:" and gives "y".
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

void readComment(std::string_view comment, RecordedStep& step) {
  std::string value;
  if (tagValue(comment, kUndoesTag, value)) step.undoes = value;
  if (tagValue(comment, "bill:", value)) step.isBillPayment = true;
  if (tagValue(comment, "due:", value)) step.dueKey = value;
  if (tagValue(comment, "owed:", value)) step.owedCents = centsOfDollars(value);
  if (tagValue(comment, std::string(statement::kBankIdTag) + ":", value)) {
    // tagValue trims the end of a value but not its start, so a blank after the colon would become
    // part of the id.
    value.erase(0, value.find_first_not_of(' '));
    step.bankId = value;
  }
}

// The step as the take-back list names it: its main transaction (not the
// opening or a shortfall) and the money it moved: what came in with a
// deposit, what left the envelope (or free money, for set-asides) else,
// which the last posting holds.
void nameStep(RecordedStep& step, const std::string& description, const TransactionEnds& postings) {
  // The first transaction able to name the step wins, and later ones leave the name alone.
  if (!step.what.empty() || postings.count == 0 || description == kOpeningDescription ||
      description == kShortfallDescription)
    return;
  const std::int64_t cents =
      description.starts_with("deposit from ") ? postings.firstCents : postings.lastCents;
  step.what = description + " " + journalDollarsOf(cents < 0 ? -cents : cents);
}

}  // namespace

JournalStepWalker::JournalStepWalker(std::function<void(RecordedStep&&)> onStep)
    : onStep_(std::move(onStep)) {}

void JournalStepWalker::take(std::string_view piece) {
  lines_.take(piece, [this](std::string_view line) {
    readLine(line);
    return true;
  });
}

void JournalStepWalker::finish() {
  lines_.finish([this](std::string_view line) {
    readLine(line);
    return true;
  });
  // Closing must come before handing on, since it names the step from its last transaction. No
  // later heading releases this step, so without finish it would be lost.
  closeTransaction();
  handOn();
}

// A repeated call changes nothing. The step stays open, because more transactions or a change line
// may still belong to it.
void JournalStepWalker::closeTransaction() {
  if (inTransaction_) nameStep(step_, description_, transaction_);
  transaction_ = {};
  inTransaction_ = false;
}

void JournalStepWalker::handOn() {
  if (open_) onStep_(std::move(step_));
  // step_ has just been moved from, so it is made new before the next heading fills it.
  step_ = RecordedStep{};
  open_ = false;
}

void JournalStepWalker::readLine(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  std::string date, code, description;
  if (readHeading(line, date, code, description)) {
    closeTransaction();
    // A heading with the open step's id adds a transaction to that step, which keeps the date of
    // its first. Another id ends the step, even if the same id turns up again further on.
    if (!open_ || step_.stepId != code) {
      handOn();
      open_ = true;
      step_.stepId = code;
      step_.date = date;
    }
    description_ = description;
    step_.descriptions.push_back(description);
    inTransaction_ = true;
    return;
  }
  // A blank line, a change line or a heading of another form ends the transaction. The indented
  // lines under a foreign heading then find inTransaction_ false and are skipped.
  if (!line.starts_with("    ")) {
    closeTransaction();
    StepChanges changes;
    // A change line follows its step's transactions, so it counts only while that step is open and
    // the ids match.
    if (open_ && readStepChangeLine(line, changes) && changes.stepId == step_.stepId) {
      StepChanges& kept = step_.changes;
      kept.stepId = changes.stepId;
      // With several change lines for one step, the last checking figures replace the earlier
      // ones, while the items add up.
      if (changes.checkingChanged) {
        kept.checkingChanged = true;
        kept.checkingBefore = changes.checkingBefore;
        kept.checkingAfter = changes.checkingAfter;
        kept.changeBefore = changes.changeBefore;
        kept.changeAfter = changes.changeAfter;
      }
      kept.items.insert(kept.items.end(), changes.items.begin(), changes.items.end());
    }
    return;
  }
  if (!inTransaction_) return;
  if (line.starts_with("    ; ")) {
    readComment(line.substr(6), step_);
    return;
  }
  std::string& account = account_;  // its room kept from line to line
  std::int64_t cents = 0;
  if (!parseJournalPosting(line, account, cents)) return;
  if (transaction_.count++ == 0) transaction_.firstCents = cents;
  transaction_.lastCents = cents;
  // Opening balances still count in transaction_, but they are not money the step moved.
  if (description_ != kOpeningDescription) step_.postings.push_back({account, cents});
  // Income is posted as a negative amount, so the sign is turned: a posting of -50000 cents is
  // kept as a deposit of 50000.
  if (description_.starts_with("deposit from ") && account.starts_with(kIncomePrefix))
    step_.deposits.push_back({account, -cents});
  if (description_.starts_with("payment ") && account.starts_with(core::kExpensePrefix))
    step_.paidAccount = account;
}

std::vector<RecordedStep> journalStepsOf(std::string_view text) {
  std::vector<RecordedStep> steps;
  JournalStepWalker walker([&steps](RecordedStep&& step) { steps.push_back(std::move(step)); });
  walker.take(text);
  walker.finish();
  return steps;
}

namespace {

// The steps the journal's last ones can reach back to.
constexpr size_t kStepsWithinReach = 200;

// A step's part of the history.
void addToHistory(StepHistory& history, const RecordedStep& step) {
  // Later steps overwrite earlier ones here, so steps must be added in journal order for "last" to
  // hold.
  for (const auto& [account, cents] : step.deposits) history.deposits[account] = {step.date, cents};
  if (step.isBillPayment && !step.paidAccount.empty()) {
    history.lastPayments[step.paidAccount] = {step.date, step.dueKey, step.owedCents};
    // A part payment that leaves 2000 cents owed updates lastPayments but settles nothing. A
    // payment with no owed tag has 0 and settles its due date, if it names one.
    if (step.owedCents == 0 && !step.dueKey.empty())
      history.settled[step.paidAccount][step.dueKey] = step.date;
  }
}

// The history of steps of which the last are still within reach of a
// take-back: those are counted once it is known which were taken back.
class HistoryBuilder {
 public:
  void take(RecordedStep&& step) {
    // The date is read before the step is moved away. Steps that take another back set it too.
    lastDate_ = step.date;
    recent_.push_back(std::move(step));
    if (recent_.size() > kStepsWithinReach) {
      if (recent_.front().undoes.empty()) addToHistory(settled_, recent_.front());
      recent_.pop_front();
    }
  }
  StepHistory history() const {
    StepHistory history = settled_;
    std::set<std::string> takenBack;
    // A take-back stands after the step it undoes, so the ids are gathered in a first pass, before
    // any step of the window is counted.
    for (const RecordedStep& step : recent_)
      if (!step.undoes.empty()) takenBack.insert(step.undoes);
    for (const RecordedStep& step : recent_)
      if (step.undoes.empty() && !takenBack.contains(step.stepId)) addToHistory(history, step);
    history.lastDate = lastDate_;
    return history;
  }
  std::vector<RecordedStep> recent(size_t most) const {
    // With 5 steps held and 3 asked for, from is 2, and the last three come back oldest first.
    const size_t from = recent_.size() > most ? recent_.size() - most : 0;
    return {recent_.begin() + static_cast<std::ptrdiff_t>(from), recent_.end()};
  }

 private:
  StepHistory settled_;
  std::deque<RecordedStep> recent_;
  std::string lastDate_;
};

// The journal of dataDir through the builder, as a stream.
HistoryBuilder builtFrom(const std::filesystem::path& dataDir) {
  HistoryBuilder builder;
  JournalStepWalker walker([&builder](RecordedStep&& step) { builder.take(std::move(step)); });
  std::filesystem::path path;
  core::FilePiecesRead outcome;
  if (!journalPath(dataDir, path)) return builder;
  const core::Status read = core::readFileInPieces(
      path, kJournalFileName, 0,
      [&walker](std::string_view piece) {
        walker.take(piece);
        return true;
      },
      outcome);
  // Steps may already have reached the builder when a read fails. An empty one is returned
  // instead, so that half a journal does not pass for the whole.
  if (!read) return HistoryBuilder{};
  walker.finish();
  return builder;
}

}  // namespace

StepHistory stepHistoryOf(std::string_view journalText) {
  HistoryBuilder builder;
  JournalStepWalker walker([&builder](RecordedStep&& step) { builder.take(std::move(step)); });
  walker.take(journalText);
  walker.finish();
  return builder.history();
}

StepHistory stepHistoryIn(const std::filesystem::path& dataDir) {
  return builtFrom(dataDir).history();
}

std::vector<RecordedStep> lastJournalSteps(const std::filesystem::path& dataDir, size_t most) {
  return builtFrom(dataDir).recent(std::min(most, kStepsWithinReach));
}

}  // namespace budget
