#include "tools/data_file_loading.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "core/data_file.h"

namespace tools {

namespace {

// The first value of the file as the reader takes it: leading spaces
// skipped, a quoted text up to its closing quote, anything else up to the
// first comma or line end.
std::string firstValueOf(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  text.remove_prefix(start);
  if (!text.empty() && text.front() == '"') {
    text.remove_prefix(1);
    return std::string(text.substr(0, text.find('"')));
  }
  return std::string(text.substr(0, text.find_first_of(",\r\n")));
}

core::Status readWholeFile(const std::filesystem::path& file, std::string& text) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error))
    return core::Status::Error(file.string() + ": File not found");
  std::ifstream in(file, std::ios::binary);
  if (!in) return core::Status::Error(file.string() + ": cannot be opened");
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return core::Status::Error(file.string() + ": read error");
  return core::Status::Ok();
}

}  // namespace

core::Status loadDataFile(const std::filesystem::path& file, core::BudgetData& data) {
  std::string text;
  if (core::Status status = readWholeFile(file, text); !status) return status;
  const std::string name = file.string();
  const std::string letter = firstValueOf(text);
  core::createTables(data, letter);
  core::Status status = core::parseBudgetData(text, data, name);
  // Should the reader take the first value differently, the tables are made
  // again in the shape of the letter it read, so the layout always follows line 1.
  if (status && data.programType != letter) {
    const std::string readLetter = data.programType;
    core::createTables(data, readLetter);
    status = core::parseBudgetData(text, data, name);
  }
  return status;
}

}  // namespace tools
