#include <string>

#include "console/console.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/screen_text.h"
#include "income_savings/income_editor.h"
#include "income_savings/savings_block.h"
#include "income_savings/savings_cells.h"
#include "income_savings/savings_editor.h"

// The savings changes question, and in an initiate pass the balance of the
// checking account that follows it.
namespace purserep {

namespace {

// Asks until a balance is typed: command letters, refused entries and the
// empty entry ask again (only a refused entry gets a message).
float readCheckingBalance(PurseRun& run) {
  auto& suite = run.suite;
  for (;;) {
    core::useRole(suite, core::Role::Prompt);
    core::blankRight(suite, 24);
    core::showAt(suite, 24, 20, "What is current Balance of Checking Account? ");
    core::show(suite, "? ");
    const std::string text = console::readLine(suite.con);
    run.w.answer = text;
    if (text.empty()) continue;
    const NumberEntry entry = checkNumberEntry(run, text, NumberForm::Column20);
    if (entry.kind == EntryKind::Number) return entry.value;
  }
}

void storeCheckingBalance(PurseRun& run, float balance) {
  auto& suite = run.suite;
  core::useRole(suite, core::Role::Normal);
  core::blankRight(suite, 22);
  core::blankRight(suite, 24);
  core::showAt(suite, 22, 34, "Checking Account Balance=");
  core::show(suite, core::formatMask(balance, "#####.##"));
  core::BudgetData& data = suite.data;
  data.checkingBalance = balance;
  data.checkingChange = 0;
  data.checkingStartBalance = data.checkingBalance;
}

// The balance, then its confirmation; Y asks the balance again. Z at the
// confirmation ends it like N.
void askCheckingBalance(PurseRun& run) {
  auto& suite = run.suite;
  for (;;) {
    storeCheckingBalance(run, readCheckingBalance(run));
    core::useRole(suite, core::Role::Prompt);
    core::blankRight(suite, 24);
    core::showAt(suite, 24, 20, "Any change in Checking Account Balance? (Y/N) ");
    const std::string answer = core::askYesNoMenu(suite);
    core::blankRight(suite, 24);
    if (answer != "Y" && answer != "y") return;
    core::blankRight(suite, 22);
  }
}

}  // namespace

PassOutcome askSavingsChanges(PurseRun& run) {
  auto& suite = run.suite;
  core::useRole(suite, core::Role::Prompt);
  core::blankRight(suite, 24);
  core::blankRight(suite, 25);
  core::showAt(suite, 24, 20, "Any Savings changes (Y/N)? (Z=Menu)");
  const std::string answer = core::askYesNoMenu(suite);
  if (answer == "Z" || answer == "z") {
    static_cast<void>(applySavingsCommand(run, answer));  // Z: always the save question
    return PassOutcome::LeftForMenu;
  }
  core::blankRight(suite, 24);
  core::blankRight(suite, 23);
  if (answer == "Y" || answer == "y") {
    core::showAt(suite, 24, 20, kSavingsEditorHelp);
    run.w.entryRow = kTotalSavingsRow;
    run.w.entryColumn = kSavingsAmountColumn;
    run.w.changeMode = ChangeMode::SavingsChanges;
    if (runSavingsEditor(run) == PromptOutcome::LeftForMenu) return PassOutcome::LeftForMenu;
    return PassOutcome::AskAgain;
  }
  run.w.changeMode = ChangeMode::None;
  if (suite.menuCode == core::MenuCode::InitiateIncome) askCheckingBalance(run);
  return PassOutcome::WentOn;
}

}  // namespace purserep
