/*
 * Turns strings into CSV records; callers mark text cells with spreadsheetText first, and
 * writeCsvRecord then quotes the result.
 */
#include "budgdata/csv_text.h"

namespace tools {

std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  // The text say "hi" becomes "say ""hi""" with its outer quotes.
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  quoted += '"';
  return quoted;
}

std::string spreadsheetText(std::string_view text) {
  // Only the first character decides, so "A=1" stays as it is.
  if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos)
    return std::string(text);
  return "'" + std::string(text);
}

void writeCsvRecord(std::ostream& out, const std::vector<std::string>& fields) {
  for (size_t f = 0; f < fields.size(); ++f) {
    if (f > 0) out << ',';
    out << csvField(fields[f]);
  }
  out << "\r\n";
}

}  // namespace tools
