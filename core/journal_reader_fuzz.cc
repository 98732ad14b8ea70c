// Feeds arbitrary bytes to the journal's reader: it must name a line or give
// balances, never crash, and read the bytes cut into pieces anywhere (the
// first byte gives the cut) exactly as it reads them whole. The transactions
// it hands on go into a history of the months (core/journal_history.h),
// which must give its columns for any dates.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/journal_history.h"
#include "core/journal_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, size_t size) {
  if (size == 0) return 0;
  const size_t cut = bytes[0] + 1;
  const std::string_view text(reinterpret_cast<const char*>(bytes) + 1, size - 1);
  core::JournalHistory history({{1, "A", "assets:checking:envelope:a", "expenses:a", "b"}});
  const core::JournalReading whole = core::readJournalText(
      text, [&history](const core::ClosedTransaction& transaction) { history.take(transaction); });
  history.endReading();
  if (!history.empty())
    for (const auto columns : {core::HistoryColumns::Months, core::HistoryColumns::FourWeeks})
      if (history.table(columns, 13, history.lastDay()).periods.size() != 13) __builtin_trap();
  core::JournalReader reader;
  for (size_t at = 0; at < text.size(); at += cut) reader.take(text.substr(at, cut));
  const core::JournalReading pieces = reader.finish();
  if (whole.problem.line != pieces.problem.line ||
      whole.problem.expected != pieces.problem.expected)
    __builtin_trap();
  if (!whole.problem) {
    if (whole.accounts.size() != pieces.accounts.size()) __builtin_trap();
    for (const auto& [name, account] : whole.accounts)
      if (pieces.centsOf(name) != account.cents) __builtin_trap();
  }
  return 0;
}
