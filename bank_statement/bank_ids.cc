#include "bank_statement/bank_ids.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

#include "bank_statement/description_text.h"
#include "core/atomic_file.h"
#include "core/checksum.h"

namespace statement {

namespace {

bool isTagSafe(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte > 32 && byte < 127 && c != ',' && c != '%' && c != ';';
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

}  // namespace

std::string fitidBankId(std::string_view fitid) {
  std::string id = "fitid:";
  for (const char c : fitid) {
    if (isTagSafe(c)) {
      id += c;
      continue;
    }
    char hex[4];
    std::snprintf(hex, sizeof hex, "%%%02X", static_cast<unsigned char>(c));
    id += hex;
  }
  return id;
}

void assignCsvBankIds(std::vector<StatementLine>& lines) {
  std::map<std::string, int> seen;
  for (StatementLine& line : lines) {
    const std::string key = isoDateOf(line.date) + "|" + std::to_string(line.cents) + "|" +
                            normalisedDescription(line.description) + "|" +
                            (line.hasBalance ? std::to_string(line.balanceCents) : "-");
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

std::set<std::string> bankIdsInJournal(std::string_view journalText) {
  std::map<std::string, int> count;
  size_t at = 0;
  while (at < journalText.size()) {
    size_t end = journalText.find('\n', at);
    if (end == std::string_view::npos) end = journalText.size();
    const std::string_view line = journalText.substr(at, end - at);
    at = end + 1;
    const size_t comment = line.find(';');
    if (comment == std::string_view::npos) continue;
    std::string_view tags = line.substr(comment + 1);
    while (!tags.empty()) {
      const size_t comma = tags.find(',');
      const std::string_view tag = trimmed(tags.substr(0, comma));
      tags = comma == std::string_view::npos ? std::string_view{} : tags.substr(comma + 1);
      const size_t colon = tag.find(':');
      if (colon == std::string_view::npos) continue;
      // The tag's name is the word just before its colon, as hledger reads it.
      std::string_view name = trimmed(tag.substr(0, colon));
      if (const size_t blank = name.find_last_of(" \t"); blank != std::string_view::npos)
        name.remove_prefix(blank + 1);
      const std::string value(trimmed(tag.substr(colon + 1)));
      if (value.empty()) continue;
      // The id's own colon ("fitid:1") stays in the value: the name is the
      // word before the first colon, as hledger reads a tag.
      if (name == kBankIdTag)
        ++count[value];
      else if (name == kUndoneBankIdTag)
        --count[value];
    }
  }
  std::set<std::string> ids;
  for (const auto& [id, n] : count)
    if (n > 0) ids.insert(id);
  return ids;
}

core::Status bankIdsInJournalFile(const std::filesystem::path& journal,
                                  std::set<std::string>& ids) {
  ids.clear();
  std::string text;
  // Decades of a household's sessions stay far below this.
  const core::ReadLimit limit{off_t{256} << 20, "journal"};
  const std::string name = journal.filename().string();
  const core::Status status = core::readWholeFile(journal, name, text, limit);
  if (!status) return status.message == name + ": File not found" ? core::Status::Ok() : status;
  ids = bankIdsInJournal(text);
  return core::Status::Ok();
}

int leaveOutLinesIn(std::vector<StatementLine>& lines, const std::set<std::string>& ids) {
  const auto before = lines.size();
  std::erase_if(lines, [&](const StatementLine& line) { return ids.contains(line.bankId); });
  return static_cast<int>(before - lines.size());
}

}  // namespace statement
