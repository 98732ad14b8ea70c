/*
 * Shows the data file's texts outside the programs by handing each byte to the console's character
 * lookup.
 */
#include "budgdata/pc_text.h"

#include <cstdint>

#include "console/cp437.h"

namespace tools {

std::u32string unicodeOfPcText(std::string_view pcText) {
  std::u32string shown;
  shown.reserve(pcText.size());
  for (const char c : pcText)
    shown.push_back(console::unicodeOfPcChar(static_cast<std::uint8_t>(c)));
  return shown;
}

std::string utf8OfPcText(std::string_view pcText) {
  std::string shown;
  shown.reserve(pcText.size());
  // The unsigned cast makes 0x82 arrive as 130, not negative.
  for (const char c : pcText) shown += console::utf8OfPcChar(static_cast<std::uint8_t>(c));
  return shown;
}

}  // namespace tools
