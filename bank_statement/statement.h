#pragma once
// A bank's statement read into lines the payday session can bring in: OFX
// 1.x (SGML, closing tags left out), OFX 2.x (XML) and QFX through libofx,
// CSV through libcsv. Each line keeps the bank's id, so that no line is ever
// recorded twice (bank_statement/bank_ids.h); the matching to the budget's
// items is in bank_statement/statement_matching.h, the rules the household
// taught in bank_statement/statement_rules.h.
//
// What the session's Bank Statement screen calls, in order:
//   1. statementFilesIn(dataDir): the *.ofx, *.qfx, *.csv files, newest first
//      (or a path the user typed);
//   2. readStatementFile(path, options, statement): when statement.dateOrder
//      comes back Ambiguous, ask "Is 03/04/2026 March 4 (M) or 3 April (D)?",
//      read again with options.dateOrder set, and keep the answer with
//      rememberDateOrder (statement_rules.h) for that bank's next file;
//   3. bankIdsInJournalFile(journal, ids): leave out the lines whose bankId
//      is in (say how many: "12 lines were already brought in");
//   4. readRulesFile(dataDir, ...) and matchStatement(...): one suggestion a
//      line; rows without one shown in the marker colour; rule problems
//      shown once;
//   5. each accepted line becomes a session step (deposit, payment,
//      spending) whose journal transaction carries bankIdTagLine(line.bankId)
//      as a comment line under its heading, all the lines of one acceptance
//      recorded as one unit; an undone one gets undoneBankIdTagLine, so the
//      line can be brought in again;
//   6. learnRule for each line whose item came from no rule, then
//      writeRulesFile;
//   7. statement.closingBalance beside the checking balance, the difference
//      offered as one step (bank fees, interest) or left.
// Nothing here writes BUDGDATA or the journal; only writeRulesFile writes.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/status.h"

namespace statement {

struct CalendarDay {
  int year = 0, month = 0, day = 0;
  bool operator==(const CalendarDay&) const = default;
  auto operator<=>(const CalendarDay&) const = default;
};
// "2026-03-04".
std::string isoDateOf(const CalendarDay& day);

// The largest amount, either way, that a line may have: what the data file
// holds to the cent (7 significant digits) and the session's masks show
// ("#####.##"), 99,999.99.
inline constexpr std::int64_t kLargestCents = 9'999'999;

struct StatementLine {
  int sourceLine = 0;  // CSV: the file's line; OFX: the transaction's number, from 1
  CalendarDay date;
  std::string description;  // as the bank wrote it, control bytes escaped (\xNN)
  std::int64_t cents = 0;   // + money in (a credit), - money out (a debit)
  float amount = 0;         // the same in dollars, as a step takes it
  bool hasBalance = false;  // CSV: the bank's running balance after the line
  std::int64_t balanceCents = 0;
  std::string bankId;  // "fitid:..." or "csv:<16 hex digits>" (bank_ids.h)
};

// A line that was not read, or was read with something worth saying; the
// message names the file and the line.
struct LineProblem {
  int sourceLine = 0;   // 0 for the whole file
  std::string message;  // "march.csv line 7: the date \"13/13/2026\" is no day"
  bool unread = true;   // false: a note; the line is offered all the same, or held no money
};

enum class StatementFormat { Csv, Ofx };

// How a CSV file's dd/dd/yyyy dates read. Unknown: find it from the values;
// a file where every date could be either comes back Ambiguous, with no
// lines, until the caller answers MonthFirst or DayFirst.
enum class DateOrder { Unknown, MonthFirst, DayFirst, Ambiguous };

struct ReadOptions {
  DateOrder dateOrder = DateOrder::Unknown;
};

struct Statement {
  std::string name;  // the file as messages name it
  StatementFormat format = StatementFormat::Csv;
  std::vector<StatementLine> lines;
  std::vector<LineProblem> problems;
  DateOrder dateOrder = DateOrder::Unknown;  // what the CSV's dates were read as
  std::string csvHeader;                     // the CSV's header row, the key of a remembered order
  bool hasClosingBalance = false;            // OFX LEDGERBAL; CSV: the newest line's balance
  std::int64_t closingBalanceCents = 0;

  // Every line of the file was read (notes aside) and no question is open.
  bool readWhole() const;
};

// The largest statement read: far beyond a year of any household's lines
// (10,000 OFX transactions are about 3 MiB).
inline constexpr long kLargestStatementBytes = 16L << 20;

// Reads a statement file through the core's checks (a regular file, the
// user's own links, at most kLargestStatementBytes); OFX or CSV is told by
// the content, not the name. A Status error for a file that cannot be read
// at all or is no statement: then statement holds no lines.
core::Status readStatementFile(const std::filesystem::path& path, const ReadOptions& options,
                               Statement& statement);

// The same on bytes already read; name is used in messages.
core::Status readStatementText(std::string_view bytes, std::string_view name,
                               const ReadOptions& options, Statement& statement);

// The statement files of a directory (*.ofx, *.qfx, *.csv, any case of the
// extension), newest first; ties by name.
std::vector<std::filesystem::path> statementFilesIn(const std::filesystem::path& dir);

}  // namespace statement
