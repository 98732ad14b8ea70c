#pragma once
// The session's week of the month (W, B budgets) or payday (S budgets): the
// explanation screen and the question, asked by TALLYSET in Create Budget
// and by the budget-session program when the hand-over or a cold start left
// the value at 0.

#include <functional>
#include <string>

#include "core/suite.h"

namespace core {

// The budget cycle as the week question sees it: 'W', 'B', 'S', or 'M' for
// any other letter.
char budgetCycleOf(const BudgetData& data);

// True when the session knows what the cycle needs: a week 1..5 (W, B), a
// payday 1..2 (S), nothing for a monthly budget.
bool knowsWeekOrPayday(const BudgetData& data, const SessionState& session);

// Draws the week-of-the-month explanation of a W or B budget (white on blue).
void showWeekOfMonthScreen(Suite& suite);

// Each key read at the question goes to the program's own answer handling
// first (Z asks "Save data? (Y/N)" and sets menuReturn, H shows help, ...).
using WeekAnswerHandler = std::function<void(const std::string& key)>;

// The week (W, B) or payday (S) question on row 24 until a key in range is
// typed, or the answer handling set menuReturn; returns the last key. A
// monthly budget takes the first key.
std::string askWeekOrPayday(Suite& suite, const WeekAnswerHandler& handleAnswer);

// Stores the key's digit as the week (W, B) or payday (S); a monthly budget
// stores nothing.
void storeWeekOrPayday(Suite& suite, const std::string& key);

}  // namespace core
