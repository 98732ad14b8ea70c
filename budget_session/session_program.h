#pragma once
// The budget-session program: start-up (warm with the hand-over from
// TALLYSET or PURSEREP, or cold from the shell), the session menu and its
// steps, and the way back to the suite's menu.

#include "budget_session/session_run.h"

namespace budget {

enum class [[nodiscard]] SessionEnd{EndSession, BackToSuiteMenu};

// Start-up: the title screen, an interrupted step finished or dropped, the
// data file read (cold: the colours first, the set-up check and the date;
// warm: the date only when the session has none). Returns false when the
// data set has no items yet (after "Create a budget first"), or when the
// journal holds a line budget cannot read and no new journal is wanted.
[[nodiscard]] bool startBudgetSession(BudgetRun& run, bool warmStart);

// The session menu until End Session or Back to Main Menu.
SessionEnd runSessionMenu(BudgetRun& run);

// Both, then the hand-over to TALLYSET's menu when asked for.
void runBudget(BudgetRun& run, bool warmStart);

}  // namespace budget
