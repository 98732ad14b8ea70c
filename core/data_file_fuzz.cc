// Feeds arbitrary bytes to the data file reader: it must answer with a
// message, never crash, never read or write outside a table. Whatever it
// accepts must write back, and the written text must read back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/budget_data.h"
#include "core/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  core::BudgetData data;
  const core::Status status = core::parseBudgetData(text, data, "BUDGDATA");
  if (!status.ok) {
    if (status.message.empty()) __builtin_trap();  // every refusal names what is wrong
    return 0;
  }
  std::string written;
  if (!core::formatBudgetData(data, written, "BUDGDATA").ok) __builtin_trap();
  core::BudgetData again;
  if (!core::parseBudgetData(written, again, "BUDGDATA").ok) __builtin_trap();
  std::string rewritten;
  if (!core::formatBudgetData(again, rewritten, "BUDGDATA").ok || rewritten != written)
    __builtin_trap();
  return 0;
}
