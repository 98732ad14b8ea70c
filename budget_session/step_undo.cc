/*
 * Works out which recorded steps can be taken back and builds the journal text that does it. Both
 * the list and the single take-back start from the standing steps, newest first, so the front of
 * that list is what goes back next. Taking it back needs the data set to still hold the step's
 * result; the earlier values then go into a copy and the postings are netted and negated. Nothing
 * is written here: the caller gets the new data set and text to record.
 */
#include "budget_session/step_undo.h"

#include <algorithm>
#include <set>

#include "bank_statement/bank_ids.h"
#include "budget_session/journal_reconcile.h"

namespace budget {

namespace {

bool isAdjustment(const RecordedStep& step) {
  return std::find(step.descriptions.begin(), step.descriptions.end(),
                   std::string(kAdjustmentDescription)) != step.descriptions.end();
}

// Without recorded changes there are no earlier values to restore, and without a description
// nothing names the step in the list or in the reversal's heading.
bool canBeTakenBack(const RecordedStep& step) {
  return step.undoes.empty() && !isAdjustment(step) && !step.changes.empty() && !step.what.empty();
}

// The steps not taken back, most recent first, the take-backs left out.
std::vector<const RecordedStep*> standingSteps(const std::vector<RecordedStep>& steps) {
  // A first pass gathers the ids, since a take-back comes later in the journal than the step it
  // names. The pointers returned point into steps, which must outlive them.
  std::set<std::string> takenBack;
  for (const RecordedStep& step : steps)
    if (!step.undoes.empty()) takenBack.insert(step.undoes);
  std::vector<const RecordedStep*> standing;
  for (auto step = steps.rbegin(); step != steps.rend(); ++step)
    if (step->undoes.empty() && !takenBack.contains(step->stepId)) standing.push_back(&*step);
  return standing;
}

// The postings netted per account in the order they first come, turned round.
std::vector<JournalPosting> reversalOf(const RecordedStep& step) {
  // Spending 12 from an empty MISC moves 12 from free money through the envelope: the envelope
  // nets to 0 and is dropped, leaving free +12 and expenses -12.
  std::vector<JournalPosting> net;
  for (const JournalPosting& posting : step.postings) {
    auto found = std::find_if(net.begin(), net.end(), [&](const JournalPosting& p) {
      return p.account == posting.account;
    });
    if (found == net.end())
      net.push_back({posting.account, -posting.cents});
    else
      found->cents -= posting.cents;
  }
  std::erase_if(net, [](const JournalPosting& p) { return p.cents == 0; });
  return net;
}

}  // namespace

std::vector<StepToTakeBack> stepsToTakeBack(const std::vector<RecordedStep>& steps, size_t most) {
  std::vector<StepToTakeBack> list;
  for (const RecordedStep* step : standingSteps(steps)) {
    // Stops instead of skipping: an older step can only go back once the newer ones have.
    if (list.size() >= most || !canBeTakenBack(*step)) break;
    list.push_back({step->stepId, step->date, step->what, step->bankId});
  }
  return list;
}

TakeBack takeBackLatest(const std::vector<RecordedStep>& steps, const core::BudgetData& data) {
  TakeBack takeBack;
  const std::vector<const RecordedStep*> standing = standingSteps(steps);
  if (standing.empty() || !canBeTakenBack(*standing.front())) {
    // Emptiness is tested first because front() needs an element.
    takeBack.why = standing.empty() ? "There is no step to take back."
                                    : "The last step cannot be taken back (" +
                                          (isAdjustment(*standing.front())
                                               ? std::string("changes made outside the session")
                                               : std::string("it was recorded before steps "
                                                             "could be taken back")) +
                                          ").";
    return takeBack;
  }
  const RecordedStep& step = *standing.front();
  takeBack.step = {step.stepId, step.date, step.what, step.bankId};
  if (!holdsStepResult(data, step.changes)) {
    takeBack.why =
        "BUDGDATA has changed since that step (tallyset or purserep saved it): it cannot be "
        "taken back.";
    return takeBack;
  }
  // The changes go into a copy, so the caller's data set stays as it was.
  takeBack.after = data;
  putBackBefore(takeBack.after, step.changes);
  takeBack.reversal = reversalOf(step);
  takeBack.possible = true;
  return takeBack;
}

std::string takeBackText(const TakeBack& takeBack, const std::string& date,
                         const std::string& stepId, const core::BudgetData& before,
                         const core::BudgetData& after) {
  if (!takeBack.possible) return {};
  std::string text;
  if (!takeBack.reversal.empty()) {
    text = journalTransactionText(
        date, stepId, std::string(kTakeBackDescription) + takeBack.step.what, takeBack.reversal);
    // The tag goes under the heading, where hledger reads a transaction's tags.
    const size_t headingEnd = text.find('\n');
    // A statement line taken back may be brought in again.
    text.insert(headingEnd + 1,
                "    ; " + std::string(kUndoesTag) + takeBack.step.stepId + "\n" +
                    (takeBack.step.bankId.empty()
                         ? std::string()
                         : statement::undoneBankIdTagLine(takeBack.step.bankId)));
  }
  // The differences are listed under the take-back's own stepId, not the id of the step it
  // reverses.
  return text + stepChangesText(stepChangesOf(stepId, before, after));
}

}  // namespace budget
