#include "budgdata/export_tables.h"

#include <stdexcept>
#include <string_view>

#include "budgdata/json_fields.h"
#include "core/budget_figures.h"

namespace tools {

namespace {

using Value = ExportValue;

// The single fields of one walk of a field list (json_fields.h), by name
// and in the order walked: the tables and the CSV take their columns from
// it, never from the data set's members, so they hold what the JSON holds.
// The tables of a list (dueWeekFlag, auxListA, ...) have no column.
class FieldValues {
 public:
  void text(std::string_view name, const std::string& value) { add(name, Value::ofText(value)); }
  void integer(std::string_view name, long value) { add(name, Value::ofInteger(value)); }
  void amount(std::string_view name, float value) { add(name, Value::ofAmount(value)); }
  template <class Table>
  void texts(std::string_view, const Table&, int) {}
  template <class Table>
  void integers(std::string_view, const Table&, int) {}
  template <class Table>
  void amounts(std::string_view, const Table&, int) {}
  template <class Grid>
  void grid(std::string_view, const Grid&, int, int) {}

  std::vector<std::pair<std::string, Value>>& inWalkOrder() { return values_; }

  // A column the list does not walk is a table that forgot its field list.
  const Value& operator[](std::string_view name) const {
    for (const auto& [field, value] : values_)
      if (field == name) return value;
    throw std::logic_error("export: no field " + std::string(name) + " in the field list");
  }

 private:
  void add(std::string_view name, Value value) { values_.emplace_back(name, std::move(value)); }

  std::vector<std::pair<std::string, Value>> values_;
};

// One row of a table: its number, then the named fields in column order.
std::vector<Value> rowOf(int number, const FieldValues& fields,
                         const std::vector<std::string>& columns) {
  std::vector<Value> row{Value::ofInteger(number)};
  for (size_t c = 1; c < columns.size(); ++c) row.push_back(fields[columns[c]]);
  return row;
}

}  // namespace

std::vector<int> slotsInUse(const core::BudgetData& data) {
  std::vector<int> slots;
  const int count = core::listedItemCount(data);
  for (int i = 1; i <= count; ++i)
    if (!core::isVacantSlot(data.items[static_cast<size_t>(i)])) slots.push_back(i);
  return slots;
}

bool isBlankItem(const core::BudgetItem& item) {
  return item.itemCode == core::kVacantCode && item.frequency == "-";
}

ExportTable itemsTable(const core::BudgetData& data) {
  ExportTable table{{"number", "itemCode", "frequency", "payment", "budgetFigure", "arrears",
                     "interestRate", "escrow", "balance", "reserveHeld"},
                    {}};
  const core::CycleShape shape = core::cycleShapeFor(data.programType);
  for (const int i : slotsInUse(data)) {
    FieldValues fields;
    json_fields::item(data.items[static_cast<size_t>(i)], fields, shape);
    table.rows.push_back(rowOf(i, fields, table.columns));
  }
  return table;
}

ExportTable incomeTable(const core::BudgetData& data) {
  ExportTable table{{"number", "incomeCode", "incomeFigure"}, {}};
  for (int j = 1; j <= core::kIncomeSources; ++j) {
    const core::IncomeSource& source = data.incomes[static_cast<size_t>(j)];
    if (core::isEmptyRowCode(source.incomeCode)) continue;
    FieldValues fields;
    json_fields::incomeSource(source, fields);
    table.rows.push_back(rowOf(j, fields, table.columns));
  }
  return table;
}

ExportTable reservesTable(const core::BudgetData& data) {
  ExportTable table{{"number", "reserveCode", "reserveAmount"}, {}};
  for (int k = 1; k <= core::kReserveAccounts; ++k) {
    const core::ReserveAccount& account = data.reserves[static_cast<size_t>(k)];
    if (core::isEmptyRowCode(account.reserveCode)) continue;
    FieldValues fields;
    json_fields::reserveAccount(account, fields);
    table.rows.push_back(rowOf(k, fields, table.columns));
  }
  return table;
}

std::vector<std::pair<std::string, ExportValue>> scalarValues(const core::BudgetData& data) {
  FieldValues fields;
  json_fields::scalars(data, fields);
  std::vector<std::pair<std::string, Value>> values = std::move(fields.inWalkOrder());
  values.emplace_back("totalIncome", Value::ofAmount(core::totalIncomeOf(data)));
  values.emplace_back("totalExpenses", Value::ofAmount(core::totalExpensesOf(data)));
  values.emplace_back("freeAmount", Value::ofAmount(core::freeAmountOf(data)));
  return values;
}

}  // namespace tools
