#pragma once
// The income correction editor, the letter commands of the income prompts,
// and the number check shared by every amount prompt of PURSEREP.

#include <string_view>

#include "income_savings/prompt_outcome.h"
#include "income_savings/purse_run.h"

namespace purserep {

// Ends on D (Done) or on Z, here or in a corrected cell (LeftForMenu).
PromptOutcome runIncomeEditor(PurseRun& run);
// D, E or Z (either case) typed at an income prompt, acted on; any other
// text is NotACommand.
CommandOutcome applyIncomeCommand(PurseRun& run, std::string_view text);

enum class NumberForm { FullRow, Column20 };
enum class EntryKind { Number, CommandLetter, Rejected };
struct NumberEntry {
  EntryKind kind = EntryKind::Rejected;
  float value = 0;
};
// D, E, Z, H (either case) alone are command letters; otherwise only digits,
// blanks and full stops pass (the empty entry is 0). A refused entry gets the
// "is in error" message on row 24 (from column 1, or column 20) and one key.
NumberEntry checkNumberEntry(PurseRun& run, std::string_view text, NumberForm form);
// The "is in error" message of the number check, its key, and the blanking.
void showNumberEntryError(PurseRun& run, std::string_view text, NumberForm form);

}  // namespace purserep
