#pragma once
// The colour-settings file CLRVALUE: 24 integers separated by commas or line ends.

#include <filesystem>
#include <string_view>

#include "core/budget_data.h"
#include "core/status.h"

namespace core {

inline constexpr std::string_view kColourFileName = "CLRVALUE";

// Reads the 24 colour numbers in any grouping of commas and line ends. Fewer
// than 24 is "Input past end of file"; a number the screen cannot show
// (foregrounds 0..31, backgrounds 0..7) is refused naming the line. A refused
// text leaves colours as they were.
Status parseColourSettings(std::string_view text, ColourSettings& colours, std::string_view name);
// Reads dir/CLRVALUE; a missing file is "CLRVALUE: File not found".
Status readColourSettings(const std::filesystem::path& dir, ColourSettings& colours);
// The file text keelstep writes: 13 values on line 1, 11 on line 2.
std::string formatColourSettings(const ColourSettings& colours);
// Writes dir/CLRVALUE crash-safely (as the data file is written).
Status writeColourFile(const std::filesystem::path& dir, const ColourSettings& colours);

}  // namespace core
