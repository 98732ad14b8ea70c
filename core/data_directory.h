#pragma once
// The data directory of a run: the current one, or the one that -C names,
// which the program enters at its start and keeps for the whole run. The
// files of the data set, the lock on the directory and a switch to a sibling
// program (which keeps the working directory across the exec) then all find
// the same directory without naming it again.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/status.h"

namespace core {

// Makes dir the working directory: "the data directory /x cannot be used
// (No such file or directory)" when it cannot be entered.
Status enterDataDirectory(const std::string& dir);

// Whether dir holds a data set at all: BUDGDATA or CLRVALUE in any form (a
// damaged file, a link, a FIFO: the reader then says what is wrong with it).
bool holdsDataSet(const std::filesystem::path& dir = ".");

// What a program started where neither file is says to do instead: "no data
// set in /home/ann: create one with "keelstep --cycle M", or start tallyset in
// your data directory or with -C DIR".
std::string noDataSetMessage(std::string_view program, const std::filesystem::path& dir = ".");

}  // namespace core
