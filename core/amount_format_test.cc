/*
 * Checks the amount text in both directions: tables pin what is written and what is read, and a
 * pseudo-random run feeds written text back through the reader. That run shares readBack with the
 * reading table, so it fails if either the formatter or ValueStream drifts. The cents text is
 * tested apart, on integers alone.
 */
#include "core/amount_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <climits>
#include <cstring>
#include <random>

#include "core/value_stream.h"

namespace core {
namespace {

float readBack(std::string_view text) {
  ValueStream in(text, "BUDGDATA");
  // Starts at -1 so that a read that stores nothing cannot pass for the 0 expected of 1E-50.
  float value = -1;
  EXPECT_TRUE(in.readAmount(value).ok) << text;
  return value;
}

// Rows sit on both sides of each change of form: .01 has exponent -2 and stays fixed, .005 has -3
// and becomes 5E-03.
TEST(AmountForm, WritesTheShortestFormOfAtMostSevenDigits) {
  const struct {
    float value;
    const char* written;
  } cases[] = {
      {0, "0"},
      {-0.0f, "0"},
      {100, "100"},
      {12.5f, "12.5"},
      {.16f, ".16"},
      {-.5f, "-.5"},
      {-12.5f, "-12.5"},
      {1234.56f, "1234.56"},
      {-1234.56f, "-1234.56"},
      {.01f, ".01"},
      {.05f, ".05"},
      {9999999, "9999999"},
      {1.5e7f, "1.5E+07"},
      {1e7f, "1E+07"},
      {-2.5e8f, "-2.5E+08"},
      {123456789.f, "1.234568E+08"},    // more than 7 digits: rounded to 7
      {1234.5678f, "1234.568"},         // the same below 10,000,000
      {1.f / 3, ".3333333"},
      {.005f, "5E-03"},                 // below .01: exponent form
      {-.0012345f, "-1.2345E-03"},
      {1e-30f, "1E-30"},
      {3.402823e38f, "3.402823E+38"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatAmount(c.value), c.written) << c.value;
}

TEST(AmountForm, ReadsFixedAndExponentFormsAlike) {
  const struct {
    const char* text;
    float value;
  } cases[] = {
      {".005", .005f},    {"5E-03", .005f},  {"5e-3", .005f},    {"0.005", .005f},
      {"1.5E+07", 1.5e7f}, {"15000000", 1.5e7f}, {"-.5", -.5f},   {"+12.5", 12.5f},
      {"1234.56", 1234.56f}, {"1E-50", 0},   {"  7  ", 7},       {"1.", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(readBack(c.text), c.value) << c.text;
}

// Whatever single-precision value a step computes, its written form reads
// back to a value that is written the same way: a file read and saved again
// without changes stays byte-identical.
TEST(AmountForm, WrittenFormIsStableUnderReadAndWrite) {
  // The fixed seed repeats the same values on every run, so a failure can be reproduced.
  std::mt19937 random(12345);
  for (int n = 0; n < 20000; ++n) {
    std::uint32_t bits = static_cast<std::uint32_t>(random());
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    if (!std::isfinite(value)) continue;
    const std::string once = formatAmount(value);
    // Texts are compared, not values: 123456789 comes back as 123456800, yet is written the same
    // again.
    EXPECT_EQ(formatAmount(readBack(once)), once) << value;
  }
}

// For -5 the quotient is 0, so the sign must be written separately.
TEST(CentsText, PlainDecimalsWithTwoPlacesWhateverTheCount) {
  const struct {
    std::int64_t cents;
    const char* text;
  } cases[] = {{0, "0.00"},
               {5, "0.05"},
               {-5, "-0.05"},
               {123456, "1234.56"},
               {-1234, "-12.34"},
               {INT64_MIN, "-92233720368547758.08"}};
  for (const auto& c : cases) EXPECT_EQ(centsText(c.cents), c.text) << c.cents;
}

}  // namespace
}  // namespace core
