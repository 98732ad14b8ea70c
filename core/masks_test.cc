/*
 * Compares the three formatters with exact strings, blanks included, since the padding is part of
 * the result.
 */
#include "core/masks.h"

#include <gtest/gtest.h>

namespace core {
namespace {

// The cases cover padding, overflow and rounding. 999.995 rounds up to 1000.00, which needs four
// places where "###.##" has three, hence the percent sign; 2.5 and -2.5 both round away from zero.
TEST(NumericMask, ShowsValuesAsThePrintMasksDo) {
  const struct {
    double value;
    const char* mask;
    const char* shown;
  } cases[] = {
      {1234.5, "###.##", "%1234.50"},  {-5.5, "###.##", " -5.50"},   {0, "###.##", "  0.00"},
      {.5, "###.##", "  0.50"},        {.16, ".###", ".160"},        {0, ".###", ".000"},
      {1.5, ".###", "%1.500"},         {12.345, "#####.##", "   12.35"}, {-12.345, "####.##", " -12.35"},
      {-1234.56, "####.##", "%-1234.56"}, {999.995, "###.##", "%1000.00"}, {5, "#", "5"},
      {12, "##", "12"},                {123, "##", "%123"},          {2.5, "##", " 3"},
      {-2.5, "###", " -3"},            {-.001, "###.##", "  0.00"},  {25.01f, "######.##", "    25.01"},
  };
  for (const auto& c : cases) EXPECT_EQ(formatMask(c.value, c.mask), c.shown) << c.value << " " << c.mask;
}

TEST(TextMask, CutsAndPadsToFive) {
  EXPECT_EQ(formatText("ABCDEFG"), "ABCDE");
  EXPECT_EQ(formatText("MISC"), "MISC ");
  EXPECT_EQ(formatText(""), "     ");
}

// Zero counts as non-negative and gets the leading blank.
TEST(NumberInText, HasSignPlaceAndTrailingBlank) {
  EXPECT_EQ(formatNumber(38), " 38 ");
  EXPECT_EQ(formatNumber(-3), "-3 ");
  EXPECT_EQ(formatNumber(0), " 0 ");
}

}  // namespace
}  // namespace core
