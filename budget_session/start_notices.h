#pragma once
// What the start of the budget session tells the user about the files of its
// steps before the first step: a step record it did not act on, a journal
// that cannot be written (every step would be refused), a journal that
// cannot be read. Each is told whole, however long, with what to do.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/suite.h"

namespace budget {

// The first and last rows of a notice: below the title's credits, above the
// session's own rows 25.
inline constexpr int kNoticeFirstRow = 21;
inline constexpr int kNoticeLastRow = 24;

// The message broken between words into lines of at most 80 columns, the
// last one ending in ". Press any key" (its own full stop kept); at most the rows of a notice, the
// last cut with "..." when the message is longer still.
std::vector<std::string> noticeLines(std::string_view message);

// The notice on rows 21..24 in the prompt colour, a key, then those rows
// blank again.
void tellAtStart(core::Suite& suite, std::string_view message);

// "" when a step can write the journal; otherwise why not and what to do.
std::string journalNoticeAtStart(const std::filesystem::path& dataDir);

}  // namespace budget
