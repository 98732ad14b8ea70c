#include "core/colour_file.h"

// Placeholder until the colour file reader is written.
namespace core {

Status parseColourSettings(std::string_view, ColourSettings&, std::string_view name) {
  return Status::Error(std::string(name) + ": not readable yet");
}
Status readColourSettings(const std::filesystem::path&, ColourSettings&) {
  return Status::Error("CLRVALUE: File not found");
}
std::string formatColourSettings(const ColourSettings&) { return {}; }

}  // namespace core
