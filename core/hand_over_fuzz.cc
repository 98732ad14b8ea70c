// Feeds arbitrary bytes to the hand-over reader: a damaged hand-over is an
// error with a message, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/program_switch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  core::BudgetData data;
  core::SessionState session;
  const core::Status status = core::parseHandOver(text, data, session);
  if (!status.ok && status.message.empty()) __builtin_trap();
  return 0;
}
