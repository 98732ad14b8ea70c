/*
 * Turns one step into a checksummed text and back, and performs the file operations around it:
 * writing the record, removing it, completing the journal or cutting it back. A record passes
 * through redoRecordText into writeRedoRecord, and at recovery parseRedoRecord must accept the
 * text before completeJournal can use its offset and journal text. The functions share no state in
 * memory; what links them is the file under kRedoFileName in dataDir. Failures come back as a
 * core::Status, or as false from the parser.
 */
#include "budget_session/step_redo.h"

#include <charconv>
#include <system_error>

#include "budget_session/journal_tail.h"
#include "budget_session/session_journal.h"
#include "core/appended_file.h"
#include "core/checksum.h"
#include "core/data_file.h"
#include "core/file_owner.h"
#include "core/record_file.h"
#include "core/save_target.h"

namespace budget {

namespace {

// Both first lines are 15 bytes long, and parseRedoRecord relies on it: it strips
// kFirstLine.size() whichever of the two it found.
constexpr std::string_view kFirstLine = "BUDGLOG.redo 2\n";
// The first form: no BUDGDATA before the step.
constexpr std::string_view kFirstFormLine = "BUDGLOG.redo 1\n";

// The header's checksum is the starting value for the payload's, so a changed offset or length is
// noticed as well as a changed text.
std::uint64_t checksumOf(std::string_view header, std::string_view payload) {
  return core::checksumOf(payload, core::checksumOf(header));
}

// parseRedoRecord takes these lines in this same order, so the two must change together. The id
// and data-before are written as they are, and a line end in either would break the header.
std::string headerOf(const RedoRecord& record) {
  return std::string(kFirstLine) + "step " + record.stepId + "\n" + "journal-offset " +
         std::to_string(record.journalOffset) + "\n" + "target-bytes " +
         std::to_string(record.dataTarget.size()) + "\n" + "journal-bytes " +
         std::to_string(record.journalText.size()) + "\n" + "before-bytes " +
         std::to_string(record.beforeText.size()) + "\n" + "data-bytes " +
         std::to_string(record.dataText.size()) + "\n" + "data-before " + record.dataBefore + "\n";
}

// Reads "key value\n" off the front of text.
bool takeLine(std::string_view& text, std::string_view key, std::string_view& value) {
  const size_t end = text.find('\n');
  // A key must be followed by a space, so "step" does not match "steps 1". That also puts the line
  // end past the key, which keeps the length below from wrapping: "step 00ff\n" gives 10 - 1 - 4 -
  // 1, or 4 characters. On failure text is not moved on.
  if (end == std::string_view::npos || !text.starts_with(key) || text.size() <= key.size() ||
      text[key.size()] != ' ')
    return false;
  value = text.substr(key.size() + 1, end - key.size() - 1);
  text.remove_prefix(end + 1);
  return true;
}

bool takeNumber(std::string_view& text, std::string_view key, std::uint64_t& number) {
  std::string_view value;
  if (!takeLine(text, key, value) || value.empty()) return false;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  // Digits must fill the whole value: "12x" stops early, and a number too large for 64 bits sets
  // error.
  return error == std::errc() && end == value.data() + value.size();
}

// Step ids are hexadecimal, so one can never end a transaction code early.
bool isStepId(std::string_view id) {
  if (id.empty() || id.size() > 32) return false;
  for (const char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::filesystem::path recordPath(const std::filesystem::path& dataDir) {
  return dataDir / kRedoFileName;
}

}  // namespace

std::string fileChecksumOf(std::string_view text) {
  return core::hex16(core::checksumOf(text));
}

std::string redoRecordText(const RedoRecord& record) {
  const std::string header = headerOf(record);
  // The order of the four texts is fixed by the parser, which cuts them apart by length alone, so
  // they may hold any bytes.
  const std::string payload =
      record.dataTarget + record.journalText + record.beforeText + record.dataText;
  return header + "checksum " + core::hex16(checksumOf(header, payload)) + "\n" + payload;
}

bool parseRedoRecord(std::string_view text, RedoRecord& record) {
  const std::string_view whole = text;
  const bool firstForm = text.starts_with(kFirstFormLine);
  if (!firstForm && !text.starts_with(kFirstLine)) return false;
  text.remove_prefix(kFirstLine.size());
  // Filled apart from the caller's record, which stays untouched when the text is refused.
  RedoRecord parsed;
  std::string_view id, checksum, before;
  // In the first form beforeBytes stays 0, so beforeText comes out empty.
  std::uint64_t targetBytes = 0, journalBytes = 0, beforeBytes = 0, dataBytes = 0;
  if (!takeLine(text, "step", id) || !isStepId(id) ||
      !takeNumber(text, "journal-offset", parsed.journalOffset) ||
      !takeNumber(text, "target-bytes", targetBytes) ||
      !takeNumber(text, "journal-bytes", journalBytes) ||
      (!firstForm && !takeNumber(text, "before-bytes", beforeBytes)) ||
      !takeNumber(text, "data-bytes", dataBytes) || !takeLine(text, "data-before", before))
    return false;
  // What has been taken off the front so far is exactly what the checksum was made over; the
  // checksum line itself is not part of it.
  const std::string_view header = whole.substr(0, whole.size() - text.size());
  if (!takeLine(text, "checksum", checksum)) return false;
  // Each length within what is left, the four adding up to all of it.
  std::uint64_t left = text.size();
  // Subtracting instead of adding up keeps huge lengths from wrapping round to a fitting sum. With
  // 30 bytes left and lengths 10, 12 and 5, data-bytes must be 3.
  for (const std::uint64_t bytes : {targetBytes, journalBytes, beforeBytes}) {
    if (bytes > left) return false;
    left -= bytes;
  }
  if (dataBytes != left) return false;
  if (checksum != core::hex16(checksumOf(header, text))) return false;
  parsed.stepId = std::string(id);
  parsed.dataBefore = std::string(before);
  parsed.dataTarget = std::string(text.substr(0, targetBytes));
  text.remove_prefix(targetBytes);
  parsed.journalText = std::string(text.substr(0, journalBytes));
  text.remove_prefix(journalBytes);
  parsed.beforeText = std::string(text.substr(0, beforeBytes));
  parsed.dataText = std::string(text.substr(beforeBytes));
  record = std::move(parsed);
  return true;
}

core::Status dataTargetOf(const std::filesystem::path& dataDir, std::string& target) {
  std::filesystem::path resolved;
  if (core::Status status =
          core::resolveSaveTarget(dataDir / core::kDataFileName, core::kDataFileName, resolved);
      !status)
    return status;
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::weakly_canonical(resolved, error);
  // When the path cannot be made canonical, the resolved one is used and the call still succeeds.
  target = (error ? resolved : absolute).string();
  return core::Status::Ok();
}

core::Status writeRedoRecord(const std::filesystem::path& dataDir, const RedoRecord& record) {
  core::FileFacts facts;
  if (core::Status status = core::inspectFile(recordPath(dataDir), kRedoFileName, facts); !status)
    return status;
  // The owner is checked first, so that someone else's file is reported as such whatever kind it
  // is. A plain file of a trusted owner is refused too: it may be the one trace of a step still to
  // be finished.
  if (facts.exists && !core::trustedOwnersOf(dataDir).trusts(facts.owner))
    return core::Status::Error(core::foreignOwnerText(kRedoFileName, facts.owner) +
                               ": no step can be recorded while it is there");
  if (facts.exists && !facts.regular)
    return core::Status::Error(std::string(kRedoFileName) +
                               " is not a plain file, and no step can be recorded while it is "
                               "there (move it away)");
  if (facts.exists)
    return core::Status::Error(std::string(kRedoFileName) +
                               " is still there from an earlier session, and no step can be "
                               "recorded until the next start of budget has finished it");
  // The record holds the whole data set: it is made with BUDGDATA's
  // permission bits.
  return core::writeNewFileSynced(recordPath(dataDir), kRedoFileName, redoRecordText(record),
                                  core::dataSetFileMode(dataDir));
}

core::Status removeRedoRecord(const std::filesystem::path& dataDir, bool sync) {
  if (core::Status status = core::removeFile(recordPath(dataDir), kRedoFileName); !status)
    return status;
  if (sync) core::syncDirectory(dataDir);
  return core::Status::Ok();
}

core::Status completeJournal(const std::filesystem::path& dataDir, const RedoRecord& record) {
  // Without journal text the journal is not even looked at.
  if (record.journalText.empty()) return core::Status::Ok();
  std::string toAppend;
  if (core::Status status = textCompletingStep(dataDir, record.journalOffset, record.journalText,
                                               record.stepId, toAppend);
      !status)
    return status;
  // Running this again is harmless, since just the missing part is appended: if 30 of 80 bytes are
  // there at the offset, the other 50 follow.
  return toAppend.empty() ? core::Status::Ok() : appendToJournal(dataDir, toAppend);
}

// Everything from length on is dropped, whoever wrote it, so length must be the journal's end as
// it was before the step.
core::Status cutJournalBack(const std::filesystem::path& dataDir, std::uint64_t length) {
  core::AppendedFile journal;
  if (core::Status status = openJournal(dataDir, journal); !status) return status;
  return journal.cutBack(length);
}

}  // namespace budget
