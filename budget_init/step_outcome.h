#pragma once
// How a field step of a budget item ended. The step decides it where it
// ends; the caller must act on it, so a forgotten check does not compile.
// menuReturn still tells the save prompts and the main loop how Z ended.

#include "budget_init/tally_run.h"

namespace tallyset {

enum class [[nodiscard]] StepOutcome{
    WentOn,  // the field is stored (or needed no answer): the entry goes on
    Left,    // D ended the entry, or Z left it for the menu (menuReturn set)
};

// For a step that ends on an answer it did not ask itself (MISC's frequency
// is supplied, not asked): the outcome the last answer stands for.
inline StepOutcome outcomeOfLastAnswer(const TallyRun& run) {
  return run.suite.menuReturn != 0 || run.w.answer == "D" ? StepOutcome::Left : StepOutcome::WentOn;
}

}  // namespace tallyset
