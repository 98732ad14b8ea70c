#pragma once
// The dates and amounts of a bank's CSV statement, in the forms banks write
// them: dates 2026-03-04, 03/04/2026 (either order), 04.03.2026; amounts
// 1,234.56, 1.234,56, -12.34, (12.34), 12.34 DR, 12.34-, with a currency
// sign or not. A column's form is found from all its values first, then
// every value is read strictly in that form.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bank_statement/statement.h"

namespace statement {

// How the dd/dd/yyyy dates of a column read: MonthFirst when some first
// piece is above 12 cannot be, DayFirst when some second piece is above 12,
// Ambiguous when every such date could be either, Unknown when the column
// holds none (ISO and dotted dates say their order themselves). Both above
// 12 in different values: Ambiguous too, and the reading names the value.
DateOrder dateOrderOf(const std::vector<std::string_view>& values);

// Reads one date; a time after it ("2026-03-04 10:15", "...T10:15") is left
// aside. Two-digit years 00-69 are 20xx, 70-99 19xx. false with why set
// ("03/04/2026 could be March 4 or 3 April") when it is no day in order.
bool readDate(std::string_view text, DateOrder order, CalendarDay& day, std::string& why);

enum class DecimalMark { Point, Comma };

// The decimal mark of an amount column: the mark that ends a value with
// one or two digits after it, or the later of both marks in one value; with
// no value telling (whole amounts, "1,234"), a comma for files separated by
// ';' (as European banks write them), else a point.
DecimalMark decimalMarkOf(const std::vector<std::string_view>& values, char separator);

// Reads one amount into cents; a debit sign (-, a trailing -, parentheses,
// DR) makes it negative, CR keeps it positive. false with why set for any
// other text, more than two decimals, or digits grouped wrongly.
bool readAmount(std::string_view text, DecimalMark mark, std::int64_t& cents, std::string& why);

// Bytes 0..31 or 127 in a text (a description that would command the terminal).
bool hasControlBytes(std::string_view text);

// Days of a month, February of leap years counted.
int daysInMonth(int year, int month);

}  // namespace statement
