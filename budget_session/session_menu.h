#pragma once
// The menu of the budget session, of the suite's look: "BUDGET SESSION"
// over its ten options.

#include <cstdint>

#include "core/suite.h"

namespace budget {

// The session's own menu codes. They lie outside the suite menu's 1..8, so
// the save prompts (which put income-and-savings codes 3 and 4 at column
// 20) stay at column 1.
enum class SessionOption : std::int16_t {
  Deposit = 11,
  PayBills,
  Spending,
  Status,
  History,
  TakeBack,
  BankStatement,
  Printing,
  SuiteMenu,
  EndSession,
};

// Draws the menu opening on `opening` and returns the option chosen. The
// printing line says whether printing is on.
SessionOption showSessionMenu(core::Suite& suite, SessionOption opening = SessionOption::Deposit);

}  // namespace budget
