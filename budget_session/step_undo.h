#pragma once
// Taking back the last recorded steps of the session, most recent first.
// A step taken back stays in the journal; a transaction that reverses it
// follows (its postings netted per account and turned round, tagged
// "undoes:ID"), and BUDGDATA gets back what the step changed, as the
// journal's lines of the step's changes give it. Both are recorded as one
// step, both files or neither (recordDataChange).
//
// A step can be taken back while BUDGDATA still holds what it left: once
// tallyset or purserep changed one of its fields, or the journal was
// brought to agree with changes made outside the session, the steps before
// that can no longer be taken back.

#include <string>
#include <vector>

#include "budget_session/step_history.h"
#include "core/budget_data.h"

namespace budget {

// A step that can be taken back, as the list names it.
struct StepToTakeBack {
  std::string stepId;
  std::string date;  // "YYYY-MM-DD"
  std::string what;  // "spending GROC $1689.00"
  std::string bankId;  // the statement line it brought in, "" for none
};

// The steps that can be taken back, most recent first, at most `most`: the
// last steps not taken back yet, up to one that cannot be (an adjustment, a
// step whose changes the journal does not hold, a take-back itself).
std::vector<StepToTakeBack> stepsToTakeBack(const std::vector<RecordedStep>& steps, size_t most);

// The most recent step taken back: the data set as before it and the
// postings that reverse it; possible is false, and why says so, when there
// is none or BUDGDATA no longer holds what it left.
struct TakeBack {
  bool possible = false;
  std::string why;
  StepToTakeBack step;
  core::BudgetData after;                // the data set with the step taken back
  std::vector<JournalPosting> reversal;  // netted per account, turned round
};
TakeBack takeBackLatest(const std::vector<RecordedStep>& steps, const core::BudgetData& data);

// The journal text of a take-back recorded under stepId on date, with the
// lines of what it changed (before: the data set as it is, after: as it
// becomes).
std::string takeBackText(const TakeBack& takeBack, const std::string& date,
                         const std::string& stepId, const core::BudgetData& before,
                         const core::BudgetData& after);

}  // namespace budget
