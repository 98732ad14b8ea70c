#include "budget_init/entry_screens.h"

#include <cmath>
#include <string>

#include "budget_init/answer_handling.h"
#include "budget_init/budget_entry.h"
#include "budget_init/entry_prompts.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/rounding.h"
#include "core/screen_text.h"
#include "core/week_of_month.h"

namespace tallyset {

namespace {

void useFixedColour(TallyRun& run, int fg, int bg) { console::setColour(run.suite.con.screen, fg, bg); }

void showTimePaymentText(TallyRun& run, int row, std::string_view first, std::string_view second) {
  core::showAt(run.suite, row, 1, first);
  core::show(run.suite, second);
}

// timePaymentCount is a 16-bit value: a count that does not fit is refused
// like any other count that cannot be taken.
bool fitsTimePaymentCount(double count) { return count >= -32768.0 && count <= 32767.0; }

void refuseCount(TallyRun& run) {
  showAnswerInError(run, 1);
  core::blankRow(run.suite, 24);
}

}  // namespace

void showTimePaymentCountScreen(TallyRun& run) {
  const std::string rule(76, '-');
  const std::string blanks(76, ' ');
  useFixedColour(run, core::kYellow, core::kBlack);
  core::clearScreen(run.suite);
  core::showAt(run.suite, 10, 1, "How many Time-Payment accounts? (Z=Menu)");
  useFixedColour(run, core::kRed, core::kBlack);
  core::showAt(run.suite, 12, 1, rule);
  useFixedColour(run, core::kWhite, core::kBlue);
  core::showAt(run.suite, 13, 1, blanks);
  showTimePaymentText(run, 14, " Time-Payment accounts are those accounts like", " Mortgage, car-payments, and  ");
  showTimePaymentText(run, 15, " loan payment accounts.", " This type account is not paid off in full every     ");
  showTimePaymentText(run, 16, " time you make a payment. In other words, your payment leaves", " an unpaid     ");
  showTimePaymentText(run, 17, " balance on which you pay interest.", std::string(41, ' '));
  core::showAt(run.suite, 18, 1, blanks);
  useFixedColour(run, core::kRed, core::kBlack);
  core::showAt(run.suite, 19, 1, rule);
}

bool askTimePaymentCount(TallyRun& run) {
  auto& w = run.w;
  for (;;) {
    showTimePaymentCountScreen(run);
    useFixedColour(run, core::kYellow, core::kBlack);
    core::locate(run.suite, 10, 42);
    w.answer = core::upperCase(console::readLine(run.suite.con));
    checkNumericAnswer(run);
    if (w.redoFlag == RedoFlag::AnswerRefused) {
      // The refusal belongs to this question only; the driver reads
      // redoFlag again after the table.
      w.redoFlag = RedoFlag::Clear;
      continue;
    }
    if (w.answer == "Z") {
      // Z is always the save question, which sets menuReturn.
      static_cast<void>(handleSpecialAnswer(run));
      return false;
    }
    // D, E and H count as no time-payment accounts.
    const double count = core::roundHalfToEven(answerValue(w.answer));
    if (!fitsTimePaymentCount(count)) {
      refuseCount(run);
      continue;
    }
    run.suite.data.timePaymentCount = static_cast<std::int16_t>(count);
    return true;
  }
}

namespace {

struct WeekAnswer {
  std::string key;
  bool leftForMenu = false;  // Z, or Z in the editor E opened
};

// The question with TALLYSET's answer handling of every key. The core's
// question ends by itself on the save question's menuReturn.
WeekAnswer askWeekOrPaydayHandled(TallyRun& run) {
  WeekAnswer answer;
  answer.key = core::askWeekOrPayday(run.suite, [&run, &answer](const std::string& key) {
    run.w.answer = key;
    answer.leftForMenu = handleSpecialAnswer(run) == AnswerOutcome::LeftForMenu;
    // The MISC reminder of D belongs to the code prompt; here it only tells.
    run.w.miscMissing = 0;
  });
  return answer;
}

}  // namespace

bool askAndStoreWeekOrPayday(TallyRun& run) {
  const WeekAnswer answer = askWeekOrPaydayHandled(run);
  if (answer.leftForMenu) return false;
  core::storeWeekOrPayday(run.suite, answer.key);
  return true;
}

std::string askWeekOrPayday(TallyRun& run) {
  return askWeekOrPaydayHandled(run).key;
}

bool ensureWeekOrPayday(TallyRun& run) {
  if (core::knowsWeekOrPayday(run.suite.data, run.suite.session)) return true;
  // The question uses the bottom rows; the step that needed it goes on with
  // its help line and prompt rows as they were.
  const console::Screen before = run.suite.con.screen;
  if (!askAndStoreWeekOrPayday(run)) return false;
  auto& screen = run.suite.con.screen;
  for (int row = 23; row <= console::kRows; ++row)
    screen.cells[static_cast<size_t>(row - 1)] = before.cells[static_cast<size_t>(row - 1)];
  console::setColour(screen, before.fg, before.bg);
  console::locate(screen, before.row, before.column);
  return true;
}

}  // namespace tallyset
