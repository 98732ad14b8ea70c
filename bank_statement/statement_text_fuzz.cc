// libFuzzer target of the readers of a statement's text that run inside the
// program: the CSV reader with its dates and amounts, the rules file and the
// journal's bank id tags (OFX goes to libofx in a child process, out of the
// fuzzer's sight). Any input must give lines within the limits or problems,
// never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "bank_statement/bank_ids.h"
#include "bank_statement/csv_statement.h"
#include "bank_statement/statement_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const auto order : {statement::DateOrder::Unknown, statement::DateOrder::DayFirst}) {
    statement::Statement read;
    read.name = "fuzz.csv";
    if (statement::readCsvStatement(text, {order}, read)) statement::assignCsvBankIds(read.lines);
    for (const statement::StatementLine& line : read.lines)
      if (line.date.month < 1 || line.date.month > 12 || line.date.day < 1 || line.date.day > 31)
        std::abort();
  }
  const statement::Rules rules = statement::parseRules(text);
  (void)statement::ruleFor(rules, statement::RuleKind::Debit, text.substr(0, 64));
  (void)statement::bankIdsInJournal(text);
  return 0;
}
