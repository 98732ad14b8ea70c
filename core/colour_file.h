#pragma once
// The colour-settings file CLRVALUE: 24 integers separated by commas or line ends.

#include <filesystem>
#include <string_view>

#include "core/budget_data.h"
#include "core/status.h"

namespace core {

inline constexpr std::string_view kColourFileName = "CLRVALUE";

Status parseColourSettings(std::string_view text, ColourSettings& colours, std::string_view name);
// Reads dir/CLRVALUE.
Status readColourSettings(const std::filesystem::path& dir, ColourSettings& colours);
// The file text keelstep writes: 13 values on line 1, 11 on line 2.
std::string formatColourSettings(const ColourSettings& colours);

}  // namespace core
