/*
 * Asks for the session date and repeats until the typed line passes a check of fixed character
 * positions. Each line is stored in the session before it is checked, and the check stores the
 * month too, so a refused entry stays there until the next one replaces it. Only the return of
 * askSessionDate means that both values were accepted.
 */
#include "core/session_date.h"

#include <algorithm>
#include <cmath>

#include "core/keys.h"
#include "core/rounding.h"
#include "core/screen_text.h"

namespace core {

namespace {

// Characters first..first+1 of the entry (1-based), fewer when it is shorter.
std::string_view twoCharacters(std::string_view entry, size_t first) {
  // substr throws when the start lies beyond the end. An empty piece counts as 0, so a missing
  // month or day fails its range check.
  if (entry.size() < first) return {};
  return entry.substr(first - 1, 2);
}

bool hasDashAt(std::string_view entry, size_t position) {
  return entry.size() >= position && entry[position - 1] == '-';
}

// The pieces are shown separately because the console moves a piece that does not fit to the next
// row; joining them would change the layout.
void showRefusal(Suite& suite, const std::string& entry) {
  clearScreen(suite);
  showAt(suite, 10, 1, " Your entry was ");
  show(suite, entry);
  show(suite, ". Please enter in format MM-DD-YY");
  show(suite, " Jan. 1, 1992 = 01-01-92");
  console::newLine(suite.con.screen);
  console::newLine(suite.con.screen);
  show(suite, "Press any key to continue.");
  waitKey(suite);
}

}  // namespace

long numericValueOf(std::string_view piece) {
  size_t at = 0;
  while (at < piece.size() && piece[at] == ' ') ++at;
  double sign = 1;
  if (at < piece.size() && (piece[at] == '-' || piece[at] == '+')) sign = piece[at++] == '-' ? -1 : 1;
  double value = 0;
  double scale = 0;  // 0 before the decimal point
  for (; at < piece.size(); ++at) {
    const char ch = piece[at];
    if (ch == '.' && scale == 0) {
      scale = 1;
    } else if (ch >= '0' && ch <= '9') {
      if (scale == 0) {
        value = value * 10 + (ch - '0');
      } else {
        // For ".6" the scale drops from 1 to 0.1 and the value becomes 0.6, which rounds to 1. A
        // second point ends the number.
        scale /= 10;
        value += (ch - '0') * scale;
      }
    } else {
      break;
    }
  }
  // The date's pieces are two characters; a longer piece is kept inside a long.
  constexpr double kLimit = 9e18;
  // The clamp must come before the cast, since converting a double outside the range of long is
  // undefined.
  return static_cast<long>(std::clamp(roundHalfAwayFromZero(sign * value), -kLimit, kLimit));
}

bool isAcceptedSessionDate(std::string_view entry, std::int16_t& month) {
  // Two characters give -9 to 99, so the narrowing loses nothing.
  month = static_cast<std::int16_t>(numericValueOf(twoCharacters(entry, 1)));
  if (month < 1 || month > 12) return false;
  const long day = numericValueOf(twoCharacters(entry, 4));
  if (day < 1 || day > 31) return false;
  if (entry.size() > 8) return false;
  // The dash at position 6 also sets the minimum length, so accepted entries have 6 to 8
  // characters.
  return hasDashAt(entry, 3) && hasDashAt(entry, 6);
}

void askSessionDate(Suite& suite) {
  for (;;) {
    clearScreen(suite);
    showAt(suite, 10, 1, "Please enter the date (MM-DD-YY)");
    console::newLine(suite.con.screen);
    suite.session.sessionDate = console::readLine(suite.con);
    if (isAcceptedSessionDate(suite.session.sessionDate, suite.session.sessionMonth)) return;
    showRefusal(suite, suite.session.sessionDate);
  }
}

}  // namespace core
