/*
 * Converts between the journal's "YYYY-MM-DD" text, the date shown on screen and calendar numbers.
 * Text is read through `journalDateParts`, and the remaining functions calculate on its parts
 * without checking them again.
 */
#include "budget_session/session_calendar.h"

#include <cstdio>

namespace budget {

std::string sessionJournalDate(const core::SessionState& session) {
  return journalDateOf(session.sessionDate, todaysDate());
}

std::optional<CalendarDate> journalDateParts(std::string_view isoDate) {
  if (isoDate.size() != 10 || isoDate[4] != '-' || isoDate[7] != '-') return std::nullopt;
  int values[3] = {0, 0, 0};
  const size_t starts[3] = {0, 5, 8};
  const size_t lengths[3] = {4, 2, 2};
  for (int part = 0; part < 3; ++part)
    for (size_t n = 0; n < lengths[part]; ++n) {
      const char c = isoDate[starts[part] + n];
      if (c < '0' || c > '9') return std::nullopt;
      values[part] = values[part] * 10 + (c - '0');
    }
  if (values[1] < 1 || values[1] > 12 || values[2] < 1 || values[2] > 31) return std::nullopt;
  return CalendarDate{values[0], values[1], values[2]};
}

std::string shownDateOf(std::string_view isoDate) {
  const auto date = journalDateParts(isoDate);
  // Text that is not a date is shown unchanged.
  if (!date) return std::string(isoDate);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d-%02d-%02d", date->month, date->day, date->year % 100);
  return buffer;
}

// Howard Hinnant's days_from_civil: the proleptic Gregorian calendar.
long dayNumberOf(const CalendarDate& date) {
  // Years are counted from March, which puts a leap day last. 1970-01-01 becomes year 1969, era 4,
  // year 369 of the era and day 306: 584388 + 135080 - 719468 = 0.
  const int year = date.year - (date.month <= 2 ? 1 : 0);
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  const int dayOfYear = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return static_cast<long>(era) * 146097 + dayOfEra - 719468;
}

int weekOfMonthOf(const CalendarDate& date) {
  // Days 1 to 7 give 1, day 8 gives 2, and days 29 to 31 give 5.
  return (date.day - 1) / 7 + 1;
}

int paydayOf(const CalendarDate& date) {
  return date.day <= 15 ? 1 : 2;
}

int monthsBetween(const CalendarDate& from, const CalendarDate& to) {
  // Days are ignored: December 31 to January 1 counts as one month, and an earlier `to` gives a
  // negative number.
  return (to.year - from.year) * 12 + (to.month - from.month);
}

}  // namespace budget
