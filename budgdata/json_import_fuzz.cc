// Feeds arbitrary bytes to the JSON import: it must answer with a message,
// never crash. Whatever it accepts must make a data file that reads back,
// and whose export imports to the same data file again.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "budgdata/json_document.h"
#include "budgdata/json_export.h"
#include "budgdata/json_import.h"
#include "core/budget_data.h"
#include "core/data_file.h"

namespace {

bool importText(std::string_view text, core::BudgetData& data) {
  nlohmann::json document;
  core::Status status = tools::parseJsonDocument(text, document);
  if (status) status = tools::dataSetOfJson(document, data);
  if (!status && status.message.empty()) __builtin_trap();  // every refusal names what is wrong
  return status.ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  core::BudgetData data;
  if (!importText(text, data)) return 0;
  std::string written;
  if (!core::formatBudgetData(data, written, "BUDGDATA").ok) __builtin_trap();
  core::BudgetData read;
  if (!core::parseBudgetData(written, read, "BUDGDATA").ok) __builtin_trap();
  std::ostringstream exported;
  tools::writeJsonExport(read, exported);
  core::BudgetData again;
  if (!importText(exported.str(), again) || core::formatBudgetData(again) != written)
    __builtin_trap();
  return 0;
}
