#include "income_savings/income_editor.h"

#include <algorithm>

#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/saving.h"
#include "core/screen_text.h"
#include "income_savings/income_block.h"
#include "income_savings/income_cells.h"

// The cursor editor over the ESTIMATED INCOME block and the letter commands
// the income prompts share.
namespace purserep {

namespace {

// Keeps the marker on a cell of the block, whatever position it was handed.
void keepOnIncomeCell(PurseWork& w) {
  w.entryRow = std::clamp<std::int16_t>(w.entryRow, kFirstIncomeRow, kLastIncomeRow);
  if (w.entryColumn != kIncomeCodeColumn) w.entryColumn = kIncomeAmountColumn;
}

// Arrow keys arrive as their scan letter; so do the same capitals typed.
// Returns false when the key is not a move.
bool moveMarker(PurseRun& run, const std::string& key) {
  PurseWork& w = run.w;
  if (!core::isArrow(key)) return false;
  eraseMarker(run, w.entryRow, w.entryColumn);
  if (key == core::kRightArrow) w.entryColumn = kIncomeAmountColumn;
  if (key == core::kLeftArrow) w.entryColumn = kIncomeCodeColumn;
  if (key == core::kDownArrow && w.entryRow < kLastIncomeRow) ++w.entryRow;
  if (key == core::kUpArrow && w.entryRow > kFirstIncomeRow) --w.entryRow;
  return true;
}

// A correction left with D changed nothing: the cell blanked for it shows
// its stored value again, so the block never hides a figure the total holds.
void showStoredCell(PurseRun& run, bool codeCell) {
  const int source = run.w.entryRow - 3;
  if (!isIncomeIndex(source)) return;
  if (codeCell) {
    core::useRole(run.suite, core::Role::Normal);
    core::showAt(run.suite, run.w.entryRow, 4,
                 core::formatText(incomeSource(run, source).incomeCode));
  } else {
    showIncomeFigure(run, source);
  }
}

// R: the cell under the marker is entered again through its own prompt.
PromptOutcome correctCell(PurseRun& run) {
  auto& suite = run.suite;
  const int source = run.w.entryRow - 3;
  const bool codeCell = run.w.entryColumn == kIncomeCodeColumn;
  core::useRole(suite, core::Role::Normal);
  run.w.currentSource = static_cast<std::int16_t>(source);
  PromptOutcome outcome = PromptOutcome::WentOn;
  if (codeCell) {
    core::showAt(suite, run.w.entryRow, 4, "      ");
    outcome = enterIncomeCode(run, source);
  } else {
    core::showAt(suite, run.w.entryRow, 10, "        ");
    outcome = enterIncomeAmount(run, source);
  }
  if (outcome == PromptOutcome::Done) showStoredCell(run, codeCell);
  return outcome;
}

void showEditorHelp(PurseRun& run) {
  core::useRole(run.suite, core::Role::Prompt);
  core::blankRow(run.suite, 24);
  core::showAt(run.suite, 24, 1, kIncomeEditorHelp);
}

void blankHelpLine(PurseRun& run) {
  core::useRole(run.suite, core::Role::HelpLine);
  core::blankRow(run.suite, 23);
}

// D: an editor opened by E from an entry prompt tells that prompt which
// question to ask again.
void finishEditor(PurseRun& run) {
  PurseWork& w = run.w;
  eraseMarker(run, w.entryRow, w.entryColumn);
  blankHelpLine(run);
  if (w.changeMode != ChangeMode::None) return;
  if (w.savedColumn == kIncomeCodeColumn) w.editorReturn = EditorReturn::AskCodeAgain;
  if (w.savedColumn == kIncomeAmountColumn) w.editorReturn = EditorReturn::AskAmountAgain;
}

// E at a prompt: the editor runs from the prompt's cell and the prompt's
// position comes back afterwards. The saved values of an editor further out
// (E typed at a prompt reached through R) are kept for it.
PromptOutcome openEditorFromPrompt(PurseRun& run) {
  PurseWork& w = run.w;
  const PurseWork outer = w;
  w.savedRow = w.entryRow;
  w.savedColumn = w.entryColumn;
  w.savedItem = w.currentSource;
  showEditorHelp(run);
  const PromptOutcome outcome = runIncomeEditor(run);
  eraseMarker(run, w.entryRow, w.entryColumn);
  w.entryRow = w.savedRow;
  w.entryColumn = w.savedColumn;
  w.currentSource = w.savedItem;
  w.savedRow = outer.savedRow;
  w.savedColumn = outer.savedColumn;
  w.savedItem = outer.savedItem;
  return outcome;
}

}  // namespace

PromptOutcome runIncomeEditor(PurseRun& run) {
  auto& suite = run.suite;
  keepOnIncomeCell(run.w);
  for (;;) {
    showMarker(run, run.w.entryRow, run.w.entryColumn);
    const std::string key = core::arrowOf(core::waitKey(suite));
    if (moveMarker(run, key)) continue;
    if (key == "R" || key == "r") {
      blankHelpLine(run);
      const PromptOutcome corrected = correctCell(run);
      blankHelpLine(run);
      showEditorHelp(run);
      if (corrected == PromptOutcome::LeftForMenu) return PromptOutcome::LeftForMenu;
      keepOnIncomeCell(run.w);
    } else if (key == "D" || key == "d") {
      finishEditor(run);
      return PromptOutcome::Done;
    } else if (key == "Z" || key == "z") {
      static_cast<void>(applyIncomeCommand(run, key));  // Z: always the save question
      return PromptOutcome::LeftForMenu;
    }
  }
}

CommandOutcome applyIncomeCommand(PurseRun& run, std::string_view text) {
  if (text == "D" || text == "d") {
    run.w.answer = "D";
    return CommandOutcome::Done;
  }
  if (text == "E" || text == "e") {
    run.w.answer = std::string(text);
    const PromptOutcome editor = openEditorFromPrompt(run);
    return editor == PromptOutcome::LeftForMenu ? CommandOutcome::LeftForMenu
                                                : CommandOutcome::AskAgain;
  }
  if (text == "Z" || text == "z") {
    run.w.answer = std::string(text);
    core::askSaveOnMenu(run.suite);
    return CommandOutcome::LeftForMenu;
  }
  return CommandOutcome::NotACommand;
}

}  // namespace purserep
