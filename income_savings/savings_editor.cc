#include "income_savings/savings_editor.h"

#include <algorithm>
#include <string>

#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/saving.h"
#include "core/screen_text.h"
#include "income_savings/savings_block.h"
#include "income_savings/savings_cells.h"

// The cursor editor over the SAVINGS block and the letter commands the
// savings prompts share.
namespace purserep {

namespace {

// Keeps the marker on a cell of the block, whatever position it was handed:
// row 14 has only its amount cell, rows 16 to 20 a code and an amount cell.
void keepOnSavingsCell(PurseWork& w) {
  if (!isReserveRow(w.entryRow)) {
    w.entryRow = w.entryRow > kLastReserveRow ? kLastReserveRow : kTotalSavingsRow;
  }
  if (w.entryRow == kTotalSavingsRow || w.entryColumn != kReserveCodeColumn)
    w.entryColumn = kSavingsAmountColumn;
}

// The marker is taken off in the colour then current.
void takeOffMarker(PurseRun& run) {
  blankMarkerCell(run, run.w.entryRow, run.w.entryColumn);
}

// Arrow keys arrive as their scan letter; so do the same capitals typed.
// Returns false when the key is not a move.
bool moveMarker(PurseRun& run, const std::string& key) {
  PurseWork& w = run.w;
  if (!core::isArrow(key)) return false;
  takeOffMarker(run);
  if (key == core::kRightArrow) w.entryColumn = kSavingsAmountColumn;
  if (key == core::kLeftArrow && w.entryRow != kTotalSavingsRow) w.entryColumn = kReserveCodeColumn;
  if (key == core::kDownArrow) {
    if (w.entryRow == kTotalSavingsRow) w.entryRow = kFirstReserveRow;
    else if (w.entryRow < kLastReserveRow) ++w.entryRow;
  }
  if (key == core::kUpArrow) {
    if (w.entryRow == kFirstReserveRow) {
      w.entryRow = kTotalSavingsRow;
      w.entryColumn = kSavingsAmountColumn;
    } else if (w.entryRow > kFirstReserveRow) {
      --w.entryRow;
    }
  }
  return true;
}

// R: the cell under the marker is entered again through its own prompt.
PromptOutcome correctCell(PurseRun& run) {
  auto& suite = run.suite;
  const int row = run.w.entryRow;
  core::useRole(suite, core::Role::Normal);
  if (row == kTotalSavingsRow) {
    core::showAt(suite, row, 10, "        ");
    return enterTotalSavings(run);
  }
  if (run.w.entryColumn == kSavingsAmountColumn) {
    core::showAt(suite, row, 10, "        ");
    return enterReserveAmount(run, row - 15);
  }
  core::showAt(suite, row, 4, "      ");
  return enterReserveCode(run, row - 15);
}

// D: the totals of the block are brought up to date, unless the editor was
// opened from a reserve prompt of the entry, whose closing rows do it.
void finishEditor(PurseRun& run, bool openedFromEntry) {
  auto& suite = run.suite;
  takeOffMarker(run);
  core::useRole(suite, core::Role::Prompt);
  core::blankRight(suite, 24);
  if (run.w.changeMode != ChangeMode::SavingsChanges && openedFromEntry) return;
  computeSavingsTotals(run);
  core::useRole(suite, core::Role::Normal);
  core::showAt(suite, 22, 2, "TOTRSRV");
  core::showAt(suite, 22, 10, "        ");
  showSavingsAmount(run, 22, suite.data.totalReserves);
  core::showAt(suite, 24, 10, "        ");
  showSavingsAmount(run, 24, suite.data.freeSavings);
  core::useRole(suite, core::Role::Prompt);
  core::blankRight(suite, 24);
}

void showEditorHelp(PurseRun& run) {
  core::useRole(run.suite, core::Role::Prompt);
  core::showAt(run.suite, 24, 20, kSavingsEditorHelp);
}

// E at a prompt: the editor runs from the prompt's cell and the prompt's
// position comes back afterwards. The saved values of an editor further out
// (E typed at a prompt reached through R) are kept for it.
PromptOutcome openEditorFromPrompt(PurseRun& run) {
  auto& suite = run.suite;
  PurseWork& w = run.w;
  const PurseWork outer = w;
  w.savedRow = w.entryRow;
  w.savedColumn = w.entryColumn;
  w.savedItem = w.currentSource;
  w.savingsEditorFromEntry = isReserveRow(w.entryRow) && w.savingsEditorDepth == 0 ? 1 : 0;
  core::useRole(suite, core::Role::Prompt);
  core::blankRight(suite, 25);
  core::blankRight(suite, 24);
  core::showAt(suite, 24, 20, kSavingsEditorHelp);
  w.changeMode = ChangeMode::SavingsCellFromPrompt;
  const PromptOutcome outcome = runSavingsEditor(run);
  eraseMarker(run, w.entryRow, w.entryColumn);
  w.entryRow = w.savedRow;
  w.entryColumn = w.savedColumn;
  core::useRole(suite, core::Role::HelpLine);
  w.editorReturn = EditorReturn::AskAmountAgain;
  w.currentSource = w.savedItem;
  w.savedRow = outer.savedRow;
  w.savedColumn = outer.savedColumn;
  w.savedItem = outer.savedItem;
  return outcome;
}

// Counts the savings editors running while one is open.
struct EditorDepth {
  PurseWork& w;
  explicit EditorDepth(PurseWork& work) : w(work) { ++w.savingsEditorDepth; }
  ~EditorDepth() { --w.savingsEditorDepth; }
  EditorDepth(const EditorDepth&) = delete;
  EditorDepth& operator=(const EditorDepth&) = delete;
};

}  // namespace

PromptOutcome runSavingsEditor(PurseRun& run) {
  auto& suite = run.suite;
  const bool openedFromEntry = run.w.savingsEditorFromEntry == 1;
  run.w.savingsEditorFromEntry = 0;
  const EditorDepth depth(run.w);
  keepOnSavingsCell(run.w);
  for (;;) {
    showMarker(run, run.w.entryRow, run.w.entryColumn);
    const std::string key = core::arrowOf(core::waitKey(suite));
    if (moveMarker(run, key)) continue;
    if (key == "R" || key == "r") {
      core::useRole(suite, core::Role::Prompt);
      core::blankRight(suite, 24);
      if (correctCell(run) == PromptOutcome::LeftForMenu) return PromptOutcome::LeftForMenu;
      showEditorHelp(run);
      keepOnSavingsCell(run.w);
    } else if (key == "D" || key == "d") {
      finishEditor(run, openedFromEntry);
      return PromptOutcome::Done;
    } else if (key == "Z" || key == "z") {
      static_cast<void>(applySavingsCommand(run, key));  // Z: always the save question
      return PromptOutcome::LeftForMenu;
    }
  }
}

CommandOutcome applySavingsCommand(PurseRun& run, std::string_view text) {
  const bool error = text == "E" || text == "e";
  const bool menu = text == "Z" || text == "z";
  if (!error && !menu) return CommandOutcome::NotACommand;
  run.w.answer = std::string(text);
  // The save question leaves the block on the left in view from here on.
  run.suite.session.keepRightPanel = 1;
  if (menu) {
    core::askSaveOnMenu(run.suite);
    return CommandOutcome::LeftForMenu;
  }
  return openEditorFromPrompt(run) == PromptOutcome::LeftForMenu ? CommandOutcome::LeftForMenu
                                                                 : CommandOutcome::AskAgain;
}

}  // namespace purserep
