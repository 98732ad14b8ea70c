/*
 * Turns one key press into the session's week or payday number, with the cycle letter from
 * budgetCycleOf deciding the wording, the accepted range and the field that is set.
 * askWeekOrPayday only returns the key; nothing reaches the session until the caller passes that
 * key to storeWeekOrPayday. knowsWeekOrPayday then tests the stored value against the same ranges
 * the question uses, so the two must change together.
 */
#include "core/week_of_month.h"

#include <cstdint>
#include <string_view>

#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/screen_text.h"

namespace core {

namespace {

// 0 stands for "no usable digit": an empty key, a letter or a key of several characters gives it,
// and since both ranges begin at 1 it is refused like a typed 0.
int digitOf(std::string_view key) {
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') return key[0] - '0';
  return 0;
}

void showQuestion(Suite& suite, char cycle) {
  useRole(suite, Role::Prompt);
  blankRow(suite, 24);
  blankRow(suite, 25);
  blankRow(suite, 23);
  // Blanking the rows moves the cursor, so it is set back to row 24 before the question is
  // written.
  locate(suite, 24, 1);
  if (cycle == 'W' || cycle == 'B') {
    show(suite, "Which Week of the month? (1-5) (Z=Menu)");
  } else if (cycle == 'S') {
    show(suite, "Is this the 1st or 2nd payday of the month? (1 or 2) (Z=Menu)");
  }
}

void refuseKey(Suite& suite, char cycle) {
  useRole(suite, Role::Prompt);
  blankRow(suite, 24);
  showAt(suite, 24, 1,
         cycle == 'S' ? "Please enter 1 or 2. Press any key."
                      : "Please enter 1,2,3,4,or 5. Press any key.");
  // This key only dismisses the message: it goes neither to the answer handling nor into the range
  // check, so a Z here does not lead to the menu.
  waitKey(suite);
}

}  // namespace

// The whole text must match: "w", "WB" or an empty programType counts as monthly.
char budgetCycleOf(const BudgetData& data) {
  const std::string& type = data.programType;
  if (type == "W" || type == "B" || type == "S") return type[0];
  return 'M';
}

bool knowsWeekOrPayday(const BudgetData& data, const SessionState& session) {
  switch (budgetCycleOf(data)) {
    case 'W':
    case 'B':
      return session.weekOfMonth >= 1 && session.weekOfMonth <= 5;
    case 'S':
      return session.paydayNumber >= 1 && session.paydayNumber <= 2;
    default:
      return true;
  }
}

void showWeekOfMonthScreen(Suite& suite) {
  const bool weekly = budgetCycleOf(suite.data) == 'W';
  console::setColour(suite.con.screen, kWhite, kBlue);
  clearScreen(suite);
  auto line = [&](int row, std::string_view first, std::string_view second = {}) {
    showAt(suite, row, 4, first);
    if (!second.empty()) show(suite, second);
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

std::string askWeekOrPayday(Suite& suite, const WeekAnswerHandler& handleAnswer) {
  const char cycle = budgetCycleOf(suite.data);
  for (;;) {
    showQuestion(suite, cycle);
    const std::string key = waitKey(suite);
    handleAnswer(key);
    // Tested before the range, because a key that set menuReturn, such as Z, has no digit and
    // would otherwise be refused.
    if (suite.menuReturn != MenuReturn::None) return key;
    if (cycle == 'M') return key;
    const int value = digitOf(key);
    const int highest = cycle == 'S' ? 2 : 5;
    // With cycle S a "3" exceeds 2 and is refused; with W or B it is returned.
    if (value >= 1 && value <= highest) return key;
    refuseKey(suite, cycle);
  }
}

// Does no range check: a key without a digit stores 0, which knowsWeekOrPayday reports as not
// known.
void storeWeekOrPayday(Suite& suite, const std::string& key) {
  const auto value = static_cast<std::int16_t>(digitOf(key));
  switch (budgetCycleOf(suite.data)) {
    case 'W':
    case 'B':
      suite.session.weekOfMonth = value;
      break;
    case 'S':
      suite.session.paydayNumber = value;
      break;
    default:
      break;
  }
}

}  // namespace core
