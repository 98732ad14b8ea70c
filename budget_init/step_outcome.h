#pragma once
// How a field step of a budget item, the budget entry and the review step
// ended. The step decides it where it ends; the caller must act on it, so a
// forgotten check does not compile. menuReturn still tells the save prompts
// and returnToMenu how Z ended.

#include "budget_init/answer_handling.h"
#include "budget_init/tally_run.h"
#include "core/saving.h"

namespace tallyset {

enum class [[nodiscard]] StepOutcome{
    WentOn,       // the field is stored (or needed no answer): the entry goes on
    Done,         // D ended the entry (refused without MISC: miscMissing is set as well)
    LeftForMenu,  // Z, at the step or in the editor E opened: the save question is answered
};

// D and Z both end the entry of the item; only Z goes back to the menu.
inline bool endsTheEntry(StepOutcome outcome) {
  return outcome != StepOutcome::WentOn;
}

// The outcome of a step that a D or Z, taken by the answer handling, ended.
inline StepOutcome stepEndedBy(AnswerOutcome answer) {
  return answer == AnswerOutcome::LeftForMenu ? StepOutcome::LeftForMenu : StepOutcome::Done;
}

// For a step that ends on an answer it did not ask itself (MISC's frequency
// is supplied, not asked): the outcome the last answer stands for.
inline StepOutcome outcomeOfLastAnswer(const TallyRun& run) {
  if (run.suite.menuReturn != core::MenuReturn::None) return StepOutcome::LeftForMenu;
  return run.w.answer == "D" ? StepOutcome::Done : StepOutcome::WentOn;
}

// How the budget entry (runBudgetEntry) or the review step ended.
enum class [[nodiscard]] EntryOutcome{
    Finished,     // ran to its end, or D ended it: the flow goes on
    LeftForMenu,  // Z somewhere inside: the save question is answered
};

// A step left with Z goes back to the menu through returnToMenu, which
// reloads the last save when the answer was not to save. True when it did.
inline bool leftForMenu(core::Suite& suite, EntryOutcome outcome) {
  if (outcome != EntryOutcome::LeftForMenu) return false;
  core::returnToMenu(suite);
  return true;
}

}  // namespace tallyset
