#pragma once
// How a step of the budget session ended. The step decides it where it ends;
// the caller must act on it, so a forgotten check does not compile.
// menuReturn still tells returnToMenu whether Z saved.

#include "core/saving.h"
#include "core/suite.h"

namespace budget {

enum class [[nodiscard]] SessionStepOutcome{
    WentOn,       // ran to its end (or D ended it): the session goes on
    LeftForMenu,  // Z somewhere inside: the save question is answered
};

// The end of a step on the session menu: one left with Z goes back to the
// menu through returnToMenu, which reloads the last save when the answer
// was not to save.
inline void closeStep(core::Suite& suite, SessionStepOutcome outcome) {
  if (outcome == SessionStepOutcome::LeftForMenu) core::returnToMenu(suite);
}

}  // namespace budget
