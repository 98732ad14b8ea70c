/*
 * Scans a journal line by line for the first line shaped like a budget session heading and returns
 * its date.
 */
#include "budgdata/session_start.h"

#include <string_view>

#include "core/file_pieces.h"

namespace tools {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// "2027-01-05 (0123456789abcdef) ...": a heading of the budget session.
bool isSessionHeading(std::string_view line) {
  constexpr size_t kIdLength = 16;
  // Date 10, " (" 2, id 16 and ")" 1 make 29 characters, so the fixed positions below, up to
  // line[28], exist.
  if (line.size() < 10 + 2 + kIdLength + 1) return false;
  for (size_t i = 0; i < 10; ++i)
    if (i == 4 || i == 7 ? line[i] != '-' : !isDigit(line[i])) return false;
  if (line.substr(10, 2) != " (" || line[12 + kIdLength] != ')') return false;
  for (size_t i = 12; i < 12 + kIdLength; ++i)
    if (!isDigit(line[i]) && !(line[i] >= 'a' && line[i] <= 'f')) return false;
  return true;
}

}  // namespace

std::string firstSessionDateOf(const std::filesystem::path& journal) {
  // Both live outside the callback, because a line may begin in one piece and end in the next.
  std::string date, line;
  core::FilePiecesRead outcome;
  const core::Status read = core::readFileInPieces(
      journal, "BUDGLOG.journal", 0,
      [&](std::string_view piece) {
        for (const char c : piece) {
          if (c != '\n') {
            // A heading is short; only its start is needed.
            if (line.size() < 64) line += c;
            continue;
          }
          if (isSessionHeading(line)) {
            date = line.substr(0, 10);
            // Ends the scan, so later sessions cannot replace the date.
            return false;
          }
          line.clear();
        }
        return true;
      },
      outcome);
  return read ? date : std::string();
}

}  // namespace tools
