#pragma once
// `budgdata import --json JSONFILE [FILE]`: writes the data file from the
// JSON form of a data set (as `budgdata export --json` writes it, perhaps
// changed by a script), through the programs' own crash-safe save.

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/budget_data.h"
#include "core/status.h"

namespace tools {

// The largest JSON text an import reads: the JSON of a whole data set is
// well under a tenth of this.
inline constexpr size_t kImportSizeLimit = 8u << 20;

// Writes data to target (named name in messages) the way the programs save:
// a temporary file beside it, synced and renamed over it, the directory
// synced. The text is first read back with the programs' reader and must
// come out the same, so nothing is written that the programs would read
// differently. On any refusal or failure the old file is untouched and no
// temporary file is left.
core::Status writeImportedDataSet(const std::filesystem::path& target, std::string_view name,
                                  const core::BudgetData& data);

// The subcommand: args are the words after "import"; JSONFILE "-" is read
// from in. Prints "FILE: written from JSONFILE: cycle ..., itemCount N,
// L lines" on out. Returns 0 written, 1 the JSON was refused or the file
// could not be written ("budgdata: NAME: what is wrong" on err; FILE is then
// as it was), 2 a wrong command line.
int runImportCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                     std::ostream& err);

}  // namespace tools
