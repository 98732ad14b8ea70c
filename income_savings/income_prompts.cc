#include <cmath>

#include "console/console.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/screen_text.h"
#include "income_savings/income_block.h"
#include "income_savings/income_cells.h"
#include "income_savings/income_editor.h"

// The code, amount and frequency prompts of one income source.
namespace purserep {

namespace {

bool isHelp(std::string_view text) { return text == "H" || text == "h"; }

void setSource(PurseRun& run, int source) {
  run.w.currentSource = static_cast<std::int16_t>(source);
  run.w.entryRow = static_cast<std::int16_t>(incomeRowOf(source));
}

// What a prompt does after a letter command: true when it asks its question
// again (E: the editor has ended), false when it returns (D, Z, or a Z inside
// the editor). The question is asked again after E whatever the editor left in
// editorReturn, so that the letter is never taken as the code or amount.
bool askAgainAfterCommand(PurseRun& run, CommandOutcome outcome) {
  if (outcome != CommandOutcome::AskAgain) return false;
  run.w.editorReturn = EditorReturn::None;
  return true;
}

// The outcome of a prompt that a letter command ended.
PromptOutcome endedBy(CommandOutcome outcome) {
  return outcome == CommandOutcome::LeftForMenu ? PromptOutcome::LeftForMenu : PromptOutcome::Done;
}

// --- code prompt ---

std::string readCode(PurseRun& run, int source) {
  auto& suite = run.suite;
  showMarker(run, run.w.entryRow, kIncomeCodeColumn);
  core::useRole(suite, core::Role::Prompt);
  core::blankRow(suite, 24);
  core::useRole(suite, core::Role::HelpLine);
  core::blankRow(suite, 23);
  core::showAt(suite, 23, 1, kIncomeEntryHelp);
  core::useRole(suite, core::Role::Prompt);
  core::locate(suite, 24, 1);
  core::show(suite, "Enter Source #");
  core::show(suite, core::formatNumber(source));
  core::show(suite, ". If none, press <ENTER>.");
  return console::readLine(suite.con);
}

void refuseLongCode(PurseRun& run, const std::string& code) {
  auto& suite = run.suite;
  core::useRole(suite, core::Role::Prompt);
  core::blankRow(suite, 24);
  core::locate(suite, 24, 1);
  core::show(suite, "Your entry, ");
  core::show(suite, code);
  core::show(suite, ", is over 5 characters. Press any key.");
  // A long entry carries the end of the message on to row 25; it goes with the key.
  const bool carriedOn = suite.con.screen.row == console::kRows;
  core::waitKey(suite);
  if (carriedOn) core::blankRow(suite, console::kRows);
}

void storeCode(PurseRun& run, int source, const std::string& code) {
  core::IncomeSource& income = incomeSource(run, source);
  if (code.empty()) {
    income.incomeCode = core::kVacantCode;
    income.incomeFigure = 0;
  } else {
    income.incomeCode = code;
  }
  core::useRole(run.suite, core::Role::Normal);
  core::showAt(run.suite, run.w.entryRow, 4, core::formatText(income.incomeCode));
}

// --- amount and frequency prompts ---

enum class AmountOutcome { Stored, AskAgain, Done, LeftForMenu };

// A letter command at the amount or frequency prompt: asked again after E,
// otherwise the amount prompt ends as the command says.
AmountOutcome amountAfterCommand(PurseRun& run, CommandOutcome outcome) {
  if (askAgainAfterCommand(run, outcome)) return AmountOutcome::AskAgain;
  return outcome == CommandOutcome::LeftForMenu ? AmountOutcome::LeftForMenu : AmountOutcome::Done;
}

struct FrequencyChoice {
  std::string_view letter;
  std::string_view rest;
};

void showChoices(PurseRun& run, std::initializer_list<FrequencyChoice> choices) {
  for (const FrequencyChoice& choice : choices) {
    core::useRole(run.suite, core::Role::KeyLetter);
    core::show(run.suite, choice.letter);
    core::useRole(run.suite, core::Role::Prompt);
    core::show(run.suite, choice.rest);
  }
}

void showFrequencyQuestion(PurseRun& run) {
  auto& suite = run.suite;
  core::useRole(suite, core::Role::Prompt);
  core::blankRow(suite, 24);
  core::showAt(suite, 24, 1, "How often received? ");
  showChoices(run, {{"W", "eekly, "}, {"B", "iweekly, "}, {"T", "wice monthly, "},
                    {"M", "onthly, "}, {"Q", "uarterly, "}});
  core::locate(suite, 25, 1);
  showChoices(run, {{"S", "emiannually, "}, {"A", "nnually"}});
}

bool isFrequencyLetter(const std::string& key) {
  return key.size() == 1 && std::string_view("WBTMQSA").find(key[0]) != std::string_view::npos;
}

void blankPromptRows(PurseRun& run) {
  core::useRole(run.suite, core::Role::Prompt);
  core::blankRow(run.suite, 24);
  core::blankRow(run.suite, 25);
}

void refuseFrequency(PurseRun& run, const std::string& key) {
  auto& suite = run.suite;
  blankPromptRows(run);
  core::locate(suite, 24, 1);
  core::show(suite, "Your entry was ");
  core::show(suite, key);
  core::show(suite, ". Please enter W,B,T,M,Q,S,or A.");
  core::show(suite, " Press any key.");
  core::waitKey(suite);
  blankPromptRows(run);
}

// Asks until a frequency letter or a letter command is pressed; returns it
// upper-cased.
std::string readFrequency(PurseRun& run) {
  for (;;) {
    showFrequencyQuestion(run);
    const std::string key = core::upperCase(core::waitKey(run.suite));
    if (key == "H") {
      showIncomeExplanation(run, true);
    } else if (isFrequencyLetter(key) || key == "Z" || key == "E" || key == "D") {
      return key;
    } else {
      refuseFrequency(run, key);
    }
  }
}

// The frequency of a typed amount and the stored figure. An amount whose
// figure would pass single precision is refused like an entry in error.
AmountOutcome convertWithFrequency(PurseRun& run, int source, const std::string& text,
                                   float amount) {
  const std::string key = readFrequency(run);
  run.w.answer = key;
  if (!isFrequencyLetter(key)) {
    // E: after the editor the amount of this source is entered again, since
    // the frequency the figure needs was not given.
    return amountAfterCommand(run, applyIncomeCommand(run, key));
  }
  const float figure = convertIncomeAmount(amount, key[0], run.suite.data.programType);
  if (!std::isfinite(figure)) {
    blankPromptRows(run);
    showNumberEntryError(run, text, NumberForm::FullRow);
    return AmountOutcome::AskAgain;
  }
  incomeSource(run, source).incomeFigure = figure;
  return AmountOutcome::Stored;
}

std::string readAmount(PurseRun& run, int source) {
  auto& suite = run.suite;
  core::useRole(suite, core::Role::Prompt);
  core::locate(suite, 24, 1);
  core::show(suite, "Enter amount of Source: ");
  core::show(suite, core::formatNumber(source));
  core::show(suite, "? ");
  return console::readLine(suite.con);
}

// One pass of the amount prompt from the marker on (steps 1 to 9).
AmountOutcome amountPass(PurseRun& run, int source) {
  auto& suite = run.suite;
  showMarker(run, run.w.entryRow, kIncomeAmountColumn);
  core::useRole(suite, core::Role::Prompt);
  core::blankRow(suite, 24);
  for (;;) {
    const std::string text = readAmount(run, source);
    run.w.answer = text;
    const NumberEntry entry = checkNumberEntry(run, text, NumberForm::FullRow);
    if (entry.kind == EntryKind::Rejected) continue;
    if (isHelp(text)) {
      core::blankRow(suite, 24);
      showIncomeExplanation(run, true);
      core::useRole(suite, core::Role::Prompt);
      continue;
    }
    if (entry.kind == EntryKind::CommandLetter) {
      return amountAfterCommand(run, applyIncomeCommand(run, text));
    }
    if (text == "0") {
      incomeSource(run, source).incomeFigure = 0;
      return AmountOutcome::Stored;
    }
    return convertWithFrequency(run, source, text, entry.value);
  }
}

}  // namespace

PromptOutcome enterIncomeCode(PurseRun& run, int source) {
  if (!isIncomeIndex(source)) return outcomeOfLastAnswer(run);
  setSource(run, source);
  run.w.entryColumn = kIncomeCodeColumn;
  for (;;) {
    const std::string code = readCode(run, source);
    run.w.answer = code;
    if (isHelp(code)) {
      showIncomeExplanation(run, true);
      continue;
    }
    if (code.size() > 5) {
      refuseLongCode(run, code);
      continue;
    }
    core::useRole(run.suite, core::Role::Prompt);
    core::blankRow(run.suite, 24);
    const CommandOutcome command = applyIncomeCommand(run, code);
    if (command != CommandOutcome::NotACommand) {
      if (askAgainAfterCommand(run, command)) continue;
      return endedBy(command);
    }
    eraseMarker(run, run.w.entryRow, kIncomeCodeColumn);
    storeCode(run, source, code);
    if (incomeSource(run, source).incomeCode != core::kVacantCode) {
      run.w.entryColumn = kIncomeAmountColumn;  // the amount is next
      return PromptOutcome::WentOn;
    }
    showIncomeFigure(run, source);
    // One cell corrected from the income changes editor, or the last source.
    if (run.w.changeMode == ChangeMode::IncomeChanges || source == core::kIncomeSources)
      return PromptOutcome::WentOn;
    ++source;
    setSource(run, source);
    core::useRole(run.suite, core::Role::Normal);
    core::showAt(run.suite, run.w.entryRow, 2, core::formatMask(source, "#"));
  }
}

PromptOutcome enterIncomeAmount(PurseRun& run, int source) {
  if (!isIncomeIndex(source)) return outcomeOfLastAnswer(run);
  setSource(run, source);
  run.w.entryColumn = kIncomeAmountColumn;
  AmountOutcome outcome = AmountOutcome::AskAgain;
  while (outcome == AmountOutcome::AskAgain) outcome = amountPass(run, source);
  if (outcome == AmountOutcome::Done) return PromptOutcome::Done;
  if (outcome == AmountOutcome::LeftForMenu) return PromptOutcome::LeftForMenu;
  blankPromptRows(run);
  eraseMarker(run, run.w.entryRow, kIncomeAmountColumn);
  showIncomeFigure(run, source);
  return PromptOutcome::WentOn;
}

}  // namespace purserep
