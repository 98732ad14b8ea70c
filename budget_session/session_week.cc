/*
 * Settles which week of the month a session belongs to, or which payday when the budget cycle is
 * 'S', before steps that depend on it run. A session that knows its number passes straight through
 * with the screen untouched. Otherwise the session date, helped by the journal for paydays, gives
 * a number to offer, and the question repeats until a number in range is stored in the suite or Z
 * leaves for the menu.
 */
#include "budget_session/session_week.h"

#include <optional>
#include <string>

#include "budget_session/help.h"
#include "budget_session/item_rows.h"
#include "budget_session/step_history.h"
#include "budget_session/prompts.h"
#include "budget_session/screen_rows.h"
#include "budget_session/session_calendar.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/screen_text.h"
#include "core/session_date.h"
#include "core/week_of_month.h"

namespace budget {

namespace {

constexpr std::string_view kEnter = "\r";

// Gives 0 for whatever is not a single digit. A typed 0 gives the same, which is harmless because
// the caller accepts nothing below 1.
int digitOf(const std::string& key) {
  return key.size() == 1 && key[0] >= '0' && key[0] <= '9' ? key[0] - '0' : 0;
}

// The payday of a twice-monthly session: the second when the journal holds
// an earlier session of the same month, else the first; on the day of the
// journal's last step, by the half of the month the day is in.
int paydayOffered(const core::Suite& suite, const CalendarDate& today) {
  // With the last step on the 3rd, a session on the 17th of that month is offered payday 2. With
  // the last step on the 17th itself, or later, paydayOf decides from the day alone.
  const auto last = journalDateParts(stepHistoryIn(suite.dataDir).lastDate);
  if (!last || last->year != today.year || last->month != today.month) return 1;
  return last->day < today.day ? 2 : paydayOf(today);
}

// The week (W, B) or payday (S) the session date falls on; nullopt when the
// date cannot be read.
std::optional<int> offeredFromDate(const core::Suite& suite) {
  // Needed only as the out parameter of the check; the month itself is not used here.
  std::int16_t month = 0;
  if (!core::isAcceptedSessionDate(suite.session.sessionDate, month)) return std::nullopt;
  const auto date = journalDateParts(sessionJournalDate(suite.session));
  if (!date) return std::nullopt;
  return core::budgetCycleOf(suite.data) == 'S' ? paydayOffered(suite, *date)
                                                : weekOfMonthOf(*date);
}

std::string questionOf(char cycle, std::optional<int> offered, const std::string& date) {
  const std::string range = cycle == 'S' ? "(1 or 2)" : "(1-5)";
  const std::string asked =
      cycle == 'S' ? "Which payday of the month? " : "Which Week of the month? ";
  if (!offered)
    return (cycle == 'S' ? "Is this the 1st or 2nd payday of the month? " : asked) + range +
           " (Z=Menu)";
  return asked + range + " Enter = " + std::to_string(*offered) + ", from " + date + " (Z=Menu)";
}

}  // namespace

SessionStepOutcome ensureSessionWeek(core::Suite& suite) {
  if (core::knowsWeekOrPayday(suite.data, suite.session)) return SessionStepOutcome::WentOn;
  const char cycle = core::budgetCycleOf(suite.data);
  const std::optional<int> offered = offeredFromDate(suite);
  const int highest = cycle == 'S' ? 2 : 5;
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  for (;;) {
    showHelpLine(suite, offered ? "Enter=the one shown  or type another  Z=Menu  H=Help"
                                : "Type the number  Z=Menu  H=Help");
    clearPromptRows(suite);
    core::showAt(suite, kPromptRow, 1, questionOf(cycle, offered, suite.session.sessionDate));
    const std::string key = core::upperCase(core::waitKey(suite));
    if (key == "Z") {
      askSaveAndLeave(suite);
      return SessionStepOutcome::LeftForMenu;
    }
    if (key == "H") {
      showHelpBox(suite, HelpTopic::WeekOfMonth);
      continue;
    }
    // Enter counts only when a number was offered. Without an offer it reaches digitOf, becomes 0
    // and is refused like any wrong key. An offered number passes the same range check as a typed
    // one.
    const int value = key == kEnter && offered ? *offered : digitOf(key);
    if (value >= 1 && value <= highest) {
      core::storeWeekOrPayday(suite, std::to_string(value));
      clearPromptRows(suite);
      return SessionStepOutcome::WentOn;
    }
    tellAndWait(suite, cycle == 'S' ? "Please enter 1 or 2. Press any key."
                                    : "Please enter 1,2,3,4,or 5. Press any key.");
  }
}

}  // namespace budget
