/*
 * Turns CLRVALUE text into range-checked colour numbers and back. Reading takes one value at a
 * time from a ValueStream and checks it against the field table before going on, so the first bad
 * value decides the message. Writing does no range check: it formats the numbers as they stand and
 * hands the text to the atomic file writer.
 */
#include "core/colour_file.h"

#include "core/atomic_file.h"
#include "core/value_stream.h"

namespace core {

namespace {

constexpr int kColourValues = 24;

// The CLRVALUE positions in file order, 1..24, and whether each one is a
// foreground (0..15, 16..31 blinking) or a background (0..7).
struct ColourField {
  // Used only in the refusal message.
  const char* name;
  bool background;
};
// Entry 0 is a filler, so a file position indexes the table directly. The order has to match
// ColourIndex, which numbers the same positions.
constexpr ColourField kColourFields[kColourValues + 1] = {
    {"", false},
    {"markerFg", false},        {"normalFg", false},      {"promptFg", false},       {"helpLineFg", false},
    {"bannerFg", false},        {"spareFgA", false},      {"titleRuleFg", false},    {"titleStripeFg", false},
    {"titleNameFg", false},     {"titleCreditsFg", false}, {"markerBg", true},       {"normalBg", true},
    {"promptBg", true},         {"helpLineBg", true},     {"bannerBg", true},        {"spareBgA", true},
    {"titleRuleBg", true},      {"titleStripeBg", true},  {"titleNameBg", true},     {"titleCreditsBg", true},
    {"helpBoxFg", false},       {"spareHelp", false},     {"helpBoxBg", true},       {"helpShadowBg", true},
};

// The screen shows foregrounds 0..31 and backgrounds 0..7; a colour number
// outside them would reach past the console's colour table.
Status checkRange(const ValueStream& in, int position, std::int16_t value) {
  // Call this right after reading the value, because the line in the message is that of the value
  // last read. position must be 1..24.
  const ColourField& field = kColourFields[position];
  const int highest = field.background ? 7 : 31;
  if (value >= 0 && value <= highest) return Status::Ok();
  return in.errorAt(in.valueLine(), "colour " + std::to_string(position) + " (" + field.name + ") is " +
                                        std::to_string(value) + ", outside the " +
                                        (field.background ? "backgrounds 0..7" : "foregrounds 0..31"));
}

}  // namespace

Status parseColourSettings(std::string_view text, ColourSettings& colours, std::string_view name) {
  ValueStream in(text, name);
  ColourSettings read;
  for (int position = 1; position <= kColourValues; ++position) {
    std::int16_t& value = read.value[static_cast<size_t>(position)];
    if (Status status = in.readInteger(value); !status) return status;
    if (Status status = checkRange(in, position, value); !status) return status;
  }
  // Reached only when all 24 values have passed. Text after the 24th is not looked at.
  colours = read;
  return Status::Ok();
}

Status readColourSettings(const std::filesystem::path& dir, ColourSettings& colours) {
  std::string text;
  if (Status status = readWholeFile(dir / kColourFileName, kColourFileName, text); !status) return status;
  return parseColourSettings(text, colours, kColourFileName);
}

std::string formatColourSettings(const ColourSettings& colours) {
  std::string out;
  for (int position = 1; position <= kColourValues; ++position) {
    out += std::to_string(colours.value[static_cast<size_t>(position)]);
    // Positions 13 and 24 end a line in place of a comma, so neither line has a trailing comma.
    out += position == 13 || position == kColourValues ? "\r\n" : ",";
  }
  return out;
}

Status writeColourFile(const std::filesystem::path& dir, const ColourSettings& colours) {
  return writeFileAtomically(dir / kColourFileName, formatColourSettings(colours), kColourFileName);
}

}  // namespace core
