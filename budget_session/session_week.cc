#include "budget_session/session_week.h"

#include <string>

#include "budget_session/help.h"
#include "budget_session/prompts.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/screen_text.h"
#include "core/week_of_month.h"

namespace budget {

bool ensureSessionWeek(core::Suite& suite) {
  if (core::knowsWeekOrPayday(suite.data, suite.session)) return true;
  const char cycle = core::budgetCycleOf(suite.data);
  if (cycle == 'W' || cycle == 'B') {
    core::showWeekOfMonthScreen(suite);
    core::waitKey(suite);
  }
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  const std::string key = core::askWeekOrPayday(suite, [&suite](const std::string& typed) {
    if (typed == "Z" || typed == "z") askSaveAndLeave(suite);
    if (typed == "H" || typed == "h") showHelpBox(suite, HelpTopic::WeekOfMonth);
  });
  if (suite.menuReturn != 0) return false;
  core::storeWeekOrPayday(suite, key);
  return true;
}

}  // namespace budget
