#include <string>
#include <utility>

#include "budget_init/answer_handling.h"
#include "budget_init/entry_prompts.h"
#include "budget_init/field_help.h"
#include "budget_init/help_texts.h"

namespace tallyset {

namespace {

// The help is the automatic kind whatever the last answer was (an H typed
// at the previous prompt must not turn it into asked-for help).
void showHelpOfColumn(TallyRun& run) {
  std::string lastAnswer = std::exchange(run.w.answer, std::string());
  showFieldHelp(run);
  run.w.answer = std::move(lastAnswer);
}

}  // namespace

bool wantsAutomaticHelp(const TallyRun& run, AutoHelpRule rule) {
  if (run.w.entryRow != kFirstItemRow || run.w.correctingField != 0) return false;
  return rule == AutoHelpRule::AnyColumn || markerOnLeftHalf(run);
}

void showAutomaticHelp(TallyRun& run, AutoHelpRule rule) {
  if (wantsAutomaticHelp(run, rule)) showHelpOfColumn(run);
}

void clearAutomaticHelp(TallyRun& run, AutoHelpRule rule) {
  if (wantsAutomaticHelp(run, rule)) clearHelpArea(run);
}

bool wantsArrearsAutomaticHelp(const TallyRun& run) {
  return wantsAutomaticHelp(run, AutoHelpRule::LeftHalfOnly) &&
         run.suite.data.incomeSavingsInitiated == 0;
}

void showArrearsAutomaticHelp(TallyRun& run) {
  if (!wantsArrearsAutomaticHelp(run)) return;
  const std::int16_t column = run.w.entryColumn;
  // A monthly budget has no arrears note; its first arrears page is shown.
  run.w.entryColumn = budgetCycle(run) == 'M' ? kArrearsColumn : kArrearsNoteColumn;
  showHelpOfColumn(run);
  run.w.entryColumn = column;
}

}  // namespace tallyset
