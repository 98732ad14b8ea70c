#include "budget_session/session_program.h"

#include <string>
#include <vector>

#include "budget_session/deposit_screen.h"
#include "budget_session/help.h"
#include "budget_session/bank_statement_screen.h"
#include "budget_session/history_screen.h"
#include "budget_session/item_rows.h"
#include "budget_session/journal_cents.h"
#include "budget_session/step_history.h"
#include "budget_session/journal_reconcile.h"
#include "budget_session/money_steps.h"
#include "budget_session/payment_screen.h"
#include "budget_session/prompts.h"
#include "budget_session/session_journal.h"
#include "budget_session/screen_rows.h"
#include "budget_session/session_calendar.h"
#include "budget_session/session_menu.h"
#include "budget_session/session_week.h"
#include "budget_session/spending_screen.h"
#include "budget_session/start_notices.h"
#include "budget_session/status_screen.h"
#include "budget_session/take_back_screen.h"
#include "budget_session/step_recording.h"
#include "budget_session/unreadable_journal.h"
#include "console/screen.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/loading_screen.h"
#include "core/program_switch.h"
#include "core/screen_text.h"
#include "core/session_date.h"
#include "core/start_up.h"
#include "core/title_screen.h"

namespace budget {

namespace {

bool hasSessionDate(const core::SessionState& session) {
  std::int16_t month = 0;
  return core::isAcceptedSessionDate(session.sessionDate, month);
}

// What the start found about the files of the steps, told once the date is
// known: the journal is reconciled with BUDGDATA only when a step could
// write it and no interrupted step waits (BUDGDATA may already hold that
// step, and its change is no outside change).
struct StartFindings {
  std::vector<std::string> notices;
  bool mayReconcile = true;
};

// Every start reads BUDGDATA, after a step a kill interrupted has been
// finished or dropped: the session always works on the data set as last
// saved, whatever the program that handed over held in memory.
StartFindings readDataSet(BudgetRun& run, bool warmStart) {
  core::Suite& suite = run.suite;
  StartFindings findings;
  std::string notice;
  if (recoverInterruptedStep(suite.dataDir, &notice) == Recovery::Waiting)
    findings.mayReconcile = false;
  if (!notice.empty()) findings.notices.push_back(notice);
  if (std::string journal = journalNoticeAtStart(suite.dataDir); !journal.empty()) {
    findings.notices.push_back(journal);
    findings.mayReconcile = false;
  }
  if (warmStart) {
    // The hand-over is held against the file here, on the one read of it.
    const std::string handedOverCycle = suite.data.programType;
    core::readDataFile(suite);
    core::requireSameCycleLetter(handedOverCycle, suite.data.programType);
    suite.session.handOverFlag = 0;
  } else {
    core::readDataSetForColdStart(suite);
    core::requireSetupDone(suite);
  }
  return findings;
}

// The journal is brought to agree with BUDGDATA as just read (dated with
// the session date, so after the date question). A journal whose file
// cannot be read is left as it is, and the user is told; a line the reader
// cannot read is named, and the session goes on only with a new journal
// (false: back to the suite's menu, nothing recorded).
[[nodiscard]] bool reconcileJournalAtStart(core::Suite& suite, const StartFindings& findings) {
  for (const std::string& notice : findings.notices) tellAtStart(suite, notice);
  if (!findings.mayReconcile) return true;
  const ReconcileResult result = reconcileJournal(suite);
  if (result.outcome == Reconciliation::Unreadable) return offerNewJournal(suite, result.message);
  if (result.outcome == Reconciliation::LeftAlone) {
    tellAtStart(suite, result.message);
    return true;
  }
  // The balances read before the adjustment: it changed only balances that
  // truly differed, which hold no rounding to take back.
  takeCentsFromJournal(suite.data, result.journal);
  return true;
}

// A session dated before the journal's last step would put the journal's
// dates out of order: the date is questioned, and N asks it again (the
// week or payday is then worked out from the new date).
void questionAnEarlierDate(core::Suite& suite) {
  for (;;) {
    const std::string last = stepHistoryIn(suite.dataDir).lastDate;
    if (last.empty() || sessionJournalDate(suite.session) >= last) return;
    clearPromptRows(suite);
    core::showAt(suite, kPromptRow, 1,
                 "The last session was " + shownDateOf(last) + "; record this one on " +
                     suite.session.sessionDate + "? (Y/N)");
    const std::string key = core::upperCase(core::waitKey(suite));
    if (key == "H") showHelpBox(suite, HelpTopic::SessionDate);
    if (key == "Y") {
      clearPromptRows(suite);
      return;
    }
    if (key == "N") {
      core::askSessionDate(suite);
      suite.session.weekOfMonth = 0;
      suite.session.paydayNumber = 0;
    }
  }
}

void sayCreateBudgetFirst(core::Suite& suite) {
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  tellAndWait(suite, "Create a budget first. Press any key to return to the menu.");
}

}  // namespace

bool startBudgetSession(BudgetRun& run, bool warmStart) {
  core::Suite& suite = run.suite;
  if (!warmStart) core::resetForColdStart(suite);
  core::showTitleScreen(suite);
  const StartFindings findings = readDataSet(run, warmStart);
  // A session started cold, or handed over by PURSEREP started cold, has
  // no date yet; the question uses the title screen's colours.
  if (!hasSessionDate(suite.session)) core::askSessionDate(suite);
  questionAnEarlierDate(suite);
  if (!reconcileJournalAtStart(suite, findings)) return false;
  if (itemsInUse(suite.data).empty()) {
    sayCreateBudgetFirst(suite);
    return false;
  }
  closeStep(suite, ensureSessionWeek(suite));
  return true;
}

SessionEnd runSessionMenu(BudgetRun& run) {
  core::Suite& suite = run.suite;
  SessionOption opening = SessionOption::Deposit;
  for (;;) {
    const SessionOption option = showSessionMenu(suite, opening);
    opening = SessionOption::Deposit;
    switch (option) {
      case SessionOption::Deposit:
        closeStep(suite, runDepositStep(run));
        break;
      case SessionOption::PayBills:
        closeStep(suite, runPaymentStep(run));
        break;
      case SessionOption::Spending:
        closeStep(suite, runSpendingStep(run));
        break;
      case SessionOption::Status:
        closeStep(suite, runStatusStep(run));
        break;
      case SessionOption::History:
        closeStep(suite, runHistoryStep(run));
        break;
      case SessionOption::TakeBack:
        closeStep(suite, runTakeBackStep(run));
        break;
      case SessionOption::BankStatement:
        closeStep(suite, runBankStatementStep(run));
        break;
      case SessionOption::Printing:
        suite.session.printEnabled = suite.session.printEnabled != 0 ? 0 : 1;
        opening = SessionOption::Printing;
        break;
      case SessionOption::SuiteMenu:
        return SessionEnd::BackToSuiteMenu;
      case SessionOption::EndSession:
        return SessionEnd::EndSession;
    }
  }
}

void runBudget(BudgetRun& run, bool warmStart) {
  const bool ready = startBudgetSession(run, warmStart);
  if (ready && runSessionMenu(run) == SessionEnd::EndSession) return;
  core::handOverTo(run.suite, "tallyset");
}

}  // namespace budget
