#pragma once
// The end of the session journal, read without the rest: what the recovery
// of an interrupted step needs to know, whatever the length of a journal a
// household has kept for decades.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/status.h"

namespace budget {

// The journal's bytes from offset on, at most limit of them.
struct JournalTail {
  std::string text;
  bool reachesOffset = false;  // the journal is at least offset long
  bool endsThere = false;      // no byte follows text
};
core::Status readJournalTail(const std::filesystem::path& dataDir, std::uint64_t offset,
                             std::uint64_t limit, JournalTail& tail);

// What brings a step's journal text (written at offset, its transactions
// coded with stepId) into the journal once: nothing when it is there whole
// at its offset, the rest of it when a kill cut it short there, and when the
// journal changed beyond the offset (a hand edit since), nothing if the
// step's id is found near the end, else the whole text after a blank line.
// Only the end of the journal is read: from a megabyte before the offset on.
core::Status textCompletingStep(const std::filesystem::path& dataDir, std::uint64_t offset,
                                std::string_view text, std::string_view stepId,
                                std::string& toAppend);

}  // namespace budget
