#pragma once
// The redo record BUDGLOG.redo: what makes one budget step reach BUDGDATA and
// BUDGLOG.journal together. Before either file is touched, the record is
// written crash-safely and synced: the step's id, where the journal ended,
// the journal text to append and the whole new BUDGDATA text, under a
// checksum. Then the journal is appended and synced, BUDGDATA saved, and the
// record removed. A kill at any moment leaves either no record (the step is
// in neither file, or in both) or a whole record, which the next start
// finishes; a record that is not whole was never acted on and is dropped.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "budget_session/money_steps.h"
#include "core/status.h"
#include "core/suite.h"

namespace budget {

inline constexpr std::string_view kRedoFileName = "BUDGLOG.redo";

struct RedoRecord {
  std::string stepId;
  std::uint64_t journalOffset = 0;  // the journal's length before the step
  std::string dataTarget;           // the BUDGDATA the step is for, links followed
  std::string journalText;          // appended at journalOffset
  std::string dataText;             // the whole new BUDGDATA
  std::string dataBefore;           // fileChecksumOf the BUDGDATA the step was made on
};

// A checksum of a file's text (16 hexadecimal digits), to tell whether
// BUDGDATA is still the one a step was made on.
std::string fileChecksumOf(std::string_view text);

// The record as the file holds it: a few header lines, the checksum, then
// the three texts, their lengths given in the header.
std::string redoRecordText(const RedoRecord& record);

// False for a text that is not a whole record (cut short, or its checksum
// does not match).
bool parseRedoRecord(std::string_view text, RedoRecord& record);

// The BUDGDATA of dataDir with its links followed, as one absolute path:
// the file a save replaces, which the record names.
core::Status dataTargetOf(const std::filesystem::path& dataDir, std::string& target);

// Writes the record crash-safely (whole and synced, or not at all). Anything
// but a plain file already under the record's name is refused, never
// followed or replaced.
core::Status writeRedoRecord(const std::filesystem::path& dataDir, const RedoRecord& record);

// Removes the record and syncs the directory.
core::Status removeRedoRecord(const std::filesystem::path& dataDir);

// What the next start did about a record.
enum class Recovery {
  NoRecord,
  Dropped,        // not whole: the step is in neither file
  Finished,       // BUDGDATA was written from the record: a warm start must read it again
  AlreadySaved,   // BUDGDATA held the step already; the journal was completed
  SavedElsewhere  // another program saved BUDGDATA since; the journal follows it
};

// finishInterruptedStep, telling what it did.
Recovery recoverInterruptedStep(const std::filesystem::path& dataDir);

// Brings the journal to hold the record's text once: already there at its
// offset, cut short there by a kill (the rest is appended), or missing (all
// of it is appended, unless the step's id is found in the journal).
core::Status completeJournal(const std::filesystem::path& dataDir, const RedoRecord& record);

// The journal cut back to where it ended before the step, for a step that
// failed before BUDGDATA took it.
core::Status cutJournalBack(const std::filesystem::path& dataDir, std::uint64_t length);

// The moments of a recording, for tests that stop it there as a kill would.
enum class RecordingPoint { Prepared, RecordWritten, JournalAppended, DataSaved };
using RecordingSeam = std::function<void(RecordingPoint)>;

// recordBudgetStep with the seam called at each moment.
void recordBudgetStep(core::Suite& suite, const BudgetStep& step, const RecordingSeam& reached);

}  // namespace budget
