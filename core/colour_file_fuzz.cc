// Feeds arbitrary bytes to the colour file reader.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/colour_file.h"

// Hands the fuzzer's bytes to parseColourSettings and traps when a refusal carries no message, so
// that an unexplained failure shows up as a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(bytes), size);
  core::ColourSettings colours;
  const core::Status status = core::parseColourSettings(text, colours, "CLRVALUE");
  if (!status.ok && status.message.empty()) __builtin_trap();
  return 0;
}
