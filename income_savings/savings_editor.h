#pragma once
// The savings correction editor and the letter commands of the savings prompts.

#include <string_view>

#include "income_savings/prompt_outcome.h"
#include "income_savings/purse_run.h"

namespace purserep {

// Ends on D (Done) or on Z, here or in a corrected cell (LeftForMenu).
PromptOutcome runSavingsEditor(PurseRun& run);
// E or Z (either case) typed at a savings prompt, acted on; any other text
// is NotACommand.
CommandOutcome applySavingsCommand(PurseRun& run, std::string_view text);

}  // namespace purserep
