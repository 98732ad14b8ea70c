#pragma once
// Reading a file of any length piece by piece, in the same small memory
// whatever its length: the session journal, which a household keeps for a
// lifetime of paydays.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>

#include "core/status.h"

namespace core {

struct FilePiecesRead {
  bool missing = false;    // there is no file (and that was allowed)
  std::uint64_t size = 0;  // the file's length when it was opened
};

// Hands the bytes of a regular file from offset to its end to piece, 64 KiB
// at a time; piece returns false to stop. The file is opened as
// readWholeFile opens one (the user's own or root's links only, a FIFO or a
// device refused without a wait) but may be of any length. A missing file is
// Ok with outcome.missing set when missingAllowed, "NAME: File not found"
// otherwise. name is used in messages.
Status readFileInPieces(const std::filesystem::path& path, std::string_view name,
                        std::uint64_t offset, const std::function<bool(std::string_view)>& piece,
                        FilePiecesRead& outcome, bool missingAllowed = true);

}  // namespace core
