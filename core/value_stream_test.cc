#include "core/value_stream.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// Whole numbers come both through the quick reading of plain digits and
// through the full decimal reading; both must give the same values and the
// same refusals, on the right line.
TEST(ValueStreamWholeNumbers, PlainDigitsAndOtherFormsReadAlike) {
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

}  // namespace
}  // namespace core
