#pragma once
// Reads the values of BUDGDATA and CLRVALUE as a stream: a value ends at a
// comma or a line end, so only the order of the values matters, not how they
// are grouped on lines. Every refusal names the file and the line.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/status.h"

namespace core {

class ValueStream {
 public:
  // name goes in front of every message ("BUDGDATA line 417: ...").
  ValueStream(std::string_view text, std::string_view name);

  // A value that begins with a double quote is a text up to the next double
  // quote; any other value is the text up to the next comma or line end.
  Status readText(std::string& out);
  // A number rounded to the nearest whole number (halves away from zero);
  // outside the 16-bit range it is "Overflow".
  Status readInteger(std::int16_t& out);
  // A number in single precision; beyond its range it is "Overflow".
  Status readAmount(float& out);

  // The line on which the value read last began.
  int valueLine() const { return valueLine_; }
  // "NAME line N: what"
  Status errorAt(int line, std::string_view what) const;

 private:
  struct Token {
    std::string_view text;
    bool quoted = false;
  };
  Status nextToken(Token& token);
  Status readNumber(double& out);
  // The number a token read holds; the messages name the line it began on.
  Status numberOf(const Token& token, double& out) const;
  Status pastEnd() const;
  void skipBlanks();
  void skipQuotedText();
  void skipToSeparator();
  void consumeSeparator();

  std::string_view text_;
  std::string name_;
  size_t pos_ = 0;
  int line_ = 1;             // line of the read position
  int valueLine_ = 1;        // line on which the last value began
  bool endedAtEof_ = false;  // the last value was ended by the end of the file
};

// Parses a decimal number with optional sign, decimal point and exponent
// ("E" or "e"). Blanks around it are not part of it.
enum class NumberParse { Ok, NotANumber, OutOfRange, Underflow };
NumberParse parseDecimal(std::string_view text, double& out);

}  // namespace core
