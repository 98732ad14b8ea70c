#pragma once
// The data file the budgdata subcommands read when no file is named.

namespace tools {

inline constexpr const char* kDefaultDataFile = "BUDGDATA";

}  // namespace tools
