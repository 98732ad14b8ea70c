/*
 * Turns a parsed JSON document into a BudgetData, or into one message about the first thing found
 * wrong. An ObjectReader looks up members by name, checks kind and range through readText,
 * readInteger or readAmount, and remembers the names asked for so that leftover ones can be
 * refused. The readers share one ImportStatus: once it holds a refusal, later lookups give nothing
 * and the remaining steps fall through. The cycle letter comes first, because the tables and their
 * shape depend on it. Values go into a local data set, moved to the caller only after the last
 * check.
 */
#include "budgdata/json_import.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "budgdata/json_document.h"
#include "budgdata/json_fields.h"
#include "budgdata/json_text.h"
#include "core/escaped_text.h"

namespace tools {

namespace {

using nlohmann::json;

// The first refusal of an import; later checks leave it as it is.
struct ImportStatus {
  core::Status status;
  void refuse(const std::string& place, const std::string& why) {
    if (status) status = core::Status::Error(place + ": " + why);
  }
  bool ok() const { return status.ok; }
};

// A value in a message: numbers as written, other kinds by their name.
std::string shown(const json& value) {
  if (value.is_number()) return value.dump();
  if (value.is_null()) return "null";
  const std::string kind = value.type_name();
  return (kind == "array" || kind == "object" ? "an " : "a ") + kind;
}

std::string entries(size_t count) {
  return std::to_string(count) + (count == 1 ? " entry" : " entries");
}

std::optional<std::int16_t> readInteger(const json& value, const std::string& place,
                                        ImportStatus& status) {
  // A number written with a point or an exponent is a float to the parser, so 5.0 and 1e2 are
  // refused here although their values are whole. So is a whole number too long for 64 bits.
  if (!value.is_number_integer()) {
    status.refuse(place, "a whole number is needed, not " + shown(value));
    return std::nullopt;
  }
  constexpr long long kLow = std::numeric_limits<std::int16_t>::min();
  constexpr long long kHigh = std::numeric_limits<std::int16_t>::max();
  // The parser keeps numbers without a minus sign as unsigned, and they are compared as such: read
  // as signed, 18446744073709551615 would turn into -1 and pass.
  const bool fits = value.is_number_unsigned()
                        ? value.get<std::uint64_t>() <= kHigh
                        : value.get<std::int64_t>() >= kLow && value.get<std::int64_t>() <= kHigh;
  if (!fits) {
    status.refuse(
        place,
        value.dump() + " is outside -32768..32767, the range of a whole number of the data file");
    return std::nullopt;
  }
  return static_cast<std::int16_t>(value.get<std::int64_t>());
}

void readText(const json& value, const std::string& place, ImportStatus& status,
              std::string& field) {
  if (!value.is_string()) return status.refuse(place, "a text is needed, not " + shown(value));
  // Converted apart from field, so that a refused text leaves field as it was.
  std::string pcText;
  if (const std::optional<std::string> problem =
          pcTextOfJsonString(value.get_ref<const std::string&>(), pcText))
    return status.refuse(place, *problem);
  field = std::move(pcText);
}

void readAmount(const json& value, const std::string& place, ImportStatus& status, float& field) {
  if (!value.is_number())
    return status.refuse(place, "an amount (a number) is needed, not " + shown(value));
  const std::optional<float> amount = amountOfJsonNumber(value);
  if (!amount)
    return status.refuse(place, value.dump() + " is too large for a single-precision amount");
  field = *amount;
}

// Reads the named fields of one JSON object, through the walks of
// json_fields.h; then refuses the names it was not asked for.
class ObjectReader {
 public:
  // Keeps references to object and status, so both must outlive the reader. place is the path put
  // before member names, empty for the document itself.
  ObjectReader(const json& object, std::string place, ImportStatus& status)
      : object_(object), place_(std::move(place)), status_(status) {}

  void text(std::string_view name, std::string& field) {
    if (const json* value = member(name)) readText(*value, placeOf(name), status_, field);
  }
  void integer(std::string_view name, std::int16_t& field) {
    if (const json* value = member(name))
      if (const auto read = readInteger(*value, placeOf(name), status_)) field = *read;
  }
  void amount(std::string_view name, float& field) {
    if (const json* value = member(name)) readAmount(*value, placeOf(name), status_, field);
  }
  // Fills table[1] to table[count] and leaves table[0] alone, so the table needs count + 1
  // entries. integers, amounts and grid number their entries the same way.
  template <class Table>
  void texts(std::string_view name, Table& table, int count) {
    eachEntry(name, count, [&](const json& value, const std::string& place, int n) {
      readText(value, place, status_, table[static_cast<size_t>(n)]);
    });
  }
  template <class Table>
  void integers(std::string_view name, Table& table, int count) {
    eachEntry(name, count, [&](const json& value, const std::string& place, int n) {
      if (const auto read = readInteger(value, place, status_))
        table[static_cast<size_t>(n)] = *read;
    });
  }
  template <class Table>
  void amounts(std::string_view name, Table& table, int count) {
    eachEntry(name, count, [&](const json& value, const std::string& place, int n) {
      readAmount(value, place, status_, table[static_cast<size_t>(n)]);
    });
  }
  // The outer list holds the rows, each inner list the columns of one row. The value for
  // grid[1][3] stands at [0][2] in the document, and messages use that second form.
  template <class Grid>
  void grid(std::string_view name, Grid& grid, int rows, int columns) {
    eachEntry(name, rows, [&](const json& row, const std::string& rowPlace, int a) {
      eachEntryOf(row, rowPlace, columns, [&](const json& value, const std::string& place, int b) {
        if (const auto read = readInteger(value, place, status_))
          grid[static_cast<size_t>(a)][static_cast<size_t>(b)] = *read;
      });
    });
  }

  // The member under name, or none (refused) when it is missing.
  const json* member(std::string_view name) {
    known_.emplace(name);
    if (!status_.ok()) return nullptr;
    const auto found = object_.find(name);
    if (found == object_.end()) {
      status_.refuse(placeOf(name), "missing");
      return nullptr;
    }
    return &*found;
  }
  // A name that may stand in the object and is not read.
  void allow(std::string_view name) { known_.emplace(name); }
  // Call this after the last read and allow: a name not asked for by then counts as unknown. After
  // an earlier refusal it changes nothing, since the first message stays.
  void refuseUnknownNames() {
    for (const auto& [name, value] : object_.items())
      if (!known_.contains(name))
        return status_.refuse(placeOf(name), "is no field of the data set");
  }
  // An empty place_ gives ".itemCount"; the reader of row ".items[2]" gives ".items[2].payment".
  // Unknown names come straight from the document, hence the escaping.
  std::string placeOf(std::string_view name) const {
    return place_ + "." + core::escapeControlBytes(name);
  }

 private:
  using EntryReader = std::function<void(const json&, const std::string&, int)>;

  // Each entry of an array of count entries, numbered 1..count.
  void eachEntryOf(const json& array, const std::string& place, int count,
                   const EntryReader& read) {
    if (!array.is_array()) return status_.refuse(place, "a list is needed, not " + shown(array));
    // The length must match exactly: a short list would send the loop below past its end, and a
    // long one would lose entries unnoticed.
    if (array.size() != static_cast<size_t>(count))
      return status_.refuse(place, "holds " + entries(array.size()) + "; the data set has " +
                                       std::to_string(count) + " here");
    // Tables count from 1 and JSON lists from 0: n = 1 reads array[0] and is reported as "[0]".
    // The loop ends at the first refusal.
    for (int n = 1; n <= count && status_.ok(); ++n)
      read(array[static_cast<size_t>(n - 1)], place + "[" + std::to_string(n - 1) + "]", n);
  }
  void eachEntry(std::string_view name, int count, const EntryReader& read) {
    if (const json* array = member(name)) eachEntryOf(*array, placeOf(name), count, read);
  }

  const json& object_;
  std::string place_;
  ImportStatus& status_;
  std::set<std::string, std::less<>> known_;
};

// Rows numbered 1..count (item slots, income rows, reserve accounts), held
// in one or more lists of objects in any order, each naming its number under
// numberName; every number must be given exactly once.
struct NumberedRows {
  std::vector<std::string_view> lists;
  std::string_view numberName;
  int count;
  // Names a row may carry without their being read, such as an item's "blank".
  std::vector<std::string_view> unreadNames;
};

// "slot 7 is missing: each of 1..38 stands once in .items or .unusedSlots".
std::string missingRow(const NumberedRows& rows, int number) {
  std::string lists;
  for (const std::string_view list : rows.lists)
    lists += (lists.empty() ? "." : " or .") + std::string(list);
  return std::string(rows.numberName) + " " + std::to_string(number) + " is missing: each of 1.." +
         std::to_string(rows.count) + " stands once in " + lists;
}

// Walks the lists with one shared tally, hands each row to readRow once its number is checked,
// then looks for gaps. List lengths need no check of their own: with 38 slots, a 39th row must
// repeat a number or leave the range, and 37 rows leave one out.
void readNumberedRows(ObjectReader& top, const NumberedRows& rows, ImportStatus& status,
                      const std::function<void(int, ObjectReader&)>& readRow) {
  // Index 0 stays unused, so that a row number is its own index.
  std::vector<bool> given(static_cast<size_t>(rows.count) + 1, false);
  for (const std::string_view list : rows.lists) {
    const json* array = top.member(list);
    if (!array) return;
    if (!array->is_array())
      return status.refuse(top.placeOf(list), "a list is needed, not " + shown(*array));
    for (size_t r = 0; status.ok() && r < array->size(); ++r) {
      const std::string place = top.placeOf(list) + "[" + std::to_string(r) + "]";
      const json& row = (*array)[r];
      if (!row.is_object()) return status.refuse(place, "an object is needed, not " + shown(row));
      ObjectReader reader(row, place, status);
      std::int16_t number = 0;
      reader.integer(rows.numberName, number);
      if (!status.ok()) return;
      const std::string numberPlace = reader.placeOf(rows.numberName);
      // Must come before given is indexed: a negative number cast to size_t would land far outside
      // the vector.
      if (number < 1 || number > rows.count)
        return status.refuse(
            numberPlace, std::to_string(number) + " is outside 1.." + std::to_string(rows.count));
      // The tally spans all lists, so slot 7 in "items" and again in "unusedSlots" is refused as
      // well.
      if (given[static_cast<size_t>(number)])
        return status.refuse(numberPlace, std::to_string(number) + " is given twice");
      given[static_cast<size_t>(number)] = true;
      for (const std::string_view name : rows.unreadNames) reader.allow(name);
      readRow(number, reader);
      // Only now has readRow asked for its fields; checked any earlier, they would count as
      // unknown.
      reader.refuseUnknownNames();
    }
    if (!status.ok()) return;
  }
  // Reports the lowest missing number only: rows without 7 and 9 give the message for 7.
  for (int n = 1; n <= rows.count; ++n)
    if (!given[static_cast<size_t>(n)])
      return status.refuse(top.placeOf(rows.lists.back()), missingRow(rows, n));
}

// The checks of the programs' own start: the reader refuses an item count
// outside 0..38, and the programs stop on a data set keelstep has not
// prepared.
void refuseWhatTheProgramsRefuse(const core::BudgetData& data, ObjectReader& top,
                                 ImportStatus& status) {
  if (data.itemCount < 0 || data.itemCount > core::kItemSlots)
    status.refuse(
        top.placeOf("itemCount"),
        std::to_string(data.itemCount) + " is outside 0..38 (a budget holds at most 38 items)");
  if (data.setupDone != 1)
    status.refuse(top.placeOf("setupDone"),
                  std::to_string(data.setupDone) +
                      " is not 1: the programs only run on a data set keelstep has prepared");
}

}  // namespace

core::Status dataSetOfJson(const json& document, core::BudgetData& data) {
  ImportStatus status;
  // A document that is no object has no members to find, so it ends as ".programType: missing".
  ObjectReader top(document, "", status);
  std::string letter;
  top.text("programType", letter);
  if (!status.ok()) return status.status;
  core::BudgetData read;
  core::createTables(read, letter);
  const core::CycleShape shape = core::cycleShapeFor(letter);

  json_fields::scalars(read, top);
  // Allowed but neither needed nor looked at: a changed total in the document passes without
  // effect.
  for (const std::string_view name : {"totalIncome", "totalExpenses", "freeAmount"})
    top.allow(name);
  // Both lists together must cover slots 1..kItemSlots. The position in a list means nothing; the
  // row's "slot" picks the entry of read.items.
  readNumberedRows(top, {{"items", "unusedSlots"}, "slot", core::kItemSlots, {"blank"}}, status,
                   [&](int i, ObjectReader& row) {
                     json_fields::item(read.items[static_cast<size_t>(i)], row, shape);
                   });
  readNumberedRows(top, {{"incomeSources"}, "number", core::kIncomeSources, {}}, status,
                   [&](int j, ObjectReader& row) {
                     json_fields::incomeSource(read.incomes[static_cast<size_t>(j)], row);
                   });
  readNumberedRows(top, {{"reserveAccounts"}, "number", core::kReserveAccounts, {}}, status,
                   [&](int k, ObjectReader& row) {
                     json_fields::reserveAccount(read.reserves[static_cast<size_t>(k)], row);
                   });
  json_fields::otherTables(read, top, shape);
  // The top-level names have all been asked for or allowed by now; a read moved below this line
  // would find its name refused here first.
  top.refuseUnknownNames();
  if (status.ok()) refuseWhatTheProgramsRefuse(read, top, status);
  if (!status.ok()) return status.status;
  // The only write to data, reached when no check has refused anything.
  data = std::move(read);
  return core::Status::Ok();
}

}  // namespace tools
