// Reading a statement file: the core's checks, OFX or CSV told by the
// content, then what every line must hold whatever the form.
#include <algorithm>
#include <cstdio>

#include "bank_statement/bank_ids.h"
#include "bank_statement/csv_statement.h"
#include "bank_statement/ofx_statement.h"
#include "bank_statement/statement.h"
#include "core/amount_format.h"
#include "core/atomic_file.h"
#include "core/directory_listing.h"
#include "core/escaped_text.h"

namespace statement {

// The remainders bound every number, so even out-of-range or negative values fit the 16 bytes
// without being cut.
std::string isoDateOf(const CalendarDay& day) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year % 10000, day.month % 100,
                day.day % 100);
  return text;
}

// A problem counts against the statement only when it is marked unread. A line left out for an
// amount of 0.00 is reported but not so marked, and the statement still reads whole.
bool Statement::readWhole() const {
  return dateOrder != DateOrder::Ambiguous &&
         std::none_of(problems.begin(), problems.end(),
                      [](const LineProblem& p) { return p.unread; });
}

namespace {

std::string dollars(std::int64_t cents) {
  return core::centsText(cents);
}

// Text holds no NUL byte, so one within the first 4096 bytes is enough to tell. substr clamps to
// the length, so short and empty input are fine.
bool looksBinary(std::string_view bytes) {
  const std::string_view start = bytes.substr(0, 4096);
  return start.find('\0') != std::string_view::npos;
}

// An amount the budget cannot hold to the cent, or no money at all, leaves
// the line out; every problem names the line where the reader found it.
void checkAmounts(Statement& statement) {
  std::vector<StatementLine> kept;
  for (StatementLine& line : statement.lines) {
    const std::string where =
        statement.name + (statement.format == StatementFormat::Csv ? " line " : " transaction ") +
        std::to_string(line.sourceLine) + ": ";
    const std::int64_t size = line.cents < 0 ? -line.cents : line.cents;
    // Marked unread, since real money is missing from the lines: readWhole then answers false.
    if (size > kLargestCents) {
      statement.problems.push_back({line.sourceLine,
                                    where + "the amount " + dollars(line.cents) +
                                        " is beyond what the budget holds (at most 99999.99)",
                                    true});
      continue;
    }
    if (line.cents == 0) {
      statement.problems.push_back(
          {line.sourceLine, where + "the amount is 0.00: nothing to bring in", false});
      continue;
    }
    // cents stays the exact value; amount is the nearest float to it, so compare cents and not
    // amount.
    line.amount = static_cast<float>(static_cast<double>(line.cents) / 100.0);
    kept.push_back(std::move(line));
  }
  statement.lines = std::move(kept);
  // The problems found here were appended after the reader's own, so they are merged by line. The
  // stable sort keeps two problems of one line in the order they were found.
  std::stable_sort(
      statement.problems.begin(), statement.problems.end(),
      [](const LineProblem& a, const LineProblem& b) { return a.sourceLine < b.sourceLine; });
}

}  // namespace

// The content decides the form and the name serves only for messages. OFX is tried first, then
// empty and binary input is refused, and whatever is left is read as CSV. The order matters
// because the CSV branch takes anything that reaches it.
core::Status readStatementText(std::string_view bytes, std::string_view name,
                               const ReadOptions& options, Statement& statement) {
  statement = Statement{};
  statement.name = core::escapeControlBytes(name);
  core::Status status;
  if (looksLikeOfx(bytes)) {
    status = readOfxStatement(bytes, statement);
  } else if (looksBinary(bytes) || bytes.empty()) {
    status = core::Status::Error(statement.name + (bytes.empty() ? ": empty" : ": binary content") +
                                 ", not a statement (OFX, QFX or CSV)");
  } else {
    status = readCsvStatement(bytes, options, statement);
    // Ids are given before checkAmounts drops lines, so every line the reader returned takes part.
    if (status) assignCsvBankIds(statement.lines);
  }
  // A reader may have filled in part of the statement before it failed. The caller gets back an
  // empty one that holds just the name.
  if (!status) {
    const std::string shownName = statement.name;
    statement = Statement{};
    statement.name = shownName;
    return status;
  }
  checkAmounts(statement);
  return core::Status::Ok();
}

core::Status readStatementFile(const std::filesystem::path& path, const ReadOptions& options,
                               Statement& statement) {
  const std::string name = path.filename().string();
  std::string bytes;
  const core::ReadLimit limit{kLargestStatementBytes, "bank statement"};
  if (core::Status status = core::readWholeFile(path, core::escapeControlBytes(name), bytes, limit);
      !status) {
    statement = Statement{};
    statement.name = core::escapeControlBytes(name);
    return status;
  }
  // The name goes on as it is, because readStatementText escapes it itself.
  return readStatementText(bytes, name, options, statement);
}

// Chosen by extension alone, in either case: MARCH.QFX is listed, a file without an extension is
// not. Whether the content is a statement shows only when it is read.
std::vector<std::filesystem::path> statementFilesIn(const std::filesystem::path& dir) {
  std::vector<core::ListedFile> files = core::regularFilesIn(dir);
  std::erase_if(files, [](const core::ListedFile& file) {
    std::string extension = file.path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return extension != ".ofx" && extension != ".qfx" && extension != ".csv";
  });
  // Newest first; files of the same time go by path, so the order does not depend on how the
  // directory lists them.
  std::sort(files.begin(), files.end(), [](const core::ListedFile& a, const core::ListedFile& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.path < b.path;
  });
  std::vector<std::filesystem::path> paths;
  for (const core::ListedFile& file : files) paths.push_back(file.path);
  return paths;
}

}  // namespace statement
