#pragma once
// The bank's id of each statement line, carried into the session journal as
// an hledger tag on the line's transaction, so that a line brought in once
// is never brought in again, from the same statement or an overlapping one:
//
//   2026-03-04 (4f0c...) payment ELEC
//       ; bankid: fitid:202603040001
//       expenses:ELEC                       $84.20
//       assets:checking:envelope:ELEC      $-84.20
//
// `hledger register tag:bankid` lists them. A step that is undone writes
// its reversal with "; bankid-undone: ID", which lets the line in again.

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bank_statement/statement.h"
#include "core/status.h"

namespace statement {

inline constexpr std::string_view kBankIdTag = "bankid";
inline constexpr std::string_view kUndoneBankIdTag = "bankid-undone";

// An OFX line's id: "fitid:" and the bank's FITID, every byte that could
// end or break a tag value (blanks, commas, control bytes, bytes above 127,
// '%') written as %XX.
std::string fitidBankId(std::string_view fitid);

// The ids of a CSV statement's lines: "csv:" and a digest (FNV-1a, 16 hex
// digits) of the line's date, amount, description (blanks squeezed, upper
// case) and balance (when the bank gives one), and its place among the
// lines of the file that agree in all four (1 for the first). The same line
// in an overlapping statement gets the same id; two equal coffees of one day
// differ by their place. (A statement that starts in the middle of such a
// day numbers them anew: banks cut statements at day ends.)
void assignCsvBankIds(std::vector<StatementLine>& lines);

// "    ; bankid: ID" and "    ; bankid-undone: ID": the comment lines under
// a transaction's heading.
std::string bankIdTagLine(std::string_view bankId);
std::string undoneBankIdTagLine(std::string_view bankId);

// The ids the journal holds as brought in: each bankid tag counts once, each
// bankid-undone tag takes one away. Tags are read from any comment of the
// journal (a ';' and what follows it on a line), several to a comment when
// split by commas, as hledger reads them.
std::set<std::string> bankIdsInJournal(std::string_view journalText);

// The ids of a journal file (BUDGLOG.journal), read through the core's
// checks; a missing journal holds none.
core::Status bankIdsInJournalFile(const std::filesystem::path& journal, std::set<std::string>& ids);

// Lines whose bankId is in ids leave lines; returns how many left.
int leaveOutLinesIn(std::vector<StatementLine>& lines, const std::set<std::string>& ids);

}  // namespace statement
