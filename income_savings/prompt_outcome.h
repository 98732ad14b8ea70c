#pragma once
// How a prompt of the income or savings block ended. The prompt decides it
// where it ends; the caller must act on it. menuReturn still tells the save
// prompts and the main loop how Z ended.

#include "income_savings/purse_run.h"

namespace purserep {

enum class [[nodiscard]] PromptOutcome{
    WentOn,       // the answer is stored (or the source skipped): the entry goes on
    Done,         // D: the income entry ends (the savings prompts take no D)
    LeftForMenu,  // Z, at the prompt or in the editor E opened: menuReturn is set
};

// How a letter command typed at a prompt was taken; the prompt must act on it.
enum class [[nodiscard]] CommandOutcome{
    NotACommand,  // an answer for the prompt itself
    AskAgain,     // E: the editor ended with D, the prompt asks its question again
    Done,         // D: the income entry ends
    LeftForMenu,  // Z, at the prompt or in the editor E opened: the save question is answered
};

// For a prompt that asked nothing (no such source or account): what the last
// answer stands for.
inline PromptOutcome outcomeOfLastAnswer(const PurseRun& run) {
  if (run.suite.menuReturn != core::MenuReturn::None) return PromptOutcome::LeftForMenu;
  return run.w.answer == "D" ? PromptOutcome::Done : PromptOutcome::WentOn;
}

}  // namespace purserep
