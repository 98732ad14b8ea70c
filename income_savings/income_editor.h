#pragma once
// The income correction editor, the letter commands of the income prompts,
// and the number check shared by every amount prompt of PURSEREP.

#include <string_view>

#include "income_savings/purse_run.h"

namespace purserep {

void runIncomeEditor(PurseRun& run);
// D, E or Z (either case) typed at an income prompt; returns true when the
// text was one of them and has been acted on.
bool applyIncomeCommand(PurseRun& run, std::string_view text);

enum class NumberForm { FullRow, Column20 };
enum class EntryKind { Number, CommandLetter, Rejected };
struct NumberEntry {
  EntryKind kind = EntryKind::Rejected;
  float value = 0;
};
NumberEntry checkNumberEntry(PurseRun& run, std::string_view text, NumberForm form);

}  // namespace purserep
