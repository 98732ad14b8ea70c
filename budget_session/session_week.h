#pragma once
// The session's week of the month (W, B) or payday (S), which the bills due
// now depend on: offered from the session date (the n-th such weekday of the
// month; the second payday when the journal holds an earlier session of the
// month, else the first), the user taking it with Enter or typing another,
// when the session does not know it yet.

#include "budget_session/step_outcome.h"
#include "core/suite.h"

namespace budget {

// Asks when the week or payday is still 0 (or out of range). LeftForMenu
// when the question was left with Z.
SessionStepOutcome ensureSessionWeek(core::Suite& suite);

}  // namespace budget
