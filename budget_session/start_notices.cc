/*
 * Shows notices at the start of a session in the rows set aside for them, and works out the one
 * about the journal. A message is broken into lines that fit the screen and always end in the
 * request for a key. The lines are placed at the bottom of the notice rows, and the rows are
 * blanked before and after.
 */
#include "budget_session/start_notices.h"

#include "budget_session/session_journal.h"
#include "console/screen.h"
#include "core/appended_file.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/screen_text.h"

namespace budget {

namespace {

constexpr std::string_view kPressAKey = "Press any key";
constexpr size_t kWidth = static_cast<size_t>(console::kColumns);

void blankNoticeRows(core::Suite& suite) {
  core::useRole(suite, core::Role::Prompt);
  for (int row = kNoticeFirstRow; row <= kNoticeLastRow; ++row)
    core::showAt(suite, row, 1, std::string(kWidth, ' '));
}

}  // namespace

std::vector<std::string> noticeLines(std::string_view text) {
  // A sentence of its own before "Press any key".
  const std::string message = std::string(text) + (text.ends_with('.') ? "" : ".");
  constexpr size_t kRows = static_cast<size_t>(kNoticeLastRow - kNoticeFirstRow + 1);
  std::vector<std::string> lines(1);
  const auto place = [&](std::string_view word) {
    std::string& line = lines.back();
    if (line.empty() || line.size() + 1 + word.size() <= kWidth) {
      line += (line.empty() ? "" : " ") + std::string(word);
      return;
    }
    lines.emplace_back(word);
  };
  size_t at = 0;
  while (at < message.size()) {
    // The last word has no blank after it, so the end of the message stands in. Several blanks in
    // a row give empty words, which are dropped below.
    const size_t end = std::min(message.find(' ', at), message.size());
    std::string_view word = std::string_view(message).substr(at, end - at);
    at = end + 1;
    // A word wider than a row (a long path) is cut across rows.
    while (word.size() > kWidth) {
      place(word.substr(0, kWidth));
      word.remove_prefix(kWidth);
    }
    if (!word.empty()) place(word);
  }
  // Placed as a single word, so the phrase is never split between two lines.
  place(kPressAKey);
  // Rows 21 to 24 allow four lines. The ending takes 17 columns, so at most 63 characters of the
  // fourth line are kept in front of it.
  if (lines.size() > kRows) {
    lines.resize(kRows);
    std::string& last = lines.back();
    const std::string ending = "... " + std::string(kPressAKey);
    last = last.substr(0, std::min(last.size(), kWidth - ending.size())) + ending;
  }
  return lines;
}

void tellAtStart(core::Suite& suite, std::string_view message) {
  blankNoticeRows(suite);
  const std::vector<std::string> lines = noticeLines(message);
  // Lines up the notice with the last row: two lines start at 24 - 2 + 1 = 23.
  int row = kNoticeLastRow - static_cast<int>(lines.size()) + 1;
  for (const std::string& line : lines) core::showAt(suite, row++, 1, line);
  core::waitKey(suite);
  blankNoticeRows(suite);
}

std::string journalNoticeAtStart(const std::filesystem::path& dataDir) {
  core::AppendedFile journal;
  // Opening the journal is the whole test; nothing is written through it here, and the object ends
  // with this function.
  const core::Status opened = openJournal(dataDir, journal);
  if (opened) return "";
  return opened.message + ". Until then no step can be recorded.";
}

}  // namespace budget
