#pragma once
// The calendar of the budget session: the session date as the journal
// dates it, the week of the month and the payday a date falls on, and the
// days and months between two dates.

#include <optional>
#include <string>
#include <string_view>

#include "budget_session/session_journal.h"
#include "core/suite.h"

namespace budget {

// The session date as the journal writes it, "YYYY-MM-DD".
std::string sessionJournalDate(const core::SessionState& session);

// "YYYY-MM-DD" read back; nullopt for any other text.
std::optional<CalendarDate> journalDateParts(std::string_view isoDate);

// "YYYY-MM-DD" as the session shows dates, "MM-DD-YY".
std::string shownDateOf(std::string_view isoDate);

// Days from 1970-01-01 (negative before it).
long dayNumberOf(const CalendarDate& date);

// The week of the month a date falls in as a budget-session day counts it:
// the n-th such weekday of the month, 1..5.
int weekOfMonthOf(const CalendarDate& date);

// The payday of the month a date falls on in a twice-monthly budget: 1 up
// to the 15th, 2 after.
int paydayOf(const CalendarDate& date);

// Months from one date's month to another's (0 in the same month).
int monthsBetween(const CalendarDate& from, const CalendarDate& to);

}  // namespace budget
