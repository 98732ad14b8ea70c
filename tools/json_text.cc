/*
 * Builds JSON text by two separate paths. Strings are escaped character by character into plain
 * ASCII. Amounts start from the data file's own text, get a zero before a bare decimal point, and
 * are kept only if a strict grammar check accepts them; otherwise the float itself is formatted.
 */
#include "tools/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/data_file.h"

namespace tools {

namespace {

void appendEscape(std::string& out, unsigned unit) {
  // Backslash, u, four digits and the terminator take 7 bytes; the mask keeps it at four digits.
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04X", unit & 0xFFFFu);
  out += buffer;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from position at on; returns how many.
size_t digitRun(std::string_view text, size_t at) {
  size_t end = at;
  while (end < text.size() && isDigit(text[end])) ++end;
  return end - at;
}

// The number grammar of JSON: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJsonNumber(std::string_view text) {
  size_t at = 0;
  if (at < text.size() && text[at] == '-') ++at;
  const size_t whole = digitRun(text, at);
  // "0" passes, but "05" and a missing whole part do not.
  if (whole == 0 || (whole > 1 && text[at] == '0')) return false;
  at += whole;
  if (at < text.size() && text[at] == '.') {
    // A point at the very end gives a run of 0, so "5." is refused.
    const size_t fraction = digitRun(text, at + 1);
    if (fraction == 0) return false;
    at += 1 + fraction;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const size_t exponent = digitRun(text, at);
    if (exponent == 0) return false;
    at += exponent;
  }
  // Leftover characters, such as a trailing blank, make the text no number.
  return at == text.size();
}

}  // namespace

std::string jsonString(std::u32string_view text) {
  std::string out = "\"";
  for (const char32_t c : text) {
    if (c == U'"' || c == U'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else if (c < 0x10000) {
      appendEscape(out, static_cast<unsigned>(c));
    } else {
      const unsigned offset = static_cast<unsigned>(c) - 0x10000u;
      appendEscape(out, 0xD800u + (offset >> 10));
      appendEscape(out, 0xDC00u + (offset & 0x3FFu));
    }
  }
  out += '"';
  return out;
}

std::optional<std::string> jsonNumberOfAmountText(std::string_view amountText) {
  std::string number(amountText);
  const size_t point = number.starts_with('-') ? 1 : 0;
  if (point < number.size() && number[point] == '.') number.insert(point, "0");
  if (!isJsonNumber(number)) return std::nullopt;
  return number;
}

std::string jsonAmount(float value) {
  // Must come first, since to_chars below would write inf or nan, which is not JSON.
  if (!std::isfinite(value)) return "null";
  if (std::optional<std::string> number = jsonNumberOfAmountText(core::formatAmount(value)))
    return *number;
  // The file form always fits the grammar; should it ever not, the shortest
  // form that reads back as the same single-precision value stands in.
  char buffer[32];
  // to_chars writes no terminator, so result.ptr marks the end.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace tools
