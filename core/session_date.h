#pragma once
// The question for the date of the session, asked at a cold start of
// TALLYSET and of the budget-session program.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/suite.h"

namespace core {

// The value of a short piece of typed text, as the date check takes it:
// leading blanks skipped, an optional sign, digits and a decimal point,
// rounded to a whole number; no digits give 0.
long numericValueOf(std::string_view piece);

// The acceptance rules of a typed date, tested in this order: month (chars
// 1-2) 1..12, day (chars 4-5) 1..31, at most 8 characters, "-" at chars 3
// and 6. The day is not held against the month; the year may be anything.
// month receives the value of chars 1-2 as soon as it is known.
bool isAcceptedSessionDate(std::string_view entry, std::int16_t& month);

// Asks until an entry is accepted; leaves it in sessionDate and its month in
// sessionMonth. Uses the colours the title screen left selected.
void askSessionDate(Suite& suite);

}  // namespace core
