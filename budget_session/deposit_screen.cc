/*
 * Asks its way through one deposit over a drawn list of items: the amounts that came in, then the
 * set-asides, then the free rest. The answers gather in a BudgetStep inside DepositScreen, which
 * the drawing and asking functions share, and recording comes last, when the questions are done. A
 * question left with Z returns LeftForMenu, and the caller has to pass that on at once, so that a
 * deposit left half way is not recorded. An accepted amount redraws the totals row, and a
 * corrected set-aside its list row as well.
 */
#include "budget_session/deposit_screen.h"

#include <string>
#include <string_view>

#include "budget_session/income_sources.h"
#include "budget_session/item_rows.h"
#include "budget_session/step_history.h"
#include "budget_session/prompts.h"
#include "budget_session/recorded_step.h"
#include "budget_session/screen_rows.h"
#include "budget_session/step_recording.h"
#include "budget_session/session_calendar.h"
#include "core/budget_figures.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/saving.h"
#include "core/screen_text.h"

namespace budget {

namespace {

constexpr std::string_view kHeading = "No Code    Share Set aside  Arrears";
constexpr std::string_view kEditorHelpLine =
    "Use Arrow keys to move Cursor. R=Ready to correct. D=Done  Z=Menu";
// What Z leaves unrecorded anywhere in the step.
constexpr std::string_view kUnfinished = "The deposit";

// A position on the list is an index into `items`; the value found there is the item number, by
// which the budget data and step.setAside are indexed. Mixing the two would draw or change another
// item. The run is held by reference and has to outlive the screen.
struct DepositScreen {
  BudgetRun& run;
  BudgetStep step;
  std::vector<int> items;
};

// Gives a reference into the step, so that the editor's assignment changes the very figure that is
// recorded later.
float& setAsideOf(BudgetStep& step, int item) {
  return step.setAside[static_cast<size_t>(item)];
}

std::string shownShare(const DepositScreen& screen, int position) {
  const int item = screen.items[static_cast<size_t>(position)];
  return core::formatMask(itemOf(screen.run.suite.data, item).budgetFigure, "####.##");
}

// The marker ">" stands in the blank just left of the set-aside, one blank
// after the share (further right when the share is wider than its mask).
int markerColumnOf(const DepositScreen& screen, int position) {
  // The share counts at its printed width. 69.23 fills the seven places of its mask, so in the
  // left half, which starts in column 1, the marker stands in 1 + 9 + 7 + 1 = 18. 12345.67 prints
  // as %12345.67, nine characters, and moves it to 20. The editor changes no share, so a marker is
  // wiped in the column where it was drawn.
  return listColumnOf(position) + 9 + static_cast<int>(shownShare(screen, position).size()) + 1;
}

void drawItemRow(DepositScreen& screen, int position) {
  core::Suite& suite = screen.run.suite;
  const int item = screen.items[static_cast<size_t>(position)];
  const int last = lastColumnOf(position, static_cast<int>(screen.items.size()));
  // The row is wiped first, because a narrower figure would leave digits of the wider one
  // standing.
  blankListRow(suite, position, static_cast<int>(screen.items.size()));
  drawNumberAndCode(suite, position, item);
  showNextField(suite, last, shownShare(screen, position));
  // Two blanks go before the set-aside: the gap after the share and the place of the marker.
  showNextField(suite, last, core::formatMask(setAsideOf(screen.step, item), "#####.##"), 2);
  showNextField(suite, last, core::formatMask(itemOf(suite.data, item).arrears, "#####.##"));
}

// Adds the floats up in double, so that rounding does not pile up over a long list.
double setAsideTotal(DepositScreen& screen) {
  double total = 0;
  for (int item : screen.items) total += setAsideOf(screen.step, item);
  return total;
}

// Row 22: the deposit, all that is set aside, and what stays free; when
// more is set aside than deposited, the shortfall in the marker colour.
void drawTotals(DepositScreen& screen) {
  core::Suite& suite = screen.run.suite;
  const float free = freeRestOf(suite.data, screen.step);
  core::useRole(suite, core::Role::Normal);
  core::blankRow(suite, kTotalsRow);
  core::showAt(suite, kTotalsRow, 1, "Deposit ");
  core::show(suite, core::formatMask(screen.step.amount, "######.##"));
  core::show(suite, "  Set aside ");
  core::show(suite, core::formatMask(setAsideTotal(screen), "######.##"));
  // The words already say that money is missing, so the figure loses its sign: 300 deposited
  // against 405.37 set aside is a rest of -105.37, shown as 105.37.
  if (free < 0) {
    core::show(suite, "  Short by  ");
    core::useRole(suite, core::Role::Marker);
    core::show(suite, core::formatMask(-free, "######.##"));
    core::useRole(suite, core::Role::Normal);
    core::show(suite, " from free money");
  } else {
    core::show(suite, "  Free rest ");
    core::show(suite, core::formatMask(free, "######.##"));
  }
}

// Leaves the totals row empty, since no deposit is known when the step opens. A caller that wants
// the totals has to draw them afterwards, because the clearing here wipes them.
void drawScreen(DepositScreen& screen) {
  core::Suite& suite = screen.run.suite;
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  drawScreenTitle(suite, "DEPOSIT");
  drawHeadings(suite, kHeading, static_cast<int>(screen.items.size()));
  for (size_t n = 0; n < screen.items.size(); ++n) drawItemRow(screen, static_cast<int>(n));
}

// A household without income sources: one amount, booked to PAY.
SessionStepOutcome askDepositAmount(DepositScreen& screen) {
  core::Suite& suite = screen.run.suite;
  const float income = core::totalIncomeOf(suite.data);
  showHelpLine(suite, "Enter=the income shown  Z=Menu  H=Help");
  const Answer answer =
      askAmount(suite, "Amount deposited? (Enter = " + core::formatMask(income, "######.##") + ") ",
                income, HelpTopic::DepositAmount, Letters{.unfinished = kUnfinished});
  if (answer.kind == AnswerKind::LeftForMenu) return SessionStepOutcome::LeftForMenu;
  // There is no source to name, so fromSource is left alone and only the total is set.
  screen.step.amount = answer.amount;
  drawTotals(screen);
  return SessionStepOutcome::WentOn;
}

// Cuts the blanks at the end, so that the code joins the text after it, as in "SIDE's money". A
// code of nothing but blanks gives an empty string.
std::string sourceCodeOf(const core::IncomeSource& source) {
  std::string code = core::formatText(source.incomeCode);
  while (!code.empty() && code.back() == ' ') code.pop_back();
  return code;
}

// How often a source's money comes, asked the first time it is deposited,
// so that the next deposits offer it only when it has come again.
SessionStepOutcome askArrival(DepositScreen& screen, int source) {
  core::Suite& suite = screen.run.suite;
  core::IncomeSource& income = suite.data.incomes[static_cast<size_t>(source)];
  for (;;) {
    showHelpLine(suite, "Press the letter  Z=Menu  H=Help");
    clearPromptRows(suite);
    core::showAt(suite, kPromptTailRow, 1,
                 "W=weekly B=biweekly T=twice monthly M=monthly Q=quarterly S=semiannual A=annual");
    core::showAt(
        suite, kPromptRow, 1,
        "How often does " + sourceCodeOf(income) + "'s money come in? (for the next deposits)");
    const std::string key = core::upperCase(core::waitKey(suite));
    // The key is read directly here, so Z has to put the save question itself. After askAmount and
    // askYesNo that has been done by the time they return LeftForMenu.
    if (key == "Z") {
      askSaveAndLeave(suite, kUnfinished);
      return SessionStepOutcome::LeftForMenu;
    }
    if (key == "H") showHelpBox(suite, HelpTopic::SourceArrival);
    // The length test comes first, so that an empty key is not indexed and a longer key string is
    // not judged by its first character. A key that fits nothing brings the question back.
    if (key.size() == 1 && isArrivalLetter(key[0])) {
      // The letter goes into the budget data, not into the step. The caller asks only while
      // arrivalOf gives 0, so a source with its letter set is not asked about again.
      setArrival(income, key[0]);
      clearPromptRows(suite);
      return SessionStepOutcome::WentOn;
    }
  }
}

// What came in from each income source, each offered as it arrives; D
// ends the sources (the rest brought nothing this time).
SessionStepOutcome askSourceAmounts(DepositScreen& screen) {
  core::Suite& suite = screen.run.suite;
  const std::vector<int> sources = sourcesInUse(suite.data);
  if (sources.empty()) return askDepositAmount(screen);
  // Read once for the whole loop: nothing is recorded while the sources are asked, so the offers
  // all rest on the same history and date.
  const StepHistory history = stepHistoryIn(suite.dataDir);
  const std::string today = sessionJournalDate(suite.session);
  double total = 0;
  for (const int source : sources) {
    showHelpLine(suite, "Enter=the amount shown  D=Done (no more sources)  Z=Menu  H=Help");
    const float offered = offeredFromSource(suite.data, source, history, today);
    const core::IncomeSource& income = suite.data.incomes[static_cast<size_t>(source)];
    const Answer answer = askAmount(
        suite,
        "Amount from " + sourceCodeOf(income) +
            "? (Enter = " + core::formatMask(offered, "######.##") + ") ",
        offered, HelpTopic::DepositSource, Letters{.done = true, .unfinished = kUnfinished});
    if (answer.kind == AnswerKind::LeftForMenu) return SessionStepOutcome::LeftForMenu;
    // What the earlier sources brought stays in the step and in its total.
    if (answer.kind == AnswerKind::Done) break;
    screen.step.fromSource[static_cast<size_t>(source)] = answer.amount;
    total += answer.amount;
    // The running total stays in double and is rounded to the cent for the step. The set-asides
    // were worked out when the step was built and do not follow the amount: with 300 typed, 405.37
    // is still set aside.
    screen.step.amount = roundToCent(total);
    drawTotals(screen);
    // A source that brought 0 is not asked how often it comes; the question waits for its first
    // real amount.
    if (answer.amount > 0 && arrivalOf(income) == 0 &&
        askArrival(screen, source) == SessionStepOutcome::LeftForMenu)
      return SessionStepOutcome::LeftForMenu;
  }
  drawTotals(screen);
  return SessionStepOutcome::WentOn;
}

void showMarker(DepositScreen& screen, int position, bool shown) {
  core::Suite& suite = screen.run.suite;
  core::useRole(suite, shown ? core::Role::Marker : core::Role::Normal);
  core::showAt(suite, listRowOf(position), markerColumnOf(screen, position), shown ? ">" : " ");
  core::useRole(suite, core::Role::Normal);
}

// One move of the marker: up and down through the list, left and right
// between the halves; it stays where it is at an edge.
int movedPosition(int position, const std::string& arrow, int listed) {
  int next = position;
  if (arrow == core::kUpArrow) next = position - 1;
  if (arrow == core::kDownArrow) next = position + 1;
  if (arrow == core::kLeftArrow) next = position - kRowsPerHalf;
  if (arrow == core::kRightArrow) next = position + kRowsPerHalf;
  // Positions run down the left half and then down the right one, so down from the last row on the
  // left leads to the top of the right. One range test serves all four arrows, and a key that is
  // no arrow leaves the position as it was.
  return next >= 0 && next < listed ? next : position;
}

// R: the amount to set aside for the item under the marker.
SessionStepOutcome correctSetAside(DepositScreen& screen, int position) {
  core::Suite& suite = screen.run.suite;
  const int item = screen.items[static_cast<size_t>(position)];
  float& setAside = setAsideOf(screen.step, item);
  const std::string code = shownCode(itemOf(suite.data, item));
  const Answer answer = askAmount(
      suite,
      "Set aside for " + code + "? (Enter = " + core::formatMask(setAside, "#####.##") + ") ",
      setAside, HelpTopic::SetAsideEditor, Letters{.unfinished = kUnfinished});
  clearPromptRows(suite);
  if (answer.kind == AnswerKind::LeftForMenu) return SessionStepOutcome::LeftForMenu;
  // Written only after Z is ruled out, so leaving keeps the old figure. The deposit itself does
  // not change: RENT raised from 184.61 to 250 takes the set-aside from 405.37 to 470.76, and the
  // free rest of 500 from 94.63 to 29.24.
  setAside = answer.amount;
  drawItemRow(screen, position);
  drawTotals(screen);
  return SessionStepOutcome::WentOn;
}

// The correction editor over the set-aside column, until D or Z.
SessionStepOutcome runSetAsideEditor(DepositScreen& screen) {
  core::Suite& suite = screen.run.suite;
  const int listed = static_cast<int>(screen.items.size());
  int position = 0;
  showHelpLine(suite, kEditorHelpLine);
  clearPromptRows(suite);
  for (;;) {
    showMarker(screen, position, true);
    const std::string key = core::upperCase(core::arrowOf(core::waitKey(suite)));
    if (key == "D") {
      showMarker(screen, position, false);
      return SessionStepOutcome::WentOn;
    }
    if (key == "Z") {
      askSaveAndLeave(suite, kUnfinished);
      return SessionStepOutcome::LeftForMenu;
    }
    if (key == "R") {
      if (correctSetAside(screen, position) == SessionStepOutcome::LeftForMenu)
        return SessionStepOutcome::LeftForMenu;
      showHelpLine(suite, kEditorHelpLine);
      // The corrected row was drawn afresh without its marker; starting the loop again draws it at
      // the same position.
      continue;
    }
    showMarker(screen, position, false);
    position = movedPosition(position, key, listed);
  }
}

// The set-aside as shown, or corrected first.
SessionStepOutcome confirmSetAside(DepositScreen& screen) {
  core::Suite& suite = screen.run.suite;
  for (;;) {
    showHelpLine(suite, "D=Done  E=Error  Z=Menu  H=Help");
    clearPromptRows(suite);
    core::showAt(suite, kPromptRow, 1, "Set aside as shown? D=Done  E=Error (correct)");
    const std::string key = core::upperCase(core::waitKey(suite));
    if (key == "D") return SessionStepOutcome::WentOn;
    if (key == "Z") {
      askSaveAndLeave(suite, kUnfinished);
      return SessionStepOutcome::LeftForMenu;
    }
    if (key == "H") showHelpBox(suite, HelpTopic::SetAside);
    // D in the editor ends only the editor. The loop then asks again, so corrected figures need a
    // second D before the step goes on.
    if (key == "E" && runSetAsideEditor(screen) == SessionStepOutcome::LeftForMenu)
      return SessionStepOutcome::LeftForMenu;
  }
}

// A free rest of a cent or more may go into MISC.
SessionStepOutcome offerFreeRestToMisc(DepositScreen& screen) {
  core::Suite& suite = screen.run.suite;
  if (!mayPutFreeRestIntoMisc(suite.data, screen.step)) return SessionStepOutcome::WentOn;
  const std::string question = "Put the free rest of " +
                               core::formatMask(freeRestOf(suite.data, screen.step), "######.##") +
                               " into MISC? (Y/N)";
  const YesNo answer = askYesNo(suite, question, HelpTopic::FreeRestToMisc, kUnfinished);
  if (answer == YesNo::LeftForMenu) return SessionStepOutcome::LeftForMenu;
  if (answer == YesNo::Yes) {
    putFreeRestIntoMisc(suite.data, screen.step);
    // drawItemRow takes a position on the list, so MISC's item number has to be looked up there
    // first.
    drawItemRow(screen, positionOf(screen.items, miscItemOf(suite.data)));
    drawTotals(screen);
  }
  return SessionStepOutcome::WentOn;
}

}  // namespace

SessionStepOutcome runDepositStep(BudgetRun& run) {
  DepositScreen screen{run, offeredDeposit(run.suite.data, 0), itemsInUse(run.suite.data)};
  drawScreen(screen);
  // The free rest can be offered only when the deposit and the set-asides are settled, hence this
  // order. The || stops at the first question left with Z, and the later ones are not asked.
  if (askSourceAmounts(screen) == SessionStepOutcome::LeftForMenu ||
      confirmSetAside(screen) == SessionStepOutcome::LeftForMenu ||
      offerFreeRestToMisc(screen) == SessionStepOutcome::LeftForMenu)
    return SessionStepOutcome::LeftForMenu;
  clearPromptRows(run.suite);
  // Both have to be zero. A deposit of 0 with something set aside still moves free money into the
  // envelopes and is recorded.
  if (screen.step.amount == 0 && setAsideTotal(screen) == 0) {
    tellAndWait(run.suite, "Nothing was deposited or set aside: nothing recorded. Press any key");
    return SessionStepOutcome::WentOn;
  }
  recordAndShow(run.suite, screen.step, [&screen] {
    // The arrears after the deposit, under the print offer.
    drawScreen(screen);
    drawTotals(screen);
  });
  return SessionStepOutcome::WentOn;
}

}  // namespace budget
