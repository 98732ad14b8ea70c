#pragma once
// Comma-separated records: each record ends with CR LF; a field that holds a
// comma, a double quote, CR or LF is quoted, its quotes doubled.
// Opened in a spreadsheet, a text must stay a text (CSV injection).

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

std::string csvField(std::string_view text);

// A text cell that a spreadsheet would run as a formula, one beginning with
// "=", "+", "-", "@", a tab or a carriage return (a code such as "=1+1" or
// "@SUM"), gets a leading "'", which spreadsheets take as the mark of a
// text; any other text is returned as it is. Numbers do not go through it.
std::string spreadsheetText(std::string_view text);

void writeCsvRecord(std::ostream& out, const std::vector<std::string>& fields);

}  // namespace tools
