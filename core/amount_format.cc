#include "core/amount_format.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace core {

namespace {

// Significant digits (no point) and the power of ten of the first one.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

bool readsBackAs(const char* first, const char* last, float value) {
  float back = 0;
  const auto result = std::from_chars(first, last, back);
  return result.ec == std::errc() && back == value;
}

// The fewest significant digits (at most 7) that read back as value; when
// none do, the value rounded to 7.
Decimal shortestDecimal(float value) {
  char buffer[32];
  std::to_chars_result result{};
  for (int precision = 0; precision < 7; ++precision) {
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, precision);
    if (precision == 6 || readsBackAs(buffer, result.ptr, value)) break;
  }
  const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  Decimal decimal;
  const size_t ePos = text.find('e');
  for (char c : text.substr(0, ePos)) {
    if (c == '-') decimal.negative = true;
    if (c >= '0' && c <= '9') decimal.digits += c;
  }
  decimal.exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  return decimal;
}

std::string exponentForm(const Decimal& d) {
  std::string out = d.negative ? "-" : "";
  out += d.digits.substr(0, 1);
  if (d.digits.size() > 1) out += "." + d.digits.substr(1);
  const int magnitude = std::abs(d.exponent);
  out += d.exponent < 0 ? "E-" : "E+";
  if (magnitude < 10) out += '0';
  out += std::to_string(magnitude);
  return out;
}

// From .01 up to 9,999,999: plain digits around the point.
std::string fixedForm(const Decimal& d) {
  std::string out = d.negative ? "-" : "";
  const int pointAfter = d.exponent + 1;  // digits before the point
  if (pointAfter <= 0) return out + "." + std::string(static_cast<size_t>(-pointAfter), '0') + d.digits;
  const size_t before = static_cast<size_t>(pointAfter);
  if (d.digits.size() <= before) return out + d.digits + std::string(before - d.digits.size(), '0');
  return out + d.digits.substr(0, before) + "." + d.digits.substr(before);
}

std::string formOf(float value) {
  if (value == 0) return "0";  // -0 too
  const Decimal decimal = shortestDecimal(value);
  if (decimal.exponent >= 7 || decimal.exponent < -2) return exponentForm(decimal);
  return fixedForm(decimal);
}

}  // namespace

std::string formatAmount(float value) {
  if (std::isnan(value)) return "0";
  if (std::isinf(value)) value = std::copysign(3.402823e38f, value);
  // A value with more than 7 digits is stored rounded; the rounded value can
  // have a form of its own. Settle on the form that is its own fixed point.
  std::string form = formOf(value);
  for (int round = 0; round < 3; ++round) {
    float back = 0;
    std::from_chars(form.data(), form.data() + form.size(), back);
    std::string again = formOf(back);
    if (again == form) break;
    form = std::move(again);
  }
  return form;
}

}  // namespace core
