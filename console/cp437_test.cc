/*
 * Checks the conversions between PC characters and Unicode with chosen samples, and the upper half
 * by a full round trip.
 */
#include "console/cp437.h"

#include <gtest/gtest.h>

namespace console {
namespace {

TEST(Cp437, PcCharactersAsUnicode) {
  const struct {
    std::uint8_t pc;
    char32_t unicode;
  } cases[] = {
      {24, U'\u2191'}, {25, U'\u2193'}, {0, U' '},        {1, U'\u263A'},  {'A', U'A'},
      {127, U'\u2302'}, {130, U'\u00E9'}, {156, U'\u00A3'}, {176, U'\u2591'}, {196, U'\u2500'},
      {201, U'\u2554'}, {219, U'\u2588'}, {224, U'\u03B1'}, {255, U'\u00A0'},
  };
  // The code is printed as a number on failure, since some of these are control characters.
  for (const auto& c : cases) EXPECT_EQ(unicodeOfPcChar(c.pc), c.unicode) << int(c.pc);
}

TEST(Cp437, Utf8Forms) {
  EXPECT_EQ(utf8OfPcChar('x'), "x");
  EXPECT_EQ(utf8OfPcChar(24), "\u2191");
  EXPECT_EQ(utf8OfPcChar(130), "\u00E9");
  EXPECT_EQ(utf8OfPcChar(219), "\u2588");
}

TEST(Cp437, TypedCharactersBecomePcCharactersOnlyWhereThereIsOne) {
  EXPECT_EQ(pcCharOfTyped(U'a'), 'a');
  EXPECT_EQ(pcCharOfTyped(U'\u00E9'), 130);
  EXPECT_EQ(pcCharOfTyped(U'\u00A3'), 156);
  EXPECT_EQ(pcCharOfTyped(U'\u20AC'), std::nullopt);  // euro: not in the PC set
  EXPECT_EQ(pcCharOfTyped(U'\u266A'), std::nullopt);  // a glyph of the control range, not a key
  EXPECT_EQ(pcCharOfTyped(U'\r'), std::nullopt);
  // Each code from 128 to 255 must return to itself, as 130 does by way of U+00E9; this also shows
  // that no two of them share a Unicode form.
  for (int pc = 128; pc < 256; ++pc)
    EXPECT_EQ(pcCharOfTyped(unicodeOfPcChar(static_cast<std::uint8_t>(pc))), pc) << pc;
}

}  // namespace
}  // namespace console
