/*
 * Converts the texts and amounts of a data file to JSON values and back without losing a byte or a
 * bit that the file can store. Texts go out through jsonPcText and jsonString as plain ASCII and
 * return through pcTextOfJsonString, which looks characters up in the reverse of the screen's
 * character table. For amounts, jsonAmount tries a spelling before using it: it parses the
 * candidate and runs amountOfJsonNumber, the same function the import calls.
 */
#include "budgdata/json_text.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <vector>

#include "console/cp437.h"
#include "core/data_file.h"

namespace tools {

namespace {

// Six characters and the closing zero fit the buffer, because the mask holds unit to four hex
// digits.
void appendEscape(std::string& out, unsigned unit) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "\\u%04X", unit & 0xFFFFu);
  out += buffer;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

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
  // Refuses "", "-" and "01", while a lone "0" passes.
  if (whole == 0 || (whole > 1 && text[at] == '0')) return false;
  at += whole;
  if (at < text.size() && text[at] == '.') {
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
  return at == text.size();
}

// The next character of valid UTF-8 (the JSON parser has checked it).
char32_t nextCodePoint(std::string_view utf8, size_t& at) {
  const auto lead = static_cast<unsigned char>(utf8[at++]);
  const int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
  // The mask keeps 5, 4 or 3 bits of the lead byte for 1, 2 or 3 following bytes. E2 82 AC starts
  // as 2, becomes 0x82, then 0x20AC.
  char32_t c = extra == 0 ? lead : lead & (0x3Fu >> extra);
  for (int k = 0; k < extra && at < utf8.size(); ++k)
    c = (c << 6) | (static_cast<unsigned char>(utf8[at++]) & 0x3Fu);
  return c;
}

std::string codePointName(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// The byte of a character of jsonPcText: U+0000 for byte 0, else the PC
// character the screen shows as that character (the space for a blank).
std::optional<std::uint8_t> pcCharOfShown(char32_t c) {
  static const std::map<char32_t, std::uint8_t> kPcCharOf = [] {
    std::map<char32_t, std::uint8_t> table;
    // Starts at 1 because byte 0 shows as a blank too and would take the space's place. emplace
    // keeps the first entry, so of two bytes shown alike the lower one wins.
    for (int pc = 1; pc < 256; ++pc)
      table.emplace(console::unicodeOfPcChar(static_cast<std::uint8_t>(pc)),
                    static_cast<std::uint8_t>(pc));
    return table;
  }();
  if (c == 0) return 0;
  const auto found = kPcCharOf.find(c);
  if (found == kPcCharOf.end()) return std::nullopt;
  return found->second;
}

template <class Number>
std::string shortestDigits(Number value) {
  char buffer[64];
  // to_chars writes no closing zero; result.ptr marks the end of the digits.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Does the JSON number text come back from the parser as exactly value?
bool readsBackAs(const std::string& text, float value) {
  // Parses without exceptions: bad text gives a discarded value, which amountOfJsonNumber answers
  // with none.
  const nlohmann::json number = nlohmann::json::parse(text, nullptr, false);
  const std::optional<float> back = amountOfJsonNumber(number);
  // Compared by bits, since == would take -0 for 0.
  return back && std::bit_cast<std::uint32_t>(*back) == std::bit_cast<std::uint32_t>(value);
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
  // Skips the sign, so that "-.5" gets its zero after the minus: "-0.5".
  const size_t point = number.starts_with('-') ? 1 : 0;
  if (point < number.size() && number[point] == '.') number.insert(point, "0");
  if (!isJsonNumber(number)) return std::nullopt;
  return number;
}

std::string jsonPcText(std::string_view pcText) {
  std::u32string shown;
  shown.reserve(pcText.size());
  for (const char c : pcText) {
    const auto pcChar = static_cast<std::uint8_t>(c);
    shown.push_back(pcChar == 0 ? U'\0' : console::unicodeOfPcChar(pcChar));
  }
  return jsonString(shown);
}

std::optional<std::string> pcTextOfJsonString(std::string_view utf8, std::string& pcText) {
  std::string text;
  text.reserve(utf8.size());
  size_t at = 0;
  while (at < utf8.size()) {
    const char32_t c = nextCodePoint(utf8, at);
    // A control CR or LF goes straight to the line break refusal below, without a lookup among the
    // shown characters.
    const std::optional<std::uint8_t> pcChar =
        c == U'\r' || c == U'\n' ? std::optional<std::uint8_t>(static_cast<std::uint8_t>(c))
                                 : pcCharOfShown(c);
    if (!pcChar) return "holds " + codePointName(c) + ", which has no PC character";
    if (*pcChar == '"')
      return std::string("holds a double quote, which the data file cannot store");
    if (*pcChar == '\r' || *pcChar == '\n')
      return std::string("holds a line break, which the data file cannot store");
    text.push_back(static_cast<char>(*pcChar));
  }
  // Only a wholly accepted text reaches pcText; on a refusal it keeps its old value.
  pcText = std::move(text);
  return std::nullopt;
}

std::string jsonAmount(float value) {
  if (!std::isfinite(value)) return "null";
  // JSON reads "-0" as the whole number 0; only a point keeps the sign.
  if (value == 0 && std::signbit(value)) return "-0.0";
  // In order of preference: the file's own digits, then the shortest ones. 1234.5678f becomes
  // 1234.5677, as the file's 7 digits do not bring it back.
  std::vector<std::string> candidates;
  if (std::optional<std::string> number = jsonNumberOfAmountText(core::formatAmount(value)))
    candidates.push_back(*number);
  candidates.push_back(shortestDigits(value));
  for (const std::string& candidate : candidates)
    if (readsBackAs(candidate, value)) return candidate;
  // The double form of a single-precision value is exact: it always reads back.
  return shortestDigits(static_cast<double>(value));
}

std::optional<float> amountOfJsonNumber(const nlohmann::json& number) {
  if (!number.is_number()) return std::nullopt;
  const double value = number.get<double>();
  // Checked while still a double, as converting a value beyond float's range is undefined. 3.5e38
  // is refused, while 1e-50 passes and becomes 0.
  if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace tools
