/*
 * Shows the ten rows of the session menu, built afresh for each showing so that the printing row
 * tells the current printEnabled, and turns the code of the chosen row back into a SessionOption.
 */
#include "budget_session/session_menu.h"

#include <array>

#include "core/main_menu.h"

namespace budget {

namespace {

constexpr std::int16_t codeOf(SessionOption option) {
  return static_cast<std::int16_t>(option);
}

// Rows 7..16. The first is named "* Deposit" exactly: PURSEREP's last
// message sends the user to it.
std::array<core::MenuOption, 10> optionsFor(bool printing) {
  return {{
      {"* Deposit                      ", codeOf(SessionOption::Deposit)},
      {"* Pay Bills                    ", codeOf(SessionOption::PayBills)},
      {"* Spending                     ", codeOf(SessionOption::Spending)},
      {"* Budget Status                ", codeOf(SessionOption::Status)},
      {"* History                      ", codeOf(SessionOption::History)},
      {"* Take Back a Step             ", codeOf(SessionOption::TakeBack)},
      {"* Bank Statement               ", codeOf(SessionOption::BankStatement)},
      {printing ? "* Printing is ON (turn off)    " : "* Printing is OFF (turn on)    ",
       codeOf(SessionOption::Printing)},
      {"* Back to Main Menu            ", codeOf(SessionOption::SuiteMenu)},
      {"* End Session                  ", codeOf(SessionOption::EndSession)},
  }};
}

}  // namespace

SessionOption showSessionMenu(core::Suite& suite, SessionOption opening) {
  const auto options = optionsFor(suite.session.printEnabled != 0);
  // The highlight is placed by position but the answer comes back by code, so optionsFor must list
  // its rows in the enum's order, without gaps: Printing is 18, and 18 - 11 gives index 7, the
  // eighth row.
  const int openingIndex = codeOf(opening) - codeOf(SessionOption::Deposit);
  return static_cast<SessionOption>(
      core::showOptionMenu(suite, "BUDGET SESSION", options, openingIndex));
}

}  // namespace budget
