#include <string>

#include "console/console.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/screen_text.h"
#include "income_savings/income_block.h"
#include "income_savings/income_editor.h"
#include "income_savings/savings_block.h"
#include "income_savings/savings_cells.h"

// The prompts of the SAVINGS block: total savings, a reserve account's code
// and its amount. Their messages stand from column 20 so that the block on
// the left stays in view.
namespace purserep {

namespace {

void placePrompt(PurseRun& run, int row, int column, int account) {
  run.w.entryRow = static_cast<std::int16_t>(row);
  run.w.entryColumn = static_cast<std::int16_t>(column);
  run.w.currentSource = static_cast<std::int16_t>(account);
}

void blankPromptRows(PurseRun& run) {
  core::useRole(run.suite, core::Role::Prompt);
  core::blankRight(run.suite, 24);
  core::blankRight(run.suite, 25);
}

// --- total savings ---

// The help line and the short pause, and on a data set that has never been
// through a pass the savings explanation, before the question. A user who
// types during the pause is already answering: the explanation, which a key
// dismisses, is left out so that the key goes into the answer ("1200" typed
// at once is 1200, not 200 after a box that showed for an instant).
void prepareTotalSavings(PurseRun& run) {
  auto& suite = run.suite;
  core::useRole(suite, core::Role::HelpLine);
  core::blankRight(suite, 23);
  core::showAt(suite, 23, 20, kSavingsEntryHelp);
  const bool typingAlready = console::pauseForKey(suite.con, 1000);
  if (suite.data.incomeSavingsInitiated == 0 && !typingAlready) showIncomeExplanation(run, false);
}

std::string readTotalSavings(PurseRun& run) {
  auto& suite = run.suite;
  core::useRole(suite, core::Role::Prompt);
  core::blankRight(suite, 24);
  core::showAt(suite, 24, 20, "Total Savings? ");
  core::show(suite, "? ");
  return console::readLine(suite.con);
}

// --- reserve code ---

std::string readReserveCode(PurseRun& run, int account) {
  auto& suite = run.suite;
  blankPromptRows(run);
  showMarker(run, reserveRowOf(account), kReserveCodeColumn);
  core::useRole(suite, core::Role::Prompt);
  core::showAt(suite, 24, 20, "Enter code of Reserve acct #");
  core::show(suite, core::formatNumber(account));
  core::show(suite, " (5 letters or less) ");
  core::blankRight(suite, 25);
  core::showAt(suite, 25, 20, "If none, press <ENTER>. (Z=Menu)");
  return console::readLine(suite.con);
}

void refuseLongReserveCode(PurseRun& run, const std::string& code) {
  auto& suite = run.suite;
  blankPromptRows(run);
  core::showAt(suite, 24, 20, "Your entry, ");
  core::show(suite, code);
  core::show(suite, ", is over 5 characters. Press any key.");
  // A long entry carries the end of the message on to row 25 from column 1,
  // below the block; it goes with the key.
  const bool carriedOn = suite.con.screen.row == console::kRows;
  core::waitKey(suite);
  if (carriedOn) core::blankRow(suite, console::kRows);
}

// Enter on an empty code: the row holds no account.
void clearReserveAccount(PurseRun& run, int account) {
  core::ReserveAccount& reserve = reserveAccount(run, account);
  reserve.reserveCode = core::kVacantCode;
  reserve.reserveAmount = 0;
  core::useRole(run.suite, core::Role::Normal);
  core::showAt(run.suite, reserveRowOf(account), 4, core::formatText(reserve.reserveCode));
  showSavingsAmount(run, reserveRowOf(account), reserve.reserveAmount);
  eraseMarker(run, reserveRowOf(account), kReserveCodeColumn);
}

void storeReserveCode(PurseRun& run, int account, const std::string& code) {
  auto& suite = run.suite;
  reserveAccount(run, account).reserveCode = code;
  core::useRole(suite, core::Role::Prompt);
  core::blankRight(suite, 24);
  core::useRole(suite, core::Role::Normal);
  core::blankRight(suite, 25);
  // Through the code field, so that a shorter code covers all of what the
  // cell showed before (an account reached by skipping still shows "-----").
  core::showAt(suite, reserveRowOf(account), 4, core::formatText(code));
  eraseMarker(run, reserveRowOf(account), kReserveCodeColumn);
}

// --- reserve amount ---

std::string readReserveAmount(PurseRun& run, int account) {
  auto& suite = run.suite;
  showMarker(run, reserveRowOf(account), kSavingsAmountColumn);
  core::useRole(suite, core::Role::Prompt);
  core::blankRight(suite, 25);
  core::showAt(suite, 24, 20, "Enter amt. in Rsrve Acct ");
  core::show(suite, core::formatNumber(account));
  core::show(suite, "? ");
  return console::readLine(suite.con);
}

}  // namespace

PromptOutcome enterTotalSavings(PurseRun& run) {
  auto& suite = run.suite;
  placePrompt(run, kTotalSavingsRow, kSavingsAmountColumn, 0);
  bool prepare = true;
  for (;;) {
    if (prepare) prepareTotalSavings(run);
    prepare = true;
    const std::string text = readTotalSavings(run);
    run.w.answer = text;
    const NumberEntry entry = checkNumberEntry(run, text, NumberForm::FullRow);
    if (entry.kind == EntryKind::Rejected) continue;
    if (isHelpAnswer(text)) {
      showIncomeExplanation(run, true);
      prepare = false;  // straight back to the question
      continue;
    }
    if (isSavingsCommand(text)) {
      if (savingsCommandAsksAgain(run, text)) continue;
      return PromptOutcome::LeftForMenu;
    }
    // D has no meaning here: like the empty entry it gives 0.
    suite.data.totalSavings = entry.value;
    showSavingsAmount(run, kTotalSavingsRow, suite.data.totalSavings);
    core::useRole(suite, core::Role::Prompt);
    core::blankRight(suite, 24);
    return PromptOutcome::WentOn;
  }
}

PromptOutcome enterReserveCode(PurseRun& run, int account) {
  if (!isReserveIndex(account)) return outcomeOfLastAnswer(run);
  for (;;) {
    placePrompt(run, reserveRowOf(account), kReserveCodeColumn, account);
    const std::string code = readReserveCode(run, account);
    run.w.answer = code;
    if (isHelpAnswer(code)) {
      blankPromptRows(run);
      showIncomeExplanation(run, true);
      continue;
    }
    if (code.size() > 5) {
      refuseLongReserveCode(run, code);
      continue;
    }
    if (isSavingsCommand(code)) {
      if (savingsCommandAsksAgain(run, code)) continue;
      return PromptOutcome::LeftForMenu;
    }
    if (code == core::kVacantCode) {
      // Typed out, "no account" holds nothing either: an amount left from
      // before would still count in the reserves while the row shows none.
      storeReserveCode(run, account, code);
      reserveAccount(run, account).reserveAmount = 0;
      showSavingsAmount(run, reserveRowOf(account), 0);
      return PromptOutcome::WentOn;
    }
    if (!code.empty()) {
      storeReserveCode(run, account, code);
      return PromptOutcome::WentOn;
    }
    clearReserveAccount(run, account);
    if (account == core::kReserveAccounts) return PromptOutcome::WentOn;
    // Enter on an empty code skips the account: the next code is asked at once.
    ++account;
    core::useRole(run.suite, core::Role::Normal);
    core::showAt(run.suite, reserveRowOf(account), 2, core::formatMask(account, "#"));
  }
}

PromptOutcome enterReserveAmount(PurseRun& run, int account) {
  auto& suite = run.suite;
  if (!isReserveIndex(account)) return outcomeOfLastAnswer(run);
  for (;;) {
    placePrompt(run, reserveRowOf(account), kSavingsAmountColumn, account);
    const std::string text = readReserveAmount(run, account);
    run.w.answer = text;
    if (isHelpAnswer(text)) {
      core::useRole(suite, core::Role::Prompt);
      core::blankRight(suite, 24);
      showIncomeExplanation(run, true);
      continue;
    }
    const NumberEntry entry = checkNumberEntry(run, text, NumberForm::FullRow);
    if (entry.kind == EntryKind::Rejected) continue;
    if (isSavingsCommand(text)) {
      if (savingsCommandAsksAgain(run, text)) continue;
      return PromptOutcome::LeftForMenu;
    }
    reserveAccount(run, account).reserveAmount = entry.value;
    core::useRole(suite, core::Role::Prompt);
    core::blankRight(suite, 24);
    showSavingsAmount(run, reserveRowOf(account), entry.value);
    eraseMarker(run, reserveRowOf(account), kSavingsAmountColumn);
    return PromptOutcome::WentOn;
  }
}

}  // namespace purserep
