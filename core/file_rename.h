#pragma once
// Giving a file a new name beside the old one without ever replacing
// another file: how a journal the household must look at is kept aside.

#include <filesystem>

#include "core/status.h"

namespace core {

// Renames from to to (same directory) unless a file of that name is there
// already (nameTaken set, nothing changed), and syncs the directory. name is
// used in messages.
Status renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                              std::string_view name, bool& nameTaken);

}  // namespace core
