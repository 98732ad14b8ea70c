/*
 * Draws the income block down the left of the screen, takes in sources that are still missing, and
 * keeps their total. showEstimatedIncome draws the stored rows, runs the entry from the first
 * empty one when the initiate option is on, then shows the total. askIncomeChanges afterwards
 * offers the editor and returns AskAgain once an edit is finished. Both work through run.w, which
 * holds the cell being entered, the current source and totalIncome, the figure the expense report
 * later subtracts from.
 */
#include "income_savings/income_block.h"

#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/saving.h"
#include "core/screen_text.h"
#include "income_savings/income_cells.h"
#include "income_savings/income_editor.h"

// The ESTIMATED INCOME block: drawing it, the entry of the sources that are
// still missing, the total, and the income changes question.
namespace purserep {

namespace {

// The three rules start at columns 2, 10 and 11, so each ends at column 17, the right edge of the
// block.
constexpr std::string_view kRule16 = "~~~~~~~~~~~~~~~~";
constexpr std::string_view kRule8 = "~~~~~~~~";
constexpr std::string_view kRule7 = "~~~~~~~";

// Only the code decides; an amount left in a row without a code does not make it count as filled.
bool isEmptyRow(const core::IncomeSource& source) {
  return source.incomeCode.empty() || source.incomeCode == core::kVacantCode;
}

void drawHeading(PurseRun& run) {
  auto& suite = run.suite;
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  core::useRole(suite, core::Role::Banner);
  core::showAt(suite, 1, 2, "ESTIMATED INCOME");
  core::useRole(suite, core::Role::Normal);
  core::showAt(suite, 2, 2, "# SOURCE  AMOUNT");
  core::showAt(suite, 3, 2, kRule16);
}

// Leaves the cursor right behind the digit, where drawStoredRows goes on writing the rest of the
// row.
void showSourceNumber(PurseRun& run, int source) {
  core::useRole(run.suite, core::Role::Normal);
  core::showAt(run.suite, incomeRowOf(source), 2, core::formatMask(source, "#"));
}

// Draws the stored rows; with the initiate option it stops at the first empty
// row and returns its source, where the entry starts. 0: all six shown.
int drawStoredRows(PurseRun& run) {
  auto& suite = run.suite;
  for (int source = 1; source <= core::kIncomeSources; ++source) {
    showSourceNumber(run, source);
    const core::IncomeSource& income = incomeSource(run, source);
    // The number is already on screen when this returns, ready for the entry. With any other menu
    // option empty rows are drawn like the rest and the result is 0, so no entry starts.
    if (suite.menuCode == core::MenuCode::InitiateIncome && isEmptyRow(income)) return source;
    core::show(suite, " ");
    core::show(suite, core::formatText(income.incomeCode));
    core::show(suite, " ");
    core::show(suite, core::formatMask(income.incomeFigure, "#####.##"));
  }
  return 0;
}

// The first source entered on a data set that has never completed a pass
// comes with the explanation of what is asked.
void explainFirstEntry(PurseRun& run) {
  // A full copy, not a reference: the explanation draws on the live screen, and assigning the copy
  // back restores the half-drawn block.
  const console::Screen saved = run.suite.con.screen;
  showIncomeExplanation(run, false);
  run.suite.con.screen = saved;
}

// Enters sources from `first` to 6. Returns false when the user chose Z.
bool enterSources(PurseRun& run, int first) {
  for (int source = first; source <= core::kIncomeSources; ++source) {
    showSourceNumber(run, source);
    // The prompts work on the cell and source recorded here, so these are set before either prompt
    // runs.
    run.w.entryRow = static_cast<std::int16_t>(incomeRowOf(source));
    run.w.entryColumn = kIncomeCodeColumn;
    run.w.currentSource = static_cast<std::int16_t>(source);
    // If source 1 is already filled, entry starts at 2 or later and the explanation is not shown,
    // even on a data set not yet initiated.
    if (run.suite.data.incomeSavingsInitiated == 0 && source == 1) explainFirstEntry(run);

    const PromptOutcome code = enterIncomeCode(run, source);
    if (code == PromptOutcome::LeftForMenu) return false;
    // Done ends the entry early but still returns true, so the caller goes on to close the entry
    // and draw the total.
    if (code == PromptOutcome::Done) return true;
    // Empty codes move the prompt on by themselves; follow it.
    if (isIncomeIndex(run.w.currentSource)) source = run.w.currentSource;
    // Tests the source the prompt ended on. If it moved from 2 to 4, the amount below goes to
    // source 4 and the loop continues with 5; a vacant code there ends the entry without asking
    // for an amount.
    if (incomeSource(run, source).incomeCode == core::kVacantCode) return true;

    const PromptOutcome amount = enterIncomeAmount(run, source);
    if (amount == PromptOutcome::LeftForMenu) return false;
    if (amount == PromptOutcome::Done) return true;
  }
  return true;
}

void closeEntry(PurseRun& run) {
  core::useRole(run.suite, core::Role::Prompt);
  core::blankRow(run.suite, 24);
  core::useRole(run.suite, core::Role::Normal);
  core::showAt(run.suite, 10, 11, kRule7);
}

void showTotalIncome(PurseRun& run) {
  core::useRole(run.suite, core::Role::Normal);
  core::showAt(run.suite, 11, 11, core::formatMask(run.w.totalIncome, "####.##"));
}

void drawTotal(PurseRun& run) {
  auto& suite = run.suite;
  core::useRole(suite, core::Role::Normal);
  core::showAt(suite, 11, 2, "TOTAL");
  // Must come before showTotalIncome, which only formats whatever run.w.totalIncome holds.
  computeTotalIncome(run);
  showTotalIncome(run);
  core::showAt(suite, 12, 2, kRule16);
  core::useRole(suite, core::Role::HelpLine);
  core::blankRow(suite, 23);
}

}  // namespace

// Adds all six slots, vacant ones included, whatever their codes. With 500 and 52 stored and the
// rest at 0, the total is 552. Call it again after figures change, as nothing here updates the
// total by itself.
void computeTotalIncome(PurseRun& run) {
  float total = 0;
  for (int source = 1; source <= core::kIncomeSources; ++source)
    total += incomeSource(run, source).incomeFigure;
  run.w.totalIncome = total;
}

PassOutcome showEstimatedIncome(PurseRun& run) {
  drawHeading(run);
  const int firstEmpty = drawStoredRows(run);
  if (firstEmpty == 0) {
    core::useRole(run.suite, core::Role::Normal);
    core::showAt(run.suite, 10, 10, kRule8);
  } else {
    run.w.answer.clear();
    // Leaving here skips drawTotal, so run.w.totalIncome is not recomputed on the way to the menu.
    if (!enterSources(run, firstEmpty)) return PassOutcome::LeftForMenu;
    closeEntry(run);
  }
  drawTotal(run);
  return PassOutcome::WentOn;
}

PassOutcome askIncomeChanges(PurseRun& run) {
  auto& suite = run.suite;
  core::useRole(suite, core::Role::Prompt);
  core::blankRow(suite, 24);
  core::showAt(suite, 24, 1, "Any Income changes (Y/N)? (Z=Menu)");
  const std::string answer = core::askYesNoMenu(suite);
  if (answer == "Z" || answer == "z") {
    // The result is dropped on purpose: whatever the command reports, Z leaves for the menu.
    static_cast<void>(applyIncomeCommand(run, answer));  // Z: always the save question
    return PassOutcome::LeftForMenu;
  }
  core::blankRow(suite, 24);
  if (answer == "N" || answer == "n") {
    run.w.changeMode = ChangeMode::None;
    return PassOutcome::WentOn;
  }
  core::showAt(suite, 24, 1, kIncomeEditorHelp);
  // Entry may have left these on a later row, so the editor is started at the first source's code
  // cell again.
  run.w.entryRow = kFirstIncomeRow;
  run.w.entryColumn = kIncomeCodeColumn;
  run.w.changeMode = ChangeMode::IncomeChanges;
  // Leaving from inside the editor returns before the total is recomputed or redrawn.
  if (runIncomeEditor(run) == PromptOutcome::LeftForMenu) return PassOutcome::LeftForMenu;

  core::useRole(suite, core::Role::HelpLine);
  core::blankRow(suite, 23);
  core::useRole(suite, core::Role::Prompt);
  core::blankRow(suite, 24);
  core::useRole(suite, core::Role::Normal);
  // Seven blanks match the width of the ####.## mask and wipe the old total before the new one is
  // written.
  core::showAt(suite, 11, 11, "       ");
  computeTotalIncome(run);
  showTotalIncome(run);
  return PassOutcome::AskAgain;
}

}  // namespace purserep
