#pragma once
// How a step of the income-and-savings pass ended. The step decides it where
// it ends; the pass must act on it, so a forgotten case does not compile.
// menuReturn still tells returnToMenu whether Z saved.

namespace purserep {

enum class [[nodiscard]] PassOutcome{
    WentOn,       // the block is shown (and entered), or the question answered N
    AskAgain,     // Y at a changes question: the editor has ended, the question comes again
    LeftForMenu,  // Z, at the step or in an editor it opened: the save question is answered
};

}  // namespace purserep
