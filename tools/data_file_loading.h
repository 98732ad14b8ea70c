#pragma once
// Reads a data file named on the command line with the programs' own reader.

#include <filesystem>

#include "core/budget_data.h"
#include "core/status.h"

namespace tools {

// The data file of the current directory when no file is named.
inline constexpr const char* kDefaultDataFile = "BUDGDATA";

// Reads file whole into data: the cycle letter first, the tables created in
// its shape, then every value. Messages name the file as given
// ("BUDGDATA: File not found", "x/BUDGDATA line 417: Input past end of file").
core::Status loadDataFile(const std::filesystem::path& file, core::BudgetData& data);

}  // namespace tools
