#pragma once
// `budgdata export --csv|--json|--ledger [FILE]`: the data set on standard
// output for other programs. Amounts keep the digits of the data file.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "budgdata/json_export.h"
#include "core/budget_data.h"

namespace tools {

enum class CsvTable { Items, Income, Reserves, Scalars };

// "items", "income", "reserves", "scalars"; none for another word.
std::optional<CsvTable> csvTableNamed(std::string_view name);

// One table with its header row, as RFC 4180 records (CR LF ends). Texts as
// UTF-8 of the characters the screen shows; amounts in the data file's form.
void writeCsvTable(const core::BudgetData& data, CsvTable table, std::ostream& out);

// The subcommand: args are the words after "export". Returns the exit
// status: 0 written, 1 the file could not be read or exported, 2 a wrong
// command line.
int runExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tools
