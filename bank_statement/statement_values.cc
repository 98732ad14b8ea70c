/*
 * Turns the text of one CSV value into a calendar day or a number of cents, or refuses it with a
 * reason. A column takes two stages: dateOrderOf or decimalMarkOf settles its form, and the caller
 * passes that form to readDate or readAmount for each value. Both stages cut a value down with the
 * same helpers, datePart and piecesOf for dates, unsigned_ for amounts, so they judge the same
 * characters. No state is kept between calls, and the day or cents are written only on success.
 */
#include "bank_statement/statement_values.h"

#include <cstdio>

#include "core/escaped_text.h"
#include "core/text_trim.h"

namespace statement {

namespace {

using core::trimmedFileText;

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The date alone: what stands before a blank or a 'T' that starts a time.
std::string_view datePart(std::string_view text) {
  text = trimmedFileText(text);
  const size_t blank = text.find(' ');
  if (blank != std::string_view::npos) text = text.substr(0, blank);
  const size_t t = text.find('T');
  // A date with a four-digit year takes at least 8 characters, as in 2026-3-4T10:15; a 'T' before
  // that stays, and piecesOf refuses it.
  if (t != std::string_view::npos && t >= 8) text = text.substr(0, t);
  return text;
}

// Up to three runs of digits split by one kind of separator.
struct Pieces {
  int value[3] = {0, 0, 0};
  size_t width[3] = {0, 0, 0};
  char separator = 0;
};

// Fills one run after another, moving on at each separator. A separator with no digits before it,
// a second kind or a third one gives false, perhaps with pieces half filled.
bool piecesOf(std::string_view text, Pieces& pieces) {
  int index = 0;
  for (const char c : text) {
    if (isDigit(c)) {
      // Four digits at most keep the value from overflowing and refuse an undivided 20260304 at
      // its fifth digit.
      if (pieces.width[index] >= 4) return false;
      pieces.value[index] = pieces.value[index] * 10 + (c - '0');
      ++pieces.width[index];
    } else if (c == '-' || c == '/' || c == '.') {
      if (pieces.separator != 0 && pieces.separator != c) return false;
      pieces.separator = c;
      if (pieces.width[index] == 0 || ++index > 2) return false;
    } else {
      return false;
    }
  }
  return index == 2 && pieces.width[2] > 0;
}

// 03-04-2026 counts as slashed too; 2026-03-04 does not, its first piece being four wide. The
// third width is left to readDate.
bool isSlashed(const Pieces& pieces) {
  return pieces.width[0] <= 2 && pieces.width[1] <= 2 &&
         (pieces.separator == '/' || pieces.separator == '-');
}

// Expects a width of 2 or 4, which readDate checks first: 69 gives 2069 and 70 gives 1970.
int fullYear(int year, size_t width) {
  if (width == 4) return year;
  return year < 70 ? 2000 + year : 1900 + year;
}

std::string quoted(std::string_view text) {
  return core::escapeControlBytes(text);
}

}  // namespace

bool hasControlBytes(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, UTF-8 bytes from 128 up would be negative and count as below 32
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127) return true;
  }
  return false;
}

int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Zero days for a month out of range keeps the table index valid and makes readDate's day check
  // refuse the month too.
  if (month < 1 || month > 12) return 0;
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : kDays[month - 1];
}

DateOrder dateOrderOf(const std::vector<std::string_view>& values) {
  bool slashed = false, monthFirstImpossible = false, dayFirstImpossible = false;
  for (const std::string_view value : values) {
    Pieces pieces;
    // Values that are no slashed date have no say in the order; readDate judges them later.
    if (!piecesOf(datePart(value), pieces) || !isSlashed(pieces)) continue;
    slashed = true;
    if (pieces.value[0] > 12) monthFirstImpossible = true;
    if (pieces.value[1] > 12) dayFirstImpossible = true;
  }
  if (!slashed) return DateOrder::Unknown;
  if (monthFirstImpossible && !dayFirstImpossible) return DateOrder::DayFirst;
  if (dayFirstImpossible && !monthFirstImpossible) return DateOrder::MonthFirst;
  return DateOrder::Ambiguous;
}

bool readDate(std::string_view text, DateOrder order, CalendarDay& day, std::string& why) {
  const std::string_view date = datePart(text);
  Pieces pieces;
  if (!piecesOf(date, pieces)) {
    why = "\"" + quoted(trimmedFileText(text)) + "\" is not a date";
    return false;
  }
  CalendarDay read;
  if (pieces.width[0] == 4 && pieces.separator != '.') {  // 2026-03-04, 2026/03/04
    read = {pieces.value[0], pieces.value[1], pieces.value[2]};
    // Month 0 has no days, so a piece that is too wide, as in 2026-003-04, is refused by the check
    // below.
    if (pieces.width[1] > 2 || pieces.width[2] > 2) read.month = 0;
  } else if (pieces.separator == '.' && pieces.width[0] <= 2 && pieces.width[1] <= 2 &&
             (pieces.width[2] == 2 || pieces.width[2] == 4)) {  // 04.03.2026
    read = {fullYear(pieces.value[2], pieces.width[2]), pieces.value[1], pieces.value[0]};
  } else if (isSlashed(pieces) && (pieces.width[2] == 2 || pieces.width[2] == 4)) {
    const int year = fullYear(pieces.value[2], pieces.width[2]);
    if (order == DateOrder::DayFirst) {
      read = {year, pieces.value[1], pieces.value[0]};
    } else if (order == DateOrder::MonthFirst) {
      read = {year, pieces.value[0], pieces.value[1]};
    } else {
      why = "\"" + quoted(date) + "\" could be month first or day first";
      return false;
    }
  } else {
    why = "\"" + quoted(trimmedFileText(text)) + "\" is not a date";
    return false;
  }
  if (read.year < 1900 || read.year > 2199 || read.day < 1 ||
      read.day > daysInMonth(read.year, read.month)) {
    why = "the date \"" + quoted(date) + "\" is no day" +
          (isSlashed(pieces) && order == DateOrder::DayFirst     ? " (read day first)"
           : isSlashed(pieces) && order == DateOrder::MonthFirst ? " (read month first)"
                                                                 : "");
    return false;
  }
  day = read;
  return true;
}

namespace {

struct AmountText {
  std::string_view digits;  // digits and marks alone
  bool negative = false;
  bool ok = true;
};

bool strip(std::string_view& text, std::string_view affix, bool atEnd) {
  if (atEnd ? !text.ends_with(affix) : !text.starts_with(affix)) return false;
  if (atEnd)
    text.remove_suffix(affix.size());
  else
    text.remove_prefix(affix.size());
  text = trimmedFileText(text);
  return true;
}

// Takes the signs and currency marks off an amount; what is left should be
// digits and marks.
AmountText unsigned_(std::string_view text) {
  AmountText result;
  text = trimmedFileText(text);
  int signs = 0;
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    text = trimmedFileText(text.substr(1, text.size() - 2));
    ++signs;
    result.negative = true;
  }
  static constexpr std::string_view kCurrency[] = {"$",   "\xe2\x82\xac", "\xc2\xa3", "USD",
                                                   "EUR", "GBP",          "CAD"};
  // Two passes let a sign and a currency mark stand in either order: "$-12.34" loses the "$" in
  // the first pass and the "-" in the second. A doubled sign, as in "--12", is counted once in
  // each pass and so refused.
  for (int pass = 0; pass < 2; ++pass) {
    if (strip(text, "-", false) || strip(text, "-", true)) {
      ++signs;
      result.negative = true;
    }
    if (strip(text, "+", false)) ++signs;
    if (strip(text, "DR", true) || strip(text, "Dr", true)) {
      ++signs;
      result.negative = true;
    }
    // CR counts as a sign though it leaves the amount positive, so "-12.34 CR" has two and is
    // refused.
    if (strip(text, "CR", true) || strip(text, "Cr", true)) ++signs;
    for (const std::string_view currency : kCurrency)
      if (strip(text, currency, false) || strip(text, currency, true)) break;
  }
  result.ok = signs <= 1;
  result.digits = text;
  return result;
}

}  // namespace

DecimalMark decimalMarkOf(const std::vector<std::string_view>& values, char separator) {
  int points = 0, commas = 0;
  for (const std::string_view value : values) {
    const std::string_view digits = unsigned_(value).digits;
    const size_t point = digits.rfind('.'), comma = digits.rfind(',');
    if (point != std::string_view::npos && comma != std::string_view::npos) {
      (point > comma ? points : commas) += 1;
      continue;
    }
    const size_t mark = point != std::string_view::npos ? point : comma;
    if (mark == std::string_view::npos) continue;
    const size_t after = digits.size() - mark - 1;
    // A mark that occurs twice can only be grouping, and three digits after a single mark could be
    // either, so neither gives a vote.
    const bool once = digits.find(digits[mark]) == mark;
    if (once && (after == 1 || after == 2))
      (point != std::string_view::npos ? points : commas) += 1;
  }
  if (points != commas) return points > commas ? DecimalMark::Point : DecimalMark::Comma;
  return separator == ';' ? DecimalMark::Comma : DecimalMark::Point;
}

bool readAmount(std::string_view text, DecimalMark mark, std::int64_t& cents, std::string& why) {
  const AmountText amount = unsigned_(text);
  const char decimal = mark == DecimalMark::Point ? '.' : ',';
  const char grouping = mark == DecimalMark::Point ? ',' : '.';
  const auto refuse = [&](std::string_view reason) {
    why = "the amount \"" + quoted(trimmedFileText(text)) + "\" " + std::string(reason);
    return false;
  };
  if (!amount.ok || amount.digits.empty()) return refuse("is not an amount");
  std::string_view whole = amount.digits, fraction;
  // Splits at the first decimal mark; a second one falls into the fraction, so "12.34.56" is
  // refused for its five characters there.
  if (const size_t at = whole.find(decimal); at != std::string_view::npos) {
    fraction = whole.substr(at + 1);
    whole = whole.substr(0, at);
    if (fraction.empty() && whole.empty()) return refuse("is not an amount");
  }
  std::int64_t value = 0;
  int digits = 0, groupDigits = 0;
  bool grouped = false;
  for (const char c : whole) {
    if (c == grouping || c == ' ' || c == '\'') {
      // The first group holds one to three digits and each later one exactly three. The last group
      // has no mark after it, so the check after the loop catches "1,23.45".
      if (digits == 0 || (grouped && groupDigits != 3) || (!grouped && groupDigits > 3))
        return refuse("has its digits grouped wrongly");
      grouped = true;
      groupDigits = 0;
      continue;
    }
    if (!isDigit(c)) return refuse("is not an amount");
    // Twelve digits at most leave the value, even times 100, far inside 64 bits.
    if (++digits > 12) return refuse("is far beyond what a budget holds");
    value = value * 10 + (c - '0');
    ++groupDigits;
  }
  if (grouped && groupDigits != 3) return refuse("has its digits grouped wrongly");
  if (fraction.size() > 2) return refuse("has more than two decimals");
  for (const char c : fraction)
    if (!isDigit(c)) return refuse("is not an amount");
  value *= 100;
  // A lone decimal digit counts tens of cents: ".5" gives 50, while "1,234.56" gives 123400 + 50 +
  // 6 = 123456.
  if (!fraction.empty()) value += (fraction[0] - '0') * 10;
  if (fraction.size() == 2) value += fraction[1] - '0';
  cents = amount.negative ? -value : value;
  return true;
}

}  // namespace statement
