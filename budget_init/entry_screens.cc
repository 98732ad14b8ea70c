#include "budget_init/entry_screens.h"

#include <cmath>
#include <string>

#include "budget_init/answer_handling.h"
#include "budget_init/budget_entry.h"
#include "budget_init/entry_prompts.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/screen_text.h"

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
    const double count = std::nearbyint(answerValue(w.answer));
    if (!fitsTimePaymentCount(count)) {
      refuseCount(run);
      continue;
    }
    run.suite.data.timePaymentCount = static_cast<std::int16_t>(count);
    return true;
  }
}

void showWeekOfMonthScreen(TallyRun& run) {
  const bool weekly = budgetCycle(run) == 'W';
  useFixedColour(run, core::kWhite, core::kBlue);
  core::clearScreen(run.suite);
  auto line = [&](int row, std::string_view first, std::string_view second = {}) {
    core::showAt(run.suite, row, 4, first);
    if (!second.empty()) core::show(run.suite, second);
  };
  line(5, "                      Determining the Week of the Month                  ");
  line(6, "                      ~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~                  ");
  line(7, "          Choose a day of the week...usually payday...that will be", " your  ");
  line(8, "    regular Budget-session day (BSD).",
       weekly ? "There will be at least 4 BSD's     " : "There will be at least 2 BSD's     ");
  line(9, weekly ? "    a month, and once every 13 weeks there will be 5.                    "
                 : "    a month, and once every 13 weeks there will be 3.                    ");
  line(11, "          Let's assume Friday is your BSD. When asked 'Which week of", " the ");
  line(12, "    month is it?', answer '1' if it is the 1st Friday of the month;      ");
  line(13, "    answer '2' if it is the 2nd Friday, etc.                             ");
  line(15, "          The reason for the question is to enable the program to", " calcu- ");
  line(16, "    late the arrears of the current budget account (how much behind      ");
  line(17, "    you are). If you are not on your BSD, use the last BSD to deter-     ");
  line(18, "    mine the week.                                                       ");
  line(20, "    (To continue, press any key.)                                        ");
}

bool askAndStoreWeekOrPayday(TallyRun& run) {
  const int value = keyValue(askWeekOrPayday(run));
  if (run.suite.menuReturn != 0) return false;
  auto& session = run.suite.session;
  switch (budgetCycle(run)) {
    case 'W':
    case 'B': session.weekOfMonth = static_cast<std::int16_t>(value); break;
    case 'S': session.paydayNumber = static_cast<std::int16_t>(value); break;
    default: break;
  }
  return true;
}

std::string askWeekOrPayday(TallyRun& run) {
  auto& w = run.w;
  const char cycle = budgetCycle(run);
  for (;;) {
    core::useRole(run.suite, core::Role::Prompt);
    core::blankRow(run.suite, 24);
    core::blankRow(run.suite, 25);
    core::blankRow(run.suite, 23);
    core::locate(run.suite, 24, 1);
    if (cycle == 'W' || cycle == 'B') {
      core::show(run.suite, "Which Week of the month? (1-5) (Z=Menu)");
    } else if (cycle == 'S') {
      core::show(run.suite, "Is this the 1st or 2nd payday of the month? (1 or 2) (Z=Menu)");
    }
    w.answer = core::waitKey(run.suite);
    const std::string key = w.answer;
    const AnswerOutcome handled = handleSpecialAnswer(run);
    // The MISC reminder of D belongs to the code prompt; here it only tells.
    w.miscMissing = 0;
    if (handled == AnswerOutcome::LeftForMenu) return key;
    if (cycle == 'M') return key;
    const int value = keyValue(key);
    const int highest = cycle == 'S' ? 2 : 5;
    if (value >= 1 && value <= highest) return key;
    core::useRole(run.suite, core::Role::Prompt);
    core::blankRow(run.suite, 24);
    core::showAt(run.suite, 24, 1,
                 cycle == 'S' ? "Please enter 1 or 2. Press any key." : "Please enter 1,2,3,4,or 5. Press any key.");
    core::waitKey(run.suite);
  }
}

bool ensureWeekOrPayday(TallyRun& run) {
  const auto& session = run.suite.session;
  const char cycle = budgetCycle(run);
  const bool known = cycle == 'M' ||
                     ((cycle == 'W' || cycle == 'B') && session.weekOfMonth >= 1 && session.weekOfMonth <= 5) ||
                     (cycle == 'S' && session.paydayNumber >= 1 && session.paydayNumber <= 2);
  if (known) return true;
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
