/*
 * Checks that the shortcuts for plain numbers agree with the full decimal reading in value,
 * refusal and line number. Whole numbers go through a ValueStream, which also has to keep its line
 * count right across commas, line ends and quoted texts. Decimals go straight to parseDecimal and
 * are compared with from_chars.
 */
#include "core/value_stream.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace core {
namespace {

// Whole numbers come both through the quick reading of plain digits and
// through the full decimal reading; both must give the same values and the
// same refusals, on the right line.
TEST(ValueStreamWholeNumbers, PlainDigitsAndOtherFormsReadAlike) {
  // Up to four digits with an optional minus take the quick way; five digits, a plus, a point, an
  // exponent or a trailing blank lead to the full reading. " 42 " loses its leading blank before
  // the token is cut, and the trailing one still sends it the long way.
  const struct {
    const char* text;
    std::int16_t value;
  } cases[] = {
      {"12", 12},       {"-7", -7},         {"0007", 7},   {"-0", 0},    {"9999", 9999},
      {"32767", 32767}, {"-32768", -32768}, {"2.5", 3},    {"-2.5", -3}, {"1E2", 100},
      {" 42 ", 42},     {"+5", 5},          {"4.4999", 4}, {"00000", 0},
  };
  for (const auto& c : cases) {
    const std::string line = std::string(c.text) + "\r\n";  // the stream reads it in place
    ValueStream in(line, "BUDGDATA");
    // No case expects -1, so a value that was never stored shows up as a mismatch.
    std::int16_t value = -1;
    const Status status = in.readInteger(value);
    EXPECT_TRUE(status.ok) << c.text << ": " << status.message;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(ValueStreamWholeNumbers, RefusalsNameTheLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"1\r\n32768\r\n", "BUDGDATA line 2: Overflow"},
      {"1\r\n-40000\r\n", "BUDGDATA line 2: Overflow"},
      {"1\r\n\"4\"\r\n", "BUDGDATA line 2: \"4\" stands where a number belongs"},
      {"1\r\n12a\r\n", "BUDGDATA line 2: \"12a\" stands where a number belongs"},
      {"1\r\n-\r\n", "BUDGDATA line 2: \"-\" stands where a number belongs"},
      {"1\r\n\r\n", "BUDGDATA line 2: a number is missing"},
      {"1\r\n", "BUDGDATA line 2: Input past end of file"},
  };
  for (const auto& c : cases) {
    ValueStream in(c.text, "BUDGDATA");
    std::int16_t first = 0, second = 0;
    ASSERT_TRUE(in.readInteger(first).ok) << c.text;
    const Status status = in.readInteger(second);
    EXPECT_FALSE(status.ok) << c.text;
    EXPECT_EQ(status.message, c.message) << c.text;
  }
}

TEST(ValueStreamWholeNumbers, TheQuickReadingKeepsTheLineCount) {
  ValueStream in("1,2\r\n3\r\n\"text\"\r\n", "BUDGDATA");
  std::int16_t value = 0;
  for (int expected : {1, 2, 3}) {
    ASSERT_TRUE(in.readInteger(value).ok);
    EXPECT_EQ(value, expected);
  }
  EXPECT_EQ(in.valueLine(), 2);
  std::string text;
  ASSERT_TRUE(in.readText(text).ok);
  EXPECT_EQ(text, "text");
  EXPECT_EQ(in.valueLine(), 3);
}

// Amounts of up to 15 digits are read by one division; every decimal text
// must still give the double the full decimal reading gives, bit for bit
// (the sign of a zero included), whichever way it is read.
TEST(ValueStreamDecimals, EveryFormGivesTheNearestDouble) {
  std::vector<std::string> texts = {
      "0",
      "-0",
      "-0.0",
      "0.1",
      "0.3",
      "5.",
      ".5",
      "-.25",
      "100",
      "15000000",
      "123456789012345",
      "999999999999999",
      "1234567890123456",
      "0.000000000000001",
      "1.000000000000000",
      "3.14159265358979",
      "-99999.99",
      "0000000000000000042.5",
      "16777217",
      "0.1E1",
      "1e-5",
  };
  // The fixed seed gives the same texts on each run, so a failure can be repeated.
  std::mt19937_64 random(20261224);
  for (int n = 0; n < 200000; ++n) {
    std::string text = random() % 4 == 0 ? "-" : "";
    // Up to 11 digits before the point and 8 after it make at most 19, so both sides of the
    // 15-digit limit of the quick division are reached.
    const int whole = static_cast<int>(random() % 12), places = static_cast<int>(random() % 9);
    for (int i = 0; i < whole; ++i) text += static_cast<char>('0' + random() % 10);
    // A text without whole digits gets a point and at least one digit after it, since an empty
    // text or a lone minus would be no number.
    if (places > 0 || whole == 0) text += '.';
    for (int i = 0; i < places || (whole == 0 && i == 0); ++i)
      text += static_cast<char>('0' + random() % 10);
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    const char* first = text.data() + (text.front() == '+' ? 1 : 0);
    double wanted = 0;
    ASSERT_EQ(std::from_chars(first, text.data() + text.size(), wanted).ec, std::errc()) << text;
    double read = -1;
    ASSERT_EQ(parseDecimal(text, read), NumberParse::Ok) << text;
    // The bits are compared because == takes -0.0 and 0.0 for equal.
    std::uint64_t wantedBits = 0, readBits = 0;
    std::memcpy(&wantedBits, &wanted, sizeof wanted);
    std::memcpy(&readBits, &read, sizeof read);
    EXPECT_EQ(readBits, wantedBits) << text;
  }
}

// from_chars alone would accept "inf" and would read "1.2.3" as far as 1.2; the check of the
// number's shape refuses both beforehand.
TEST(ValueStreamDecimals, ShapesThatAreNoNumberAreRefused) {
  for (const char* text : {"", "-", ".", "-.", "1.2.3", "1-2", "1e", "--1", "1 2", "0x10", "inf"}) {
    double read = 0;
    EXPECT_EQ(parseDecimal(text, read), NumberParse::NotANumber) << text;
  }
}

}  // namespace
}  // namespace core
