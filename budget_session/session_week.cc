#include "budget_session/session_week.h"

#include <string>

#include "budget_session/help.h"
#include "budget_session/prompts.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/screen_text.h"
#include "core/week_of_month.h"

namespace budget {

SessionStepOutcome ensureSessionWeek(core::Suite& suite) {
  if (core::knowsWeekOrPayday(suite.data, suite.session)) return SessionStepOutcome::WentOn;
  const char cycle = core::budgetCycleOf(suite.data);
  if (cycle == 'W' || cycle == 'B') {
    core::showWeekOfMonthScreen(suite);
    core::waitKey(suite);
  }
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  // Z ends the question once the save question is answered.
  bool leftByZ = false;
  const std::string key = core::askWeekOrPayday(suite, [&](const std::string& typed) {
    if (typed == "Z" || typed == "z") {
      askSaveAndLeave(suite);
      leftByZ = true;
    }
    if (typed == "H" || typed == "h") showHelpBox(suite, HelpTopic::WeekOfMonth);
  });
  if (leftByZ) return SessionStepOutcome::LeftForMenu;
  core::storeWeekOrPayday(suite, key);
  return SessionStepOutcome::WentOn;
}

}  // namespace budget
