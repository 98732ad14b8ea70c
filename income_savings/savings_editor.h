#pragma once
// The savings correction editor and the letter commands of the savings prompts.

#include <string_view>

#include "income_savings/purse_run.h"

namespace purserep {

void runSavingsEditor(PurseRun& run);
// E or Z (either case) typed at a savings prompt; true when acted on.
bool applySavingsCommand(PurseRun& run, std::string_view text);

}  // namespace purserep
