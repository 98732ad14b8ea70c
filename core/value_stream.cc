#include "core/value_stream.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "core/escaped_text.h"
#include "core/rounding.h"

namespace core {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isSeparator(char c) {
  return c == ',' || c == '\r' || c == '\n';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string_view trimTrailingBlanks(std::string_view text) {
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The shape of a decimal number: sign, digits with at most one point, then an
// optional exponent. Also works out roughly how many places the value lies
// above 1 (negative below), which decides whether a value out of double range
// is too large or too small.
struct DecimalShape {
  bool valid = false;
  long magnitude = 0;
};

DecimalShape shapeOf(std::string_view s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  long integerDigits = 0, leadingFractionZeros = 0;
  bool anyDigit = false, nonZeroSeen = false;
  for (; i < s.size() && isDigit(s[i]); ++i) {
    anyDigit = true;
    if (s[i] != '0') nonZeroSeen = true;
    if (nonZeroSeen) ++integerDigits;
  }
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && isDigit(s[i]); ++i) {
      anyDigit = true;
      if (s[i] != '0') nonZeroSeen = true;
      if (!nonZeroSeen) ++leadingFractionZeros;
    }
  }
  if (!anyDigit) return {};
  long exponent = 0;
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size() || !isDigit(s[i])) return {};
    for (; i < s.size() && isDigit(s[i]); ++i)
      if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
    if (negative) exponent = -exponent;
  }
  if (i != s.size()) return {};
  const long places = integerDigits > 0 ? integerDigits : -leadingFractionZeros;
  return {true, places + exponent};
}

// A number of at most 15 digits with an optional minus and decimal point
// and no exponent, as every amount the programs write is: its digits are a
// whole number a double holds exactly, and a power of ten up to 10^15 is
// exact too, so one division rounds it as the full decimal reading rounds
// it (to the nearest double), bit for bit.
bool plainDecimal(std::string_view text, double& out) {
  static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::uint64_t digits = 0;
  size_t digitCount = 0, placesAfterPoint = 0;
  bool pointSeen = false;
  for (const char c : text) {
    if (c == '.' && !pointSeen) {
      pointSeen = true;
    } else if (isDigit(c) && digitCount < 15) {
      digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
      ++digitCount;
      if (pointSeen) ++placesAfterPoint;
    } else {
      return false;
    }
  }
  if (digitCount == 0) return false;
  const double value = static_cast<double>(digits) / kPowersOfTen[placesAfterPoint];
  out = negative ? -value : value;
  return true;
}

}  // namespace

NumberParse parseDecimal(std::string_view text, double& out) {
  if (plainDecimal(text, out)) return NumberParse::Ok;
  const DecimalShape shape = shapeOf(text);
  if (!shape.valid) return NumberParse::NotANumber;
  // from_chars reads no leading plus and does not depend on the locale.
  std::string_view digits = text;
  if (digits.front() == '+') digits.remove_prefix(1);
  double value = 0;
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (shape.magnitude > 0) return NumberParse::OutOfRange;
    out = digits.front() == '-' ? -0.0 : 0.0;
    return NumberParse::Underflow;
  }
  if (result.ec != std::errc() || result.ptr != digits.data() + digits.size())
    return NumberParse::NotANumber;
  out = value;
  return NumberParse::Ok;
}

ValueStream::ValueStream(std::string_view text, std::string_view name) : text_(text), name_(name) {}

Status ValueStream::errorAt(int line, std::string_view what) const {
  return Status::Error(name_ + " line " + std::to_string(line) + ": " + std::string(what));
}

Status ValueStream::pastEnd() const {
  // A last value without a line end still fills its line; the next one
  // would have stood on the line after it.
  return errorAt(endedAtEof_ ? line_ + 1 : line_, "Input past end of file");
}

void ValueStream::skipBlanks() {
  while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
}

// Moves past a quoted text's characters up to its closing quote, counting
// the line ends inside it.
void ValueStream::skipQuotedText() {
  while (pos_ < text_.size() && text_[pos_] != '"') {
    if (text_[pos_] == '\r') {
      ++line_;
      if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    } else if (text_[pos_] == '\n') {
      ++line_;
    }
    ++pos_;
  }
}

void ValueStream::skipToSeparator() {
  while (pos_ < text_.size() && !isSeparator(text_[pos_])) ++pos_;
}

void ValueStream::consumeSeparator() {
  endedAtEof_ = pos_ >= text_.size();
  if (endedAtEof_) return;
  const char c = text_[pos_++];
  if (c == ',') return;
  ++line_;
  if (c == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
}

Status ValueStream::nextToken(Token& token) {
  skipBlanks();
  if (pos_ >= text_.size()) return pastEnd();
  valueLine_ = line_;
  token.quoted = text_[pos_] == '"';
  if (token.quoted) {
    const size_t start = ++pos_;
    skipQuotedText();
    if (pos_ >= text_.size())
      return errorAt(valueLine_,
                     "Input past end of file (the text begun here has no closing double quote)");
    token.text = text_.substr(start, pos_ - start);
    ++pos_;
    skipToSeparator();  // what stands between the closing quote and the separator is not part of
                        // the text
  } else {
    const size_t start = pos_;
    skipToSeparator();
    token.text = text_.substr(start, pos_ - start);
  }
  consumeSeparator();
  return Status::Ok();
}

Status ValueStream::readText(std::string& out) {
  Token token;
  if (Status status = nextToken(token); !status) return status;
  // The writer cannot store such a text, so a data set holding one could
  // never be saved again: refuse the file now, before any work is done on it.
  if (token.text.find_first_of("\"\r\n") != std::string_view::npos)
    return errorAt(valueLine_,
                   "a text holds a double quote or a line break, which the data file cannot store");
  out.assign(token.text);
  return Status::Ok();
}

Status ValueStream::readNumber(double& out) {
  Token token;
  if (Status status = nextToken(token); !status) return status;
  return numberOf(token, out);
}

Status ValueStream::numberOf(const Token& token, double& out) const {
  const std::string_view text = trimTrailingBlanks(token.text);
  const auto notANumber = [&] {
    // The value is quoted as escaped text: control bytes in a damaged file
    // must not reach the terminal as commands.
    std::string shown = escapeControlBytes(text.substr(0, 20));
    if (text.size() > 20) shown += "...";
    if (text.empty() && !token.quoted) return errorAt(valueLine_, "a number is missing");
    return errorAt(valueLine_, "\"" + shown + "\" stands where a number belongs");
  };
  if (token.quoted || text.empty()) return notANumber();
  switch (parseDecimal(text, out)) {
    case NumberParse::Ok:
    case NumberParse::Underflow:
      return Status::Ok();
    case NumberParse::OutOfRange:
      return errorAt(valueLine_, "Overflow");
    case NumberParse::NotANumber:
      break;
  }
  return notANumber();
}

namespace {

// A whole number of at most four digits with an optional minus, as nearly
// every whole number of the data file is: read straight from its digits,
// which gives what the decimal reading and rounding give.
std::optional<std::int16_t> plainWholeNumber(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > 4) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return static_cast<std::int16_t>(negative ? -value : value);
}

}  // namespace

Status ValueStream::readInteger(std::int16_t& out) {
  Token token;
  if (Status status = nextToken(token); !status) return status;
  if (!token.quoted) {
    if (const auto whole = plainWholeNumber(token.text)) {
      out = *whole;
      return Status::Ok();
    }
  }
  // Anything else goes through the full reading and its messages.
  double value = 0;
  if (Status status = numberOf(token, value); !status) return status;
  const double rounded = roundHalfAwayFromZero(value);
  if (rounded < std::numeric_limits<std::int16_t>::min() ||
      rounded > std::numeric_limits<std::int16_t>::max())
    return errorAt(valueLine_, "Overflow");
  out = static_cast<std::int16_t>(rounded);
  return Status::Ok();
}

Status ValueStream::readAmount(float& out) {
  double value = 0;
  if (Status status = readNumber(value); !status) return status;
  if (std::fabs(value) > FLT_MAX) return errorAt(valueLine_, "Overflow");
  out = static_cast<float>(value);
  return Status::Ok();
}

}  // namespace core
