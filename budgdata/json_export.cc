/*
 * Writes a data set as JSON text straight to a stream, without building a document first. The
 * lists in json_fields call a MemberWriter with each name and value, and it formats the value and
 * puts a separator before every member but its first. writeJsonExport sends the scalars and the
 * worked-out figures through one writer, the row tables through writeRows with a new writer for
 * each row, and the remaining tables through a last one. The order matters for the commas, as
 * writeRows begins with one.
 */
#include "budgdata/json_export.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "budgdata/export_tables.h"
#include "budgdata/json_fields.h"
#include "budgdata/json_text.h"
#include "core/budget_figures.h"

namespace tools {

namespace {

// Makes each byte one code point, which is right for ASCII names such as those in json_fields; a
// UTF-8 name would come out as separate bytes.
std::string jsonName(std::string_view name) {
  return jsonString(std::u32string(name.begin(), name.end()));
}

// Tables count from 1, so index 0 is left out and the JSON list starts with entry 1. A count of 0
// gives "[]", as for dueWeekFlag in a monthly data set.
template <class Table, class Write>
std::string jsonArray(const Table& table, int count, Write write) {
  std::string out = "[";
  for (int n = 1; n <= count; ++n)
    out += (n == 1 ? "" : ", ") + write(table[static_cast<size_t>(n)]);
  return out + "]";
}

// Writes "name": value members, separated as the level of the object asks:
// one per line at the top, side by side inside a row.
class MemberWriter {
 public:
  MemberWriter(std::ostream& out, std::string_view separator) : out_(out), separator_(separator) {}

  void member(std::string_view name, const std::string& value) {
    out_ << (first_ ? "" : separator_) << jsonName(name) << ": " << value;
    first_ = false;
  }
  void text(std::string_view name, const std::string& value) { member(name, jsonPcText(value)); }
  void integer(std::string_view name, long value) { member(name, std::to_string(value)); }
  void amount(std::string_view name, float value) { member(name, jsonAmount(value)); }
  template <class Table>
  void texts(std::string_view name, const Table& table, int count) {
    member(name, jsonArray(table, count, [](const std::string& t) { return jsonPcText(t); }));
  }
  template <class Table>
  void integers(std::string_view name, const Table& table, int count) {
    member(name, jsonArray(table, count, [](long value) { return std::to_string(value); }));
  }
  template <class Table>
  void amounts(std::string_view name, const Table& table, int count) {
    member(name, jsonArray(table, count, [](float value) { return jsonAmount(value); }));
  }
  // Each row is a table counted from 1 as well, so a grid of two rows and two columns comes out
  // like [[-11, -12], [-21, -22]].
  template <class Grid>
  void grid(std::string_view name, const Grid& grid, int rows, int columns) {
    member(name, jsonArray(grid, rows, [columns](const auto& row) {
             return jsonArray(row, columns, [](long value) { return std::to_string(value); });
           }));
  }

 private:
  std::ostream& out_;
  // A view, so the text must outlive the writer, as the two constants below do.
  std::string_view separator_;
  bool first_ = true;
};

constexpr std::string_view kTopSeparator = ",\n  ";
constexpr std::string_view kRowSeparator = ", ";

// An array of row objects, one row to a line; fill writes the members of
// one row.
template <class Fill>
void writeRows(std::ostream& out, std::string_view name, int count, Fill fill) {
  out << kTopSeparator << jsonName(name) << ": [";
  for (int n = 0; n < count; ++n) {
    out << (n == 0 ? "\n    {" : ",\n    {");
    // A new writer for each row, so that the row's first member gets no separator.
    MemberWriter row(out, kRowSeparator);
    fill(n, row);
    out << '}';
  }
  out << (count == 0 ? "]" : "\n  ]");
}

void writeItemSlots(const core::BudgetData& data, std::ostream& out, std::string_view name,
                    const std::vector<int>& slots) {
  writeRows(out, name, static_cast<int>(slots.size()), [&](int n, MemberWriter& row) {
    const int slot = slots[static_cast<size_t>(n)];
    const core::BudgetItem& item = data.items[static_cast<size_t>(slot)];
    // The position does not tell the slot: with slot 4 vacant, slot 5 comes fourth in "items".
    row.integer("slot", slot);
    if (name == "items") row.member("blank", isBlankItem(item) ? "true" : "false");
    json_fields::item(item, row, core::cycleShapeFor(data.programType));
  });
}

// The slots that are not in use, in slot order.
std::vector<int> slotsNotInUse(const core::BudgetData& data) {
  const std::vector<int> inUse = slotsInUse(data);
  std::vector<int> others;
  // Goes through all slots and not just to itemCount, so that left-over items past the list are
  // exported and an import can restore them.
  for (int i = 1; i <= core::kItemSlots; ++i)
    if (std::find(inUse.begin(), inUse.end(), i) == inUse.end()) others.push_back(i);
  return others;
}

}  // namespace

void writeJsonExport(const core::BudgetData& data, std::ostream& out) {
  out << "{\n  ";
  MemberWriter top(out, kTopSeparator);
  json_fields::scalars(data, top);
  top.amount("totalIncome", core::totalIncomeOf(data));
  top.amount("totalExpenses", core::totalExpensesOf(data));
  top.amount("freeAmount", core::freeAmountOf(data));
  writeItemSlots(data, out, "items", slotsInUse(data));
  writeItemSlots(data, out, "unusedSlots", slotsNotInUse(data));
  writeRows(out, "incomeSources", core::kIncomeSources, [&](int n, MemberWriter& row) {
    // n counts from 0, the table and its "number" from 1.
    row.integer("number", n + 1);
    json_fields::incomeSource(data.incomes[static_cast<size_t>(n + 1)], row);
  });
  writeRows(out, "reserveAccounts", core::kReserveAccounts, [&](int n, MemberWriter& row) {
    row.integer("number", n + 1);
    json_fields::reserveAccount(data.reserves[static_cast<size_t>(n + 1)], row);
  });
  MemberWriter tables(out, kTopSeparator);
  // The new writer puts nothing before its first member, so the comma after the last row list is
  // written here.
  out << kTopSeparator;
  json_fields::otherTables(data, tables, core::cycleShapeFor(data.programType));
  out << "\n}\n";
}

}  // namespace tools
