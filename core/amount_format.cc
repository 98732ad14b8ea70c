#include "core/amount_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/value_stream.h"

namespace core {

namespace {

// Significant digits (no point) and the power of ten of the first one.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

// The shortest digits that read back as value when they are at most 7;
// otherwise the value rounded to 7 digits (exact says which).
Decimal shortestDecimal(float value, bool& exact) {
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  const size_t digits =
      text.find('e') - (text[0] == '-') - (text.find('.') != std::string_view::npos);
  exact = digits <= 7;
  if (!exact) {
    result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 6);
    text = std::string_view(buffer, static_cast<size_t>(result.ptr - buffer));
  }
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
  if (pointAfter <= 0)
    return out + "." + std::string(static_cast<size_t>(-pointAfter), '0') + d.digits;
  const size_t before = static_cast<size_t>(pointAfter);
  if (d.digits.size() <= before) return out + d.digits + std::string(before - d.digits.size(), '0');
  return out + d.digits.substr(0, before) + "." + d.digits.substr(before);
}

std::string formOf(float value, bool& exact) {
  exact = true;
  if (value == 0) return "0";  // -0 too
  const Decimal decimal = shortestDecimal(value, exact);
  if (decimal.exponent >= 7 || decimal.exponent < -2) return exponentForm(decimal);
  return fixedForm(decimal);
}

}  // namespace

std::string formatAmount(float value) {
  if (std::isnan(value)) return "0";
  if (std::isinf(value)) value = std::copysign(3.402823e38f, value);
  // A form of the shortest digits reads back as the same value. A value
  // that needs more than 7 digits is stored rounded, and the rounded value
  // can have a form of its own: settle on the form that is its own fixed point.
  bool exact = true;
  std::string form = formOf(value, exact);
  for (int round = 0; round < 3 && !exact; ++round) {
    float back = 0;
    std::from_chars(form.data(), form.data() + form.size(), back);
    std::string again = formOf(back, exact);
    if (again == form) break;
    form = std::move(again);
  }
  return form;
}

float storedAmount(float value) {
  if (!std::isfinite(value)) return value;
  float stored = value;
  if (!ValueStream(formatAmount(value), "").readAmount(stored)) return value;
  return stored;
}

bool sameOnceStored(std::int64_t cents, float amount) {
  return storedAmount(static_cast<float>(static_cast<double>(cents) / 100)) == storedAmount(amount);
}

std::string centsText(std::int64_t cents) {
  // The magnitude as unsigned: the most negative count has no positive twin.
  const std::uint64_t whole =
      cents < 0 ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
  char text[40];
  std::snprintf(text, sizeof text, "%s%llu.%02llu", cents < 0 ? "-" : "",
                static_cast<unsigned long long>(whole / 100),
                static_cast<unsigned long long>(whole % 100));
  return text;
}

}  // namespace core
