/*
 * Gives the field steps their shared screen output and answer reading, plus small lookups on the
 * item list and budget cycle. Each drawing helper selects its colour role before it writes, and
 * the role stays selected for whatever the caller draws next.
 */
#include "budget_init/entry_prompts.h"

#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/screen_text.h"
#include "core/week_of_month.h"

namespace tallyset {

void clearPromptRow(TallyRun& run, int row) {
  core::useRole(run.suite, core::Role::Prompt);
  core::blankRow(run.suite, row);
}

void showPrompt(TallyRun& run, int row, std::string_view text) {
  clearPromptRow(run, row);
  core::showAt(run.suite, row, 1, text);
}

void readAnswer(TallyRun& run) {
  run.w.answer = core::upperCase(console::readLine(run.suite.con));
}

void showMarker(TallyRun& run) {
  core::useRole(run.suite, core::Role::Marker);
  core::showAt(run.suite, run.w.entryRow, run.w.entryColumn, ">");
  // Without this, text the caller writes next without choosing a role would come out in the marker
  // colour.
  core::useRole(run.suite, core::Role::Normal);
}

void eraseMarker(TallyRun& run) { showCell(run, run.w.entryRow, run.w.entryColumn, " "); }

void showCell(TallyRun& run, int row, int column, std::string_view text) {
  core::useRole(run.suite, core::Role::Normal);
  core::showAt(run.suite, row, column, text);
}

void showOtherItemsHelpLine(TallyRun& run) {
  core::useRole(run.suite, core::Role::HelpLine);
  core::blankRow(run.suite, 23);
  core::showAt(run.suite, 23, 1, kOtherItemsHelpLine);
  core::useRole(run.suite, core::Role::Prompt);
}

bool isTimePaymentItem(const TallyRun& run, int i) { return i <= run.suite.data.timePaymentCount; }

bool markerOnLeftHalf(const TallyRun& run) {
  return isLeftHalfMarker(run.w.entryColumn);
}

char budgetCycle(const TallyRun& run) { return core::budgetCycleOf(run.suite.data); }

std::string ownCycleLetter(const TallyRun& run) {
  switch (budgetCycle(run)) {
    case 'W': return "W";
    case 'B': return "B";
    // The semimonthly letter cannot be S: as an item frequency, S already means due every 6
    // months.
    case 'S': return "T";
    default: return "I";
  }
}

int keyValue(std::string_view key) {
  // Longer input such as "12" gives 0 as well, so a result of 0 does not tell the key 0 from a key
  // that is no digit.
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return key[0] - '0';
  return 0;
}

}  // namespace tallyset
