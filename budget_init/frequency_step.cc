#include <string>
#include <string_view>

#include "budget_init/answer_handling.h"
#include "budget_init/budget_compute.h"
#include "budget_init/budget_entry.h"
#include "budget_init/entry_prompts.h"
#include "budget_init/item_steps.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/screen_text.h"

namespace tallyset {

namespace {

// One choice of the frequency prompt: its letter in the key-letter colour,
// the rest of the word in the prompt colour.
void showChoice(TallyRun& run, std::string_view letter, std::string_view rest) {
  core::useRole(run.suite, core::Role::KeyLetter);
  core::show(run.suite, letter);
  core::useRole(run.suite, core::Role::Prompt);
  core::show(run.suite, rest);
}

void askFrequency(TallyRun& run) {
  showPrompt(run, 24, "Enter how often paid ");
  switch (budgetCycle(run)) {
    case 'W': showChoice(run, "W", "eekly, "); break;
    case 'B': showChoice(run, "B", "iweekly, "); break;
    case 'S': showChoice(run, "T", "wice mnthly "); break;
    default: break;
  }
  showChoice(run, "M", "onthly, ");
  showChoice(run, "Q", "uarterly, ");
  showChoice(run, "S", "emiannually ");
  clearPromptRow(run, 25);
  core::locate(run.suite, 25, 1);
  showChoice(run, "A", "nnually,");
  showChoice(run, "I", "ndefinite, ");
  readAnswer(run);
}

bool isOfferedAnswer(const TallyRun& run, const std::string& answer) {
  if (answer == "D" || answer == "E" || answer == "Z" || answer == "H") return true;
  if (answer == "M" || answer == "Q" || answer == "S" || answer == "A" || answer == "I") return true;
  return budgetCycle(run) != 'M' && answer == ownCycleLetter(run);
}

std::string_view offeredList(const TallyRun& run) {
  switch (budgetCycle(run)) {
    case 'W': return ". Please enter W,M,Q,S,A,or I";
    case 'B': return ". Please enter B,M,Q,S,A,or I";
    case 'S': return ". Please enter T,M,Q,S,A,or I";
    default: return ". Please enter M,Q,S,A,or I";
  }
}

void refuseFrequency(TallyRun& run) {
  clearPromptRow(run, 24);
  clearPromptRow(run, 25);
  core::showAt(run.suite, 24, 1, "You entered ");
  core::show(run.suite, run.w.answer);
  core::show(run.suite, offeredList(run));
  core::show(run.suite, "Press any key.");
  core::waitKey(run.suite);
  clearPromptRow(run, 24);
}

// The letter of the item (WentOn), or Done after D, LeftForMenu after Z.
StepOutcome chooseLetter(TallyRun& run, std::string& letter) {
  auto& w = run.w;
  for (;;) {
    // The last slot is MISC's: it is paid once per budget period.
    if (w.currentItem == run.suite.data.itemCount) {
      letter = ownCycleLetter(run);
      return StepOutcome::WentOn;
    }
    showAutomaticHelp(run, AutoHelpRule::LeftHalfOnly);
    askFrequency(run);
    clearAutomaticHelp(run, AutoHelpRule::LeftHalfOnly);
    if (!isOfferedAnswer(run, w.answer)) {
      refuseFrequency(run);
      continue;
    }
    if (w.answer == "E") {
      refuseCorrection(run);
      continue;
    }
    // E was refused above: AskAgain is H's help.
    const AnswerOutcome handled = handleSpecialAnswer(run);
    if (endsTheStep(handled)) return stepEndedBy(handled);
    if (handled == AnswerOutcome::AskAgain) continue;
    letter = w.answer;
    return StepOutcome::WentOn;
  }
}

void showLetter(TallyRun& run, const std::string& letter) {
  clearPromptRow(run, 25);
  eraseMarker(run);
  showCell(run, run.w.entryRow, run.w.entryColumn + 1, letter);
}

bool hasNoDueDate(const std::string& letter) {
  return letter == "W" || letter == "B" || letter == "T" || letter == "I";
}

// The week (W, B budgets) or half month (S budget) a monthly item is due.
int askDueWeek(TallyRun& run) {
  const bool halves = budgetCycle(run) == 'S';
  const int highest = halves ? 2 : 4;
  for (;;) {
    core::useRole(run.suite, core::Role::Prompt);
    core::showAt(run.suite, 24, 1,
                 halves ? "Is bill due in the 1st or 2nd half month? (1 or 2)"
                        : "Wk of month bill is due? (1-4) ");
    const std::string key = core::waitKey(run.suite);
    const int value = keyValue(key);
    if (value >= 1 && value <= highest) {
      run.w.answer = key;
      return value;
    }
    clearPromptRow(run, 24);
    core::showAt(run.suite, 24, 1, "Your entry was ");
    core::show(run.suite, key);
    core::show(run.suite, halves ? ". Please enter 1 OR 2." : ". Please enter 1,2,3,or 4.");
    core::show(run.suite, " Press any key.");
    core::waitKey(run.suite);
    clearPromptRow(run, 24);
  }
}

// A monthly item gets exactly one due-week flag, then its arrears.
StepOutcome enterDueWeek(TallyRun& run) {
  const int i = run.w.currentItem;
  showAutomaticHelp(run, AutoHelpRule::LeftHalfOnly);
  const int dueWeek = askDueWeek(run);
  clearAutomaticHelp(run, AutoHelpRule::LeftHalfOnly);
  // The answer is the week's digit: no command to act on.
  static_cast<void>(handleSpecialAnswer(run));

  auto& flags = item(run, i).dueWeekFlag;
  const int weeks = budgetCycle(run) == 'S' ? 2 : 5;
  for (int week = 1; week <= weeks; ++week) flags[static_cast<size_t>(week)] = 0;
  flags[static_cast<size_t>(dueWeek)] = 1;
  // The weeks-behind table has no row for a week or payday not yet asked.
  if (!ensureWeekOrPayday(run)) return StepOutcome::LeftForMenu;
  computeMonthlyItemArrears(run, i, dueWeek);
  return StepOutcome::WentOn;
}

// A corrected frequency with a due date asks the arrears again.
StepOutcome finishFrequency(TallyRun& run) {
  core::useRole(run.suite, core::Role::Normal);
  if (run.w.correctingField == 1) return enterArrears(run);
  return StepOutcome::WentOn;
}

}  // namespace

StepOutcome enterFrequency(TallyRun& run) {
  auto& w = run.w;
  if (!core::isItemIndex(w.currentItem)) return outcomeOfLastAnswer(run);
  std::string letter;
  const StepOutcome chosen = chooseLetter(run, letter);
  if (endsTheEntry(chosen)) return chosen;

  computeBudgetFigure(run, w.currentItem, letter);
  showLetter(run, letter);
  if (hasNoDueDate(letter)) {
    if (w.correctingField == 1) {
      w.correctingField = 0;
    } else {
      w.redoFlag = RedoFlag::NoDueDate;
    }
    // MISC's letter is supplied, not asked: the last answer is the payment's.
    return outcomeOfLastAnswer(run);
  }

  w.entryColumn = static_cast<std::int16_t>(w.entryColumn + (kArrearsColumn - kFrequencyColumn));
  showMarker(run);
  clearPromptRow(run, 24);

  if (letter == "Q" || letter == "S" || letter == "A") {
    const StepOutcome dueMonth = enterDueMonth(run);
    if (editorOpenedAtRowStart(w.savedColumn) || endsTheEntry(dueMonth)) return dueMonth;
    return finishFrequency(run);
  }
  // Monthly: a due week or half month, except in a monthly budget.
  clearPromptRow(run, 24);
  if (budgetCycle(run) != 'M') {
    const StepOutcome dueWeek = enterDueWeek(run);
    if (endsTheEntry(dueWeek)) return dueWeek;
  }
  return finishFrequency(run);
}

}  // namespace tallyset
