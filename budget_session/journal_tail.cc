#include "budget_session/journal_tail.h"

#include <algorithm>

#include "budget_session/session_journal.h"
#include "core/file_pieces.h"

namespace budget {

namespace {

// How far before the step's offset its id is looked for: a hand edit made
// after the kill may have shortened the journal before it.
constexpr std::uint64_t kSearchBefore = std::uint64_t{1} << 20;

core::Status readPieces(const std::filesystem::path& dataDir, std::uint64_t offset,
                        const std::function<bool(std::string_view)>& piece,
                        core::FilePiecesRead& outcome) {
  std::filesystem::path path;
  if (core::Status status = journalPath(dataDir, path); !status) return status;
  return core::readFileInPieces(path, kJournalFileName, offset, piece, outcome);
}

// Whether "(" + stepId + ")" stands in the journal from offset on; a piece
// keeps the end of the one before, so that an id cut by a piece is found.
core::Status holdsStepId(const std::filesystem::path& dataDir, std::uint64_t from,
                         std::string_view stepId, bool& found) {
  const std::string code = "(" + std::string(stepId) + ")";
  std::string window;
  found = false;
  core::FilePiecesRead outcome;
  return readPieces(
      dataDir, from,
      [&](std::string_view piece) {
        window.append(piece);
        if (window.find(code) != std::string::npos) {
          found = true;
          return false;
        }
        window.erase(0, window.size() - std::min(window.size(), code.size() - 1));
        return true;
      },
      outcome);
}

}  // namespace

core::Status readJournalTail(const std::filesystem::path& dataDir, std::uint64_t offset,
                             std::uint64_t limit, JournalTail& tail) {
  tail = {};
  core::FilePiecesRead outcome;
  bool more = false;
  const core::Status status = readPieces(
      dataDir, offset,
      [&](std::string_view piece) {
        const std::uint64_t room = limit - tail.text.size();
        tail.text.append(
            piece.substr(0, static_cast<size_t>(std::min<std::uint64_t>(room, piece.size()))));
        more = piece.size() > room;
        return !more;
      },
      outcome);
  if (!status) return status;
  tail.reachesOffset = outcome.size >= offset;
  tail.endsThere = tail.reachesOffset && !more && offset + tail.text.size() >= outcome.size;
  return core::Status::Ok();
}

core::Status textCompletingStep(const std::filesystem::path& dataDir, std::uint64_t offset,
                                std::string_view text, std::string_view stepId,
                                std::string& toAppend) {
  toAppend.clear();
  JournalTail tail;
  if (core::Status status = readJournalTail(dataDir, offset, text.size() + 1, tail); !status)
    return status;
  if (tail.reachesOffset) {
    if (std::string_view(tail.text).starts_with(text)) return core::Status::Ok();
    if (tail.endsThere && text.starts_with(tail.text)) {
      toAppend = std::string(text.substr(tail.text.size()));
      return core::Status::Ok();
    }
  }
  JournalEnd end;
  if (core::Status status = journalEndOf(dataDir, end); !status) return status;
  const std::uint64_t before = std::min(offset, end.length);
  bool found = false;
  if (core::Status status =
          holdsStepId(dataDir, before > kSearchBefore ? before - kSearchBefore : 0, stepId, found);
      !status)
    return status;
  if (found) return core::Status::Ok();
  // The step's own lead-in was for the journal's end as it was then.
  while (text.starts_with('\n')) text.remove_prefix(1);
  toAppend = separatorBeforeAppendTo(end) + std::string(text);
  return core::Status::Ok();
}

}  // namespace budget
