#include "budget_init/answer_handling.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <string>

#include "budget_init/budget_table.h"
#include "budget_init/entry_prompts.h"
#include "budget_init/field_help.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/saving.h"
#include "core/screen_text.h"

namespace tallyset {

namespace {

bool lastItemIsMisc(const TallyRun& run) {
  const int last = run.suite.data.itemCount;
  return core::isItemIndex(last) && run.suite.data.items[static_cast<size_t>(last)].itemCode == "MISC";
}

// D is refused while the list does not end with MISC: the budget session
// program needs MISC as the last item.
void refuseDoneWithoutMisc(TallyRun& run) {
  core::blankRow(run.suite, 24);
  core::showAt(run.suite, 24, 1, "Your last budget entry must be 'MISC'.Please add this");
  core::show(run.suite, " to your budget list.");
  run.w.miscMissing = 1;
  core::showAt(run.suite, 25, 1, "To continue, press any key");
  core::waitKey(run.suite);
  core::blankRow(run.suite, 25);
}

// E: the correction editor from the current marker position; it comes back
// to the saved position, and the step asks its question again.
AnswerOutcome correctEarlierField(TallyRun& run) {
  run.w.savedRow = run.w.entryRow;
  run.w.savedColumn = run.w.entryColumn;
  if (runCorrectionEditor(run) == EditorOutcome::LeftForMenu) return AnswerOutcome::LeftForMenu;
  run.w.answer = "E";
  if (run.suite.data.timePaymentCount < run.w.currentItem) showOtherItemsHelpLine(run);
  return AnswerOutcome::AskAgain;
}

bool isNumericCharacter(char ch) { return ch == ' ' || ch == '.' || (ch >= '0' && ch <= '9'); }

bool isCommandLetter(const std::string& answer) {
  return answer == "D" || answer == "E" || answer == "Z" || answer == "H";
}

// While an answer is asked again after a refusal the message goes at column 20.
void refuseNumericAnswer(TallyRun& run) {
  showAnswerInError(run, run.w.redoFlag == RedoFlag::AnswerRefused ? 20 : 1);
  core::blankRight(run.suite, 24);
  run.w.redoFlag = RedoFlag::AnswerRefused;
}

}  // namespace

void showAnswerInError(TallyRun& run, int column) {
  core::useRole(run.suite, core::Role::Prompt);
  if (column == 20) {
    core::blankRight(run.suite, 24);
  } else {
    core::blankRow(run.suite, 24);
  }
  core::showAt(run.suite, 24, column, "Your entry, ");
  core::show(run.suite, run.w.answer);
  core::show(run.suite, " is in error. Press any key");
  core::waitKey(run.suite);
}

AnswerOutcome handleSpecialAnswer(TallyRun& run) {
  const std::string& answer = run.w.answer;
  if (answer == "D") {
    if (!lastItemIsMisc(run)) refuseDoneWithoutMisc(run);
    return AnswerOutcome::Done;
  }
  if (answer == "E") return correctEarlierField(run);
  if (answer == "Z") {
    core::askSaveOnMenu(run.suite);
    return AnswerOutcome::LeftForMenu;
  }
  if (answer == "H") {
    showFieldHelp(run);
    return AnswerOutcome::AskAgain;
  }
  return AnswerOutcome::NotACommand;
}

void checkNumericAnswer(TallyRun& run) {
  const std::string& answer = run.w.answer;
  if (isCommandLetter(answer)) return;
  for (char ch : answer) {
    if (!isNumericCharacter(ch)) {
      refuseNumericAnswer(run);
      return;
    }
  }
  // A long string of digits reads as more than an amount can hold; it is
  // refused like any other amount that cannot be stored.
  if (!fitsAmount(answerValue(answer))) {
    refuseNumericAnswer(run);
    return;
  }
  run.w.redoFlag = RedoFlag::Clear;
}

void refuseCorrection(TallyRun& run) {
  core::useRole(run.suite, core::Role::Prompt);
  core::blankRow(run.suite, 24);
  core::showAt(run.suite, 24, 1, "Sorry. Error correction is not allowed at this point. Complete");
  core::show(run.suite, " current line");
  core::showAt(run.suite, 25, 1, "and then press 'E', and position cursor at error and correct.");
  core::show(run.suite, "Press any key.");
  core::waitKey(run.suite);
  core::blankRow(run.suite, 25);
  core::blankRow(run.suite, 24);
}

void clearHelpArea(TallyRun& run) {
  // The caller's colour stays selected: the messages after a cleared help
  // box belong in the prompt colour.
  auto& screen = run.suite.con.screen;
  const int fg = screen.fg;
  const int bg = screen.bg;
  core::useRole(run.suite, core::Role::Normal);
  for (int row = 8; row <= 19; ++row) core::blankRow(run.suite, row);
  console::setColour(screen, fg, bg);
}

double answerValue(std::string_view answer) {
  std::string text;
  for (char ch : answer)
    if (ch != ' ') text.push_back(ch);

  size_t end = 0;
  const bool negative = end < text.size() && text[end] == '-';
  if (end < text.size() && (text[end] == '-' || text[end] == '+')) ++end;
  const size_t numberStart = end;
  bool seenPoint = false;
  bool seenNonZeroWhole = false;
  for (; end < text.size(); ++end) {
    const char ch = text[end];
    if (ch == '.' && !seenPoint) {
      seenPoint = true;
    } else if (ch >= '0' && ch <= '9') {
      if (!seenPoint && ch != '0') seenNonZeroWhole = true;
    } else {
      break;
    }
  }
  const std::string number = text.substr(numberStart, end - numberStart);
  if (number.find_first_of("0123456789") == std::string::npos) return 0;

  double value = 0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                      std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) value = seenNonZeroWhole ? HUGE_VAL : 0.0;
  return negative ? -value : value;
}

bool fitsAmount(double value) { return std::fabs(value) <= FLT_MAX; }

}  // namespace tallyset
