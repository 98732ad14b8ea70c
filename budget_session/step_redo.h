#pragma once
// The redo record BUDGLOG.redo: what makes one budget step reach BUDGDATA and
// BUDGLOG.journal together (budget_session/step_recording.h). It holds the
// step's id, where the journal ended, the journal text to append, the
// BUDGDATA the step was made on and the whole new BUDGDATA, under a checksum.
// A kill at any moment leaves either no record (the step is in neither file,
// or in both) or a whole record, which the next start finishes; a record that
// is not whole was never acted on and is dropped.
//
// The record is the user's file as BUDGDATA is: it is made with BUDGDATA's
// permission bits, never through a link, and acted on only when it is a
// plain file of the user, root or BUDGDATA's owner (core/file_owner.h). It
// has no key of its own: whoever could write such a record could write
// BUDGDATA itself, and a key kept for the same user would stop no one who
// can read it, while it would keep the members of a household that share a
// data set from finishing each other's steps.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "core/atomic_file.h"
#include "core/status.h"

namespace budget {

inline constexpr std::string_view kRedoFileName = "BUDGLOG.redo";

// The largest record there can be: two data sets of the largest size the
// reader takes, and the journal text. Anything larger under the name is
// set aside unread.
inline constexpr off_t kLargestRedoRecord = 3 * core::kLargestReadFile;

struct RedoRecord {
  std::string stepId;
  std::uint64_t journalOffset = 0;  // the journal's length before the step
  std::string dataTarget;           // the BUDGDATA the step is for, links followed
  std::string journalText;          // appended at journalOffset
  std::string dataText;             // the whole new BUDGDATA
  std::string dataBefore;           // fileChecksumOf the BUDGDATA the step was made on
  // That BUDGDATA whole, so that the step can be applied to what another
  // program saved after a kill; empty in a record of the journal alone.
  std::string beforeText;
};

// A checksum of a file's text (16 hexadecimal digits), to tell whether
// BUDGDATA is still the one a step was made on.
std::string fileChecksumOf(std::string_view text);

// The record as the file holds it: a few header lines, the checksum, then
// the four texts, their lengths given in the header.
std::string redoRecordText(const RedoRecord& record);

// False for a text that is not a whole record (cut short, or its checksum
// does not match). Records of the first form, without the BUDGDATA before
// the step, are read too.
bool parseRedoRecord(std::string_view text, RedoRecord& record);

// The BUDGDATA of dataDir with its links followed, as one absolute path:
// the file a save replaces, which the record names.
core::Status dataTargetOf(const std::filesystem::path& dataDir, std::string& target);

// Writes the record whole and synced, with its directory, before it returns,
// or leaves nothing. Anything already under the record's name is refused and
// left as it is, never followed or replaced; the message says whose it is.
core::Status writeRedoRecord(const std::filesystem::path& dataDir, const RedoRecord& record);

// Removes the record. The directory is synced only with sync set: a record
// that comes back after a crash is finished again harmlessly when both
// files already hold its step, but must not come back after a step that
// failed and was taken out of the journal.
core::Status removeRedoRecord(const std::filesystem::path& dataDir, bool sync = false);

// Brings the journal to hold the record's text once: already there at its
// offset, cut short there by a kill (the rest is appended), or missing (all
// of it is appended, unless the step's id is found near the journal's end).
// Only the journal's end is read (budget_session/journal_tail.h).
core::Status completeJournal(const std::filesystem::path& dataDir, const RedoRecord& record);

// The journal cut back to where it ended before the step, for a step that
// failed before BUDGDATA took it.
core::Status cutJournalBack(const std::filesystem::path& dataDir, std::uint64_t length);

// The moments of a recording, for tests that stop it there as a kill would.
enum class RecordingPoint { Prepared, RecordWritten, JournalAppended, DataSaved };
using RecordingSeam = std::function<void(RecordingPoint)>;

}  // namespace budget
