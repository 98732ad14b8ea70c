#pragma once
// Comma-separated records: each record ends with CR LF; a field that holds a
// comma, a double quote, CR or LF is quoted, its quotes doubled.

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

std::string csvField(std::string_view text);

void writeCsvRecord(std::ostream& out, const std::vector<std::string>& fields);

}  // namespace tools
