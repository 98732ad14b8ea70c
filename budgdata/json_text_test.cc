#include "budgdata/json_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {

using nlohmann::json;

// Every byte a data file text can hold comes back as itself through the
// JSON string and the parser; a double quote, CR and LF are refused, since
// the file cannot store them.
TEST(JsonText, EveryPcCharacterComesBackAsItself) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string pcText = "A" + std::string(1, static_cast<char>(byte)) + "z";
    const std::string written = tools::jsonPcText(pcText);
    for (const char c : written) ASSERT_TRUE(c >= 0x20 && c < 0x7F) << "ASCII only: byte " << byte;
    const json parsed = json::parse(written);
    std::string back = "unchanged";
    const std::optional<std::string> problem =
        tools::pcTextOfJsonString(parsed.get<std::string>(), back);
    if (byte == '"' || byte == '\r' || byte == '\n') {
      EXPECT_TRUE(problem.has_value()) << byte;
      EXPECT_EQ(back, "unchanged") << byte;
    } else {
      EXPECT_EQ(problem, std::nullopt) << byte;
      EXPECT_TRUE(back == pcText) << byte;
    }
  }
  EXPECT_EQ(tools::jsonPcText(std::string("\0 ", 2)), "\"\\u0000 \"");
}

float bitsOf(std::uint32_t bits) {
  return std::bit_cast<float>(bits);
}

// An amount comes back from its JSON number as the same single-precision
// value, bit for bit: in the digits of the data file where they do, in the
// shortest digits that do where the file's 7 digits are not enough.
TEST(JsonText, AmountsComeBackBitForBit) {
  const struct {
    float value;
    const char* written;  // nullptr: any digits that come back
  } cases[] = {
      {0, "0"},
      {.16f, "0.16"},
      {-.5f, "-0.5"},
      {1234.56f, "1234.56"},
      {1.5e7f, "1.5E+07"},
      {2.5e-3f, "2.5E-03"},
      {-0.0f, "-0.0"},
      {1234.5678f, "1234.5677"},
      {std::nextafter(.1f, 1.f), nullptr},
      {1e-45f, nullptr},
      {FLT_MAX, nullptr},
      {-FLT_MAX, nullptr},
      {bitsOf(0x4B7FFFFF), nullptr},  // 16777215, 8 digits
  };
  for (const auto& c : cases) {
    const std::string written = tools::jsonAmount(c.value);
    if (c.written) {
      EXPECT_EQ(written, c.written);
    }
    const std::optional<float> back = tools::amountOfJsonNumber(json::parse(written));
    ASSERT_TRUE(back.has_value()) << written;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(*back), std::bit_cast<std::uint32_t>(c.value))
        << written;
  }
  EXPECT_EQ(tools::jsonAmount(std::numeric_limits<float>::infinity()), "null");
}

// JSON numbers become amounts as the data file's reader forms them; what
// single precision cannot hold is refused.
TEST(JsonText, JsonNumbersAsAmounts) {
  EXPECT_EQ(tools::amountOfJsonNumber(json::parse("100")), 100.f);
  EXPECT_EQ(tools::amountOfJsonNumber(json::parse("18446744073709551615")), 18446744073709551615.f);
  EXPECT_EQ(tools::amountOfJsonNumber(json::parse("1e-50")), 0.f);
  EXPECT_EQ(tools::amountOfJsonNumber(json::parse("3.5e38")), std::nullopt);
  EXPECT_EQ(tools::amountOfJsonNumber(json::parse("-3.5e38")), std::nullopt);
  EXPECT_EQ(tools::amountOfJsonNumber(json::parse("\"1\"")), std::nullopt);
  EXPECT_EQ(tools::amountOfJsonNumber(json(nullptr)), std::nullopt);
}

}  // namespace
