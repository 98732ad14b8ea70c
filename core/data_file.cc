#include "core/data_file.h"

#include <cmath>

#include "core/amount_format.h"
#include "core/atomic_file.h"
#include "core/data_layout.h"
#include "core/value_stream.h"

namespace core {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// Appends the values; the first text or amount that the file cannot hold
// stops the writing with a message naming the field.
struct LayoutWriter {
  std::string& out;
  std::string_view fileName;
  Status status;

  void refuse(const FieldName& field, std::string_view why) {
    if (status) status = Status::Error(std::string(fileName) + ": " + field.text() + " " + std::string(why));
  }
  void text(const std::string& value, const FieldName& field) {
    // A double quote would end the text early and a line break would start a
    // new value: the file would read back shifted from there on.
    if (value.find('"') != std::string::npos)
      return refuse(field, "holds a double quote, which the data file cannot store");
    if (value.find_first_of("\r\n") != std::string::npos)
      return refuse(field, "holds a line break, which the data file cannot store");
    if (value.size() > kLongestText)
      return refuse(field, "holds more than " + std::to_string(kLongestText) +
                               " characters, which the data file cannot store");
    out += '"';
    out += value;
    out += '"';
  }
  void integer(std::int16_t value, const FieldName&) { out += std::to_string(value); }
  void itemCount(std::int16_t value, const FieldName& field) { integer(value, field); }
  void amount(float value, const FieldName& field) {
    if (!std::isfinite(value)) return refuse(field, "is not a finite amount, which the data file cannot store");
    out += formatAmount(value);
  }
  void comma() { out += ','; }
  void lineEnd() { out += kLineEnd; }
};

// A text longer than any the suite writes: refused at its line, before it
// can fill the hand-over or the screen.
Status checkLength(const ValueStream& in, const std::string& value, const FieldName& field) {
  if (value.size() <= kLongestText) return Status::Ok();
  return in.errorAt(in.valueLine(), field.text() + " is " + std::to_string(value.size()) +
                                        " characters long; a text holds at most " + std::to_string(kLongestText));
}

// Takes the values from the stream in file order; after the first refusal
// the remaining fields are left alone.
struct LayoutReader {
  ValueStream& in;
  Status status;

  // Only a refusal is kept: each of the file's values that is read well
  // leaves the status as it is, without being moved into it.
  void keep(Status read) {
    if (!read) status = std::move(read);
  }
  void text(std::string& value, const FieldName& field) {
    if (status) keep(in.readText(value));
    if (status) keep(checkLength(in, value, field));
  }
  void integer(std::int16_t& value, const FieldName&) {
    if (status) keep(in.readInteger(value));
  }
  void amount(float& value, const FieldName&) {
    if (status) keep(in.readAmount(value));
  }
  // The item count bounds every loop over the items: a budget holds at most
  // 38, so a larger (or negative) count is refused here, at its line.
  void itemCount(std::int16_t& value, const FieldName&) {
    integer(value, FieldName{"itemCount"});
    if (status && (value < 0 || value > kItemSlots))
      status = in.errorAt(in.valueLine(), "item count " + std::to_string(value) +
                                              " is outside 0..38 (a budget holds at most 38 items)");
  }
  void comma() {}
  void lineEnd() {}
};

Status readDataFileAt(const std::filesystem::path& path, std::string_view name, BudgetData& data) {
  std::string text;
  if (Status status = readWholeFile(path, name, text); !status) return status;
  return parseBudgetData(text, data, name);
}

}  // namespace

int layoutLineCount(std::string_view programType) {
  const CycleShape shape = cycleShapeFor(programType);
  return 1130 + kItemSlots * shape.dueWeeks + shape.behindRows * shape.behindColumns;
}

Status formatBudgetData(const BudgetData& data, std::string& out, std::string_view fileName) {
  std::string text;
  text.reserve(16384);
  LayoutWriter writer{text, fileName, Status::Ok()};
  writer.text(data.programType, FieldName{"programType"});
  writer.lineEnd();
  layout::walkAfterCycleLetter(data, writer);
  if (!writer.status) return writer.status;
  out = std::move(text);
  return Status::Ok();
}

std::string formatBudgetData(const BudgetData& data) {
  std::string out;
  if (!formatBudgetData(data, out, kDataFileName)) return {};
  return out;
}

Status parseBudgetData(std::string_view text, BudgetData& data, std::string_view name) {
  ValueStream in(text, name);
  std::string letter;
  if (Status status = in.readText(letter); !status) return status;
  if (Status status = checkLength(in, letter, FieldName{"programType"}); !status) return status;
  // Read into a fresh data set, so that a refused file leaves data as it was.
  BudgetData read;
  createTables(read, letter);
  LayoutReader reader{in, Status::Ok()};
  layout::walkAfterCycleLetter(read, reader);
  if (!reader.status) return reader.status;
  data = std::move(read);
  return Status::Ok();
}

Status readProgramType(const std::filesystem::path& dir, std::string& programType) {
  std::string text;
  if (Status status = readWholeFile(dir / kDataFileName, kDataFileName, text); !status) return status;
  ValueStream in(text, kDataFileName);
  return in.readText(programType);
}

Status readBudgetData(const std::filesystem::path& dir, BudgetData& data) {
  return readDataFileAt(dir / kDataFileName, kDataFileName, data);
}

Status readBudgetDataFile(const std::filesystem::path& path, BudgetData& data) {
  return readDataFileAt(path, path.string(), data);
}

Status writeDataFile(const std::filesystem::path& dir, const BudgetData& data) {
  std::string text;
  if (Status status = formatBudgetData(data, text, kDataFileName); !status) return status;
  return writeFileAtomically(dir / kDataFileName, text, kDataFileName);
}

}  // namespace core
