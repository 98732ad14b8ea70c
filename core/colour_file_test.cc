/*
 * Checks that colour settings survive reading and writing, and that bad text is refused with an
 * exact message. Most cases start from one list of valid numbers, joined with commas or line ends
 * and then spoiled in one place. The files themselves are read and written in temporary
 * directories.
 */
#include "core/colour_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

using testing_support::TempDir;

// The 24 numbers 0..23 cut down to the ranges of their positions.
std::vector<int> sampleValues() {
  std::vector<int> values;
  // Positions 11..20, 23 and 24 are backgrounds and take n modulo 8: 11 becomes 3, 16 and 24
  // become 0. The foregrounds keep n, which is at most 22.
  for (int n = 1; n <= 24; ++n) values.push_back((n >= 11 && n <= 20) || n >= 23 ? n % 8 : n);
  return values;
}

std::string joined(const std::vector<int>& values, const std::string& separator) {
  std::string out;
  for (size_t n = 0; n < values.size(); ++n) out += (n ? separator : "") + std::to_string(values[n]);
  return out;
}

TEST(ColourFile, AnyGroupingOfTheValuesGivesTheSameColours) {
  const std::vector<int> values = sampleValues();
  ColourSettings oneLine, onePerLine;
  ASSERT_TRUE(parseColourSettings(joined(values, ",") + "\r\n", oneLine, "CLRVALUE").ok);
  ASSERT_TRUE(parseColourSettings(joined(values, "\r\n") + "\r\n", onePerLine, "CLRVALUE").ok);
  for (int n = 1; n <= 24; ++n) {
    // The list counts from 0 and the colours from 1, hence n - 1.
    EXPECT_EQ(oneLine.value[static_cast<size_t>(n)], values[static_cast<size_t>(n - 1)]) << n;
    EXPECT_EQ(onePerLine.value[static_cast<size_t>(n)], values[static_cast<size_t>(n - 1)]) << n;
  }
}

TEST(ColourFile, WrittenAsThirteenAndElevenValuesAndReadBack) {
  const ColourSettings defaults = defaultColourSettings();
  const std::string text = formatColourSettings(defaults);
  // Spelled out in full, so that a changed default or a moved line break shows.
  EXPECT_EQ(text, "30,15,14,0,15,7,14,12,15,11,1,1,0\r\n3,4,0,1,4,2,1,0,0,7,0\r\n");
  TempDir dir;
  std::ofstream(dir / "CLRVALUE", std::ios::binary) << text;
  ColourSettings read;
  ASSERT_TRUE(readColourSettings(dir.path(), read).ok);
  EXPECT_EQ(read.value, defaults.value);
  ASSERT_TRUE(writeColourFile(dir.path(), read).ok);
}

TEST(ColourFile, BadFilesAreRefusedNamingTheLine) {
  const std::vector<int> values = sampleValues();
  std::vector<int> shortList(values.begin(), values.end() - 1);
  // position counts from 1. With one value per line, it is also the line number the message must
  // name.
  const auto withValue = [&](size_t position, int value) {
    std::vector<int> changed = values;
    changed[position - 1] = value;
    return joined(changed, "\r\n") + "\r\n";
  };
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {joined(shortList, ",") + "\r\n", "CLRVALUE line 2: Input past end of file"},
      {"", "CLRVALUE line 1: Input past end of file"},
      {withValue(12, 8), "CLRVALUE line 12: colour 12 (normalBg) is 8, outside the backgrounds 0..7"},
      {withValue(1, 32), "CLRVALUE line 1: colour 1 (markerFg) is 32, outside the foregrounds 0..31"},
      {withValue(22, -1), "CLRVALUE line 22: colour 22 (spareHelp) is -1, outside the foregrounds 0..31"},
      {withValue(24, 9), "CLRVALUE line 24: colour 24 (helpShadowBg) is 9, outside the backgrounds 0..7"},
      {joined(values, ",").replace(0, 1, "x"), "CLRVALUE line 1: \"x\" stands where a number belongs"},
      {joined(values, ",").replace(0, 1, "99999"), "CLRVALUE line 1: Overflow"},
      {"\x1b[2J," + joined(values, ","), "CLRVALUE line 1: \"\\x1b[2J\" stands where a number belongs"},
  };
  for (const auto& c : cases) {
    // Starting from the defaults rather than zeros makes a partly applied text visible, even when
    // only value 24 is bad.
    ColourSettings colours = defaultColourSettings();
    EXPECT_EQ(parseColourSettings(c.text, colours, "CLRVALUE").message, c.message) << c.text;
    EXPECT_EQ(colours.value, defaultColourSettings().value) << "a refused file changes no colour";
  }
  ColourSettings blinking;
  // 31 is the highest foreground accepted; 32 is refused above.
  EXPECT_TRUE(parseColourSettings(withValue(1, 31), blinking, "CLRVALUE").ok);
  TempDir dir;
  EXPECT_EQ(readColourSettings(dir.path(), blinking).message, "CLRVALUE: File not found");
}

}  // namespace
}  // namespace core
