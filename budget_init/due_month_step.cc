#include <cmath>
#include <string>

#include "budget_init/answer_handling.h"
#include "budget_init/budget_compute.h"
#include "budget_init/budget_entry.h"
#include "budget_init/entry_prompts.h"
#include "budget_init/item_steps.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/rounding.h"
#include "core/screen_text.h"

namespace tallyset {

namespace {

// How many months ahead the next due month may lie: a quarterly item is due
// within 3 months, a semiannual one within 6; an annual one has no limit (0).
int monthsAllowedAhead(const std::string& frequency) {
  if (frequency == "Q") return 3;
  if (frequency == "S") return 6;
  return 0;
}

// The range rule runs on the value of the line before its letters are
// looked at, so D, E, Z and H count as month 0 here.
bool tooFarAhead(TallyRun& run, const std::string& frequency, const std::string& line) {
  const int allowed = monthsAllowedAhead(frequency);
  if (allowed == 0) return false;
  const int sessionMonth = run.suite.session.sessionMonth;
  double month = answerValue(line);
  if (sessionMonth > month) month += 12;
  if (month - sessionMonth <= allowed) return false;

  clearPromptRow(run, 24);
  clearPromptRow(run, 25);
  core::showAt(run.suite, 24, 1, "Your entry, ");
  core::show(run.suite, line);
  core::show(run.suite, " is in error. It is more than ");
  core::show(run.suite, core::formatNumber(allowed));
  core::show(run.suite, " months from");
  core::show(run.suite, " the current; ");
  core::showAt(run.suite, 25, 1, "date. Please enter the correct month. To continue, press any key.");
  core::waitKey(run.suite);
  clearPromptRow(run, 25);
  return true;
}

void refuseMonth(TallyRun& run, const std::string& line) {
  clearPromptRow(run, 24);
  core::showAt(run.suite, 24, 1, "Your entry=");
  core::show(run.suite, line);
  core::show(run.suite, ". Please enter 1 - 12 after pressing key. ");
  core::waitKey(run.suite);
}

// The months of the year in which the item is due, from its next due month.
void setDueMonths(core::BudgetItem& it, int dueMonth) {
  auto& flags = it.dueMonthFlag;
  for (int month = 1; month <= 12; ++month) flags[static_cast<size_t>(month)] = 0;
  const int step = it.frequency == "Q" ? 3 : it.frequency == "S" ? 6 : 12;
  for (int month = dueMonth; month < dueMonth + 12; month += step) {
    flags[static_cast<size_t>(month > 12 ? month - 12 : month)] = 1;
  }
}

}  // namespace

StepOutcome enterDueMonth(TallyRun& run) {
  auto& w = run.w;
  if (!core::isItemIndex(w.currentItem)) return outcomeOfLastAnswer(run);
  auto& it = item(run, w.currentItem);
  for (;;) {
    showPrompt(run, 24, "In which month is this item next due? (1-12) ");
    const std::string line = core::upperCase(console::readLine(run.suite.con));
    std::string previousAnswer = w.answer;
    w.answer = line;
    if (tooFarAhead(run, it.frequency, line)) {
      w.answer = previousAnswer;
      continue;
    }
    if (line == "E") {
      refuseCorrection(run);
      continue;
    }
    // E was refused above: AskAgain is H's help.
    const AnswerOutcome handled = handleSpecialAnswer(run);
    if (endsTheStep(handled)) return stepEndedBy(handled);
    if (handled == AnswerOutcome::AskAgain) continue;

    const double value = answerValue(line);
    if (value < 1 || value > 12) {
      refuseMonth(run, line);
      continue;
    }
    const int dueMonth = static_cast<int>(core::roundHalfToEven(value));
    setDueMonths(it, dueMonth);
    // The week adjustment of the arrears needs the session's week or payday.
    if (budgetCycle(run) != 'M' && !ensureWeekOrPayday(run)) return StepOutcome::LeftForMenu;
    computePeriodicItemArrears(run, w.currentItem, dueMonth);
    return StepOutcome::WentOn;
  }
}

}  // namespace tallyset
