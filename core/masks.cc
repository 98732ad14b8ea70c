/*
 * Formats numbers by scaling them to a whole number, rounding once and cutting the digit string at
 * the decimal point, so a carry reaches the whole part by itself.
 */
#include "core/masks.h"

#include <cmath>
#include <cstdio>

#include "core/rounding.h"

namespace core {

namespace {

// The digits of a non-negative whole number held in a double, in full.
std::string wholeDigits(double whole) {
  // The largest double has 309 digits before the point, so 400 characters hold any finite value.
  char buffer[400];
  std::snprintf(buffer, sizeof buffer, "%.0f", whole);
  return buffer;
}

}  // namespace

std::string formatMask(double value, std::string_view mask) {
  const size_t point = mask.find('.');
  const int before = static_cast<int>(point == std::string_view::npos ? mask.size() : point);
  const int decimals =
      point == std::string_view::npos ? 0 : static_cast<int>(mask.size() - point - 1);

  if (!std::isfinite(value)) return std::string("%") + (std::isnan(value) ? "NAN" : "INF");

  const double scale = powerOfTen(decimals);
  const double scaled = roundHalfAwayFromZero(std::fabs(value) * scale);  // halves away from zero
  // The sign is decided after rounding, so -0.001 under two decimals shows as 0.00 without a
  // minus.
  const bool negative = value < 0 && scaled != 0;
  std::string digits = wholeDigits(scaled);
  // Zeros on the left leave at least one digit before the point: 0.05 with two decimals scales to
  // "5" and becomes "005", cut into "0" and "05".
  if (static_cast<int>(digits.size()) <= decimals)
    digits.insert(0, static_cast<size_t>(decimals + 1 - static_cast<int>(digits.size())), '0');
  std::string whole = digits.substr(0, digits.size() - static_cast<size_t>(decimals));
  const std::string fraction = digits.substr(digits.size() - static_cast<size_t>(decimals));
  if (whole == "0" && before == 0) whole.clear();  // ".###" has no place for the 0
  if (negative) whole.insert(0, "-");

  std::string text;
  // The minus takes up a position too: "-1234" does not fit "####".
  if (static_cast<int>(whole.size()) > before) {
    text = "%" + whole;
  } else {
    text = std::string(static_cast<size_t>(before) - whole.size(), ' ') + whole;
  }
  if (point != std::string_view::npos) text += "." + fraction;
  return text;
}

std::string formatText(std::string_view text) {
  std::string shown(text.substr(0, 5));
  shown.resize(5, ' ');
  return shown;
}

std::string formatNumber(long value) {
  return (value < 0 ? "-" : " ") + std::to_string(value < 0 ? -value : value) + " ";
}

}  // namespace core
