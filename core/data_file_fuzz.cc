// Feeds arbitrary bytes to the data file reader: it must answer with a
// message, never crash, never read or write outside a table.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/budget_data.h"
#include "core/data_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  core::BudgetData data;
  const core::Status status = core::parseBudgetData(text, data, "BUDGDATA");
  if (status.ok) {
    // What was read must write back without trouble.
    (void)core::formatBudgetData(data);
  } else if (status.message.empty()) {
    __builtin_trap();  // every refusal names what is wrong
  }
  return 0;
}
