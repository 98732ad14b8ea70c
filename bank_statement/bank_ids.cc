/*
 * Gives each statement line a stable text id, writes it as a tag comment for the journal, and
 * reads such tags back so that lines already held can be dropped. On import the ids are assigned
 * first, the journal's set is gathered by BankIdCount, and leaveOutLinesIn compares the two.
 * Nothing else is stored: the journal text alone says what is in.
 */
#include "bank_statement/bank_ids.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "bank_statement/description_text.h"
#include "core/atomic_file.h"
#include "core/checksum.h"
#include "core/file_pieces.h"
#include "core/text_trim.h"

namespace statement {

namespace {

// '%' has to be escaped as well, or a FITID holding a literal "%20" and one holding a blank would
// give the same id.
bool isTagSafe(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > 32 && byte < 127 && c != ',' && c != '%' && c != ';';
}

using core::trimmedFileText;

}  // namespace

std::string fitidBankId(std::string_view fitid) {
  std::string id = "fitid:";
  for (const char c : fitid) {
    if (isTagSafe(c)) {
      id += c;
      continue;
    }
    // Room for '%', two digits and the closing NUL. Without the cast a byte such as 0xC3 could be
    // a negative char and print as FFFFFFC3, cut short by the buffer.
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
    id += hex;
  }
  return id;
}

void assignCsvBankIds(std::vector<StatementLine>& lines) {
  std::map<std::string, int> seen;
  for (StatementLine& line : lines) {
    // "-" marks a line with no balance, which keeps it apart from a balance of 0.
    const std::string key = isoDateOf(line.date) + "|" + std::to_string(line.cents) + "|" +
                            normalisedDescription(line.description) + "|" +
                            (line.hasBalance ? std::to_string(line.balanceCents) : "-");
    // A new key starts at 0, so the first such line hashes with "|1" and its twin with "|2". The
    // numbering depends on the order of lines, which must still be that of the file.
    const int place = ++seen[key];
    line.bankId = "csv:" + core::hex16(core::checksumOf(key + "|" + std::to_string(place)));
  }
}

std::string bankIdTagLine(std::string_view bankId) {
  return "    ; " + std::string(kBankIdTag) + ": " + std::string(bankId) + "\n";
}

std::string undoneBankIdTagLine(std::string_view bankId) {
  return "    ; " + std::string(kUndoneBankIdTag) + ": " + std::string(bankId) + "\n";
}

namespace {

// The bank id tags of the journal's lines, counted as they come.
class BankIdCount {
 public:
  void readLine(std::string_view line) {
    const size_t comment = line.find(';');
    if (comment == std::string_view::npos) return;
    std::string_view tags = line.substr(comment + 1);
    while (!tags.empty()) {
      const size_t comma = tags.find(',');
      const std::string_view tag = trimmedFileText(tags.substr(0, comma));
      // Moved on before the checks below, so that a tag they skip cannot keep the loop on the same
      // place.
      tags = comma == std::string_view::npos ? std::string_view{} : tags.substr(comma + 1);
      const size_t colon = tag.find(':');
      if (colon == std::string_view::npos) continue;
      // The tag's name is the word just before its colon, as hledger reads it.
      std::string_view name = trimmedFileText(tag.substr(0, colon));
      if (const size_t blank = name.find_last_of(" \t"); blank != std::string_view::npos)
        name.remove_prefix(blank + 1);
      std::string_view value = trimmedFileText(tag.substr(colon + 1));
      if (value.empty()) continue;
      // The id's own colon ("fitid:1") stays in the value: the name is the
      // word before the first colon, as hledger reads a tag.
      if (name == kBankIdTag)
        ++count_[std::string(value)];
      else if (name == kUndoneBankIdTag)
        --count_[std::string(value)];
    }
  }

  // Lines of a text that may come in pieces cut anywhere.
  void take(std::string_view piece) {
    lines_.take(piece, [this](std::string_view line) {
      readLine(line);
      return true;
    });
  }

  // Call once, after the last piece: only here is a last line without its line end counted.
  std::set<std::string> finish() {
    lines_.finish([this](std::string_view line) {
      readLine(line);
      return true;
    });
    std::set<std::string> ids;
    // An id brought in and undone stands at 0 and is left out; brought in again it is back at 1.
    for (const auto& [id, n] : count_)
      if (n > 0) ids.insert(id);
    return ids;
  }

 private:
  std::map<std::string, int> count_;
  core::PieceLines lines_;
};

}  // namespace

std::set<std::string> bankIdsInJournal(std::string_view journalText) {
  BankIdCount count;
  count.take(journalText);
  return count.finish();
}

core::Status bankIdsInJournalFile(const std::filesystem::path& journal,
                                  std::set<std::string>& ids) {
  // Emptied first, so a failed read leaves an empty set and no ids of an earlier call; what was
  // counted before the failure is dropped.
  ids.clear();
  // Read as a stream: a lifetime of paydays in the same small memory.
  BankIdCount count;
  core::FilePiecesRead outcome;
  const core::Status status = core::readFileInPieces(
      journal, journal.filename().string(), 0,
      [&count](std::string_view piece) {
        count.take(piece);
        return true;
      },
      outcome);
  if (!status) return status;
  ids = count.finish();
  return core::Status::Ok();
}

int leaveOutLinesIn(std::vector<StatementLine>& lines, const std::set<std::string>& ids) {
  const auto before = lines.size();
  // The lines that stay keep their order.
  std::erase_if(lines, [&](const StatementLine& line) { return ids.contains(line.bankId); });
  return static_cast<int>(before - lines.size());
}

}  // namespace statement
