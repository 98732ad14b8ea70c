/*
 * Undoes recorded steps one at a time, newest first, by recording each reversal as a further step.
 * Both entry points read the journal afresh, let takeBackLatest judge its newest step against the
 * data in memory, and record only when the result says possible. The interactive one loops, so
 * after a Y the reread journal decides what is offered next; it ends on N, on leaving for the
 * menu, or when nothing can be taken back.
 */
#include "budget_session/take_back_screen.h"

#include <string>
#include <vector>

#include "budget_session/item_rows.h"
#include "budget_session/step_history.h"
#include "budget_session/prompts.h"
#include "budget_session/recorded_step.h"
#include "budget_session/screen_rows.h"
#include "budget_session/session_calendar.h"
#include "budget_session/step_recording.h"
#include "budget_session/step_undo.h"
#include "core/colour_roles.h"
#include "core/masks.h"
#include "core/screen_text.h"

namespace budget {

namespace {

// Rows 3..21: the steps that can be taken back, the most recent first.
constexpr size_t kListed = 19;

// The journal's last steps, read as a stream: those a take-back can reach.
std::vector<RecordedStep> journalSteps(const core::Suite& suite) {
  return lastJournalSteps(suite.dataDir, 200);
}

void drawList(core::Suite& suite, const std::vector<StepToTakeBack>& steps) {
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  drawScreenTitle(suite, "TAKE BACK A STEP");
  core::showAt(suite, 2, 1, "No Date     Step (most recent first)");
  for (size_t n = 0; n < steps.size() && n < kListed; ++n) {
    const int row = static_cast<int>(kFirstItemRow + n);
    core::showAt(suite, row, 1, core::formatMask(static_cast<int>(n + 1), "##"));
    core::showAt(suite, row, 4, shownDateOf(steps[n].date));
    // Column 13 plus 68 characters ends exactly at column 80, so a longer description is cut
    // instead of running off the row.
    core::showAt(suite, row, 13, steps[n].what.substr(0, 68));
  }
  core::showAt(suite, kTotalsRow, 1, "Checking ");
  core::show(suite, core::formatMask(suite.data.checkingBalance, "######.##"));
}

// Records a take-back found possible on the journal as it is now.
void recordTakeBack(core::Suite& suite, const TakeBack& takeBack) {
  const std::string date = sessionJournalDate(suite.session);
  // The journal text is built in the callback because the step's id is handed over only there.
  recordDataChange(
      suite, takeBack.after,
      [&](const std::string& stepId, bool, const core::BudgetData& after) {
        return takeBackText(takeBack, date, stepId, suite.data, after);
      },
      [](RecordingPoint) {});
}

}  // namespace

TakeBack takeBackLatestStep(core::Suite& suite) {
  const TakeBack takeBack = takeBackLatest(journalSteps(suite), suite.data);
  if (takeBack.possible) recordTakeBack(suite, takeBack);
  return takeBack;
}

SessionStepOutcome runTakeBackStep(BudgetRun& run) {
  core::Suite& suite = run.suite;
  for (;;) {
    const std::vector<RecordedStep> journal = journalSteps(suite);
    const std::vector<StepToTakeBack> listed = stepsToTakeBack(journal, kListed);
    drawList(suite, listed);
    // Judged on the same journal reading as the list above, so the question and the rows shown
    // agree.
    const TakeBack takeBack = takeBackLatest(journal, suite.data);
    if (!takeBack.possible) {
      tellAndWait(suite, takeBack.why + " Press any key");
      return SessionStepOutcome::WentOn;
    }
    // Cut to 40 so the question fits its row: 10 for "Take back ", 40, 4 for " of ", 8 for a date
    // such as 01-08-27 and 7 for "? (Y/N)" make 69.
    const std::string what = takeBack.step.what.substr(0, 40);
    const YesNo answer =
        askYesNo(suite, "Take back " + what + " of " + shownDateOf(takeBack.step.date) + "? (Y/N)",
                 HelpTopic::TakeBack, {},
                 "Y = take it back (the journal reverses it)  N = leave the steps as they are");
    if (answer == YesNo::LeftForMenu) return SessionStepOutcome::LeftForMenu;
    if (answer == YesNo::No) return SessionStepOutcome::WentOn;
    clearPromptRows(suite);
    // The redraw reads the journal again, since the copy read at the top of the loop lacks the
    // step just recorded.
    recordAndShow(
        suite, [&] { recordTakeBack(suite, takeBack); },
        [&] { drawList(suite, stepsToTakeBack(journalSteps(suite), kListed)); });
  }
}

}  // namespace budget
