// The field lists of the data set (json_fields.h) against the data set's own
// members: a data set whose every stored value is its own (no other field
// holds it) must come out of the lists whole, each value once; and every
// column of the CSV and show tables must hold the value the list gives
// under that name.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "budgdata/export_tables.h"
#include "budgdata/json_fields.h"
#include "core/budget_data.h"

namespace {

// The number of members of an aggregate: the most initialisers it takes.
// AnyField converts to any member type, so no brace elision steps in.
struct AnyField {
  template <class T>
  operator T() const;  // only ever named in unevaluated code
};

template <class T, class... Fields>
constexpr size_t memberCount() {
  if constexpr (requires { T{Fields{}..., AnyField{}}; })
    return memberCount<T, Fields..., AnyField>();
  else
    return sizeof...(Fields);
}

// A value as both sides of the test write it down.
std::string keyOf(const std::string& text) {
  return "text " + text;
}
std::string keyOf(long integer) {
  return "integer " + std::to_string(integer);
}
std::string keyOf(float amount) {
  return "amount " + std::to_string(double{amount});
}
std::string keyOf(const tools::ExportValue& value) {
  switch (value.kind) {
    case tools::ExportValue::Kind::Text:
      return keyOf(value.text);
    case tools::ExportValue::Kind::Integer:
      return keyOf(value.integer);
    case tools::ExportValue::Kind::Amount:
      return keyOf(value.amount);
  }
  return "";
}

// Gives each stored value one of its own, and notes it down. Tables are
// filled from 1 to their last index, as the file stores them.
class OwnValues {
 public:
  std::multiset<std::string> given;

  void set(std::string& text) {
    text = "t" + std::to_string(next());
    note(keyOf(text));
  }
  void set(std::int16_t& integer) {
    integer = static_cast<std::int16_t>(next());
    note(keyOf(long{integer}));
  }
  void set(float& amount) {
    amount = static_cast<float>(next()) + 0.25f;
    note(keyOf(amount));
  }
  template <class T, size_t N>
  void set(std::array<T, N>& table) {
    for (size_t i = 1; i < N; ++i) set(table[i]);
  }

 private:
  int next() { return ++count_; }
  void note(std::string key) { given.insert(std::move(key)); }
  int count_ = 0;
};

// Every member of the data set by hand, not through the lists under test.
core::BudgetData dataSetOfOwnValues(OwnValues& own) {
  core::BudgetData data;
  core::createTables(data, "W");  // the one text that is not its own: the cycle letter
  own.given.insert(keyOf(data.programType));
  for (size_t i = 1; i <= core::kItemSlots; ++i) {
    core::BudgetItem& item = data.items[i];
    own.set(item.itemCode);
    own.set(item.frequency);
    own.set(item.interestRate);
    own.set(item.escrow);
    own.set(item.payment);
    own.set(item.budgetFigure);
    own.set(item.reserveHeld);
    own.set(item.itemSpare);
    own.set(item.balance);
    own.set(item.arrears);
    own.set(item.dueWeekFlag);
    own.set(item.dueMonthFlag);
    own.set(item.itemAuxNumber);
    own.set(item.itemAuxText);
  }
  own.set(data.spareItemRow);
  for (size_t j = 1; j <= core::kIncomeSources; ++j) {
    own.set(data.incomes[j].incomeCode);
    own.set(data.incomes[j].incomeExtra1);
    own.set(data.incomes[j].incomeExtra2);
    own.set(data.incomes[j].incomeFigure);
  }
  for (size_t k = 1; k <= core::kReserveAccounts; ++k) {
    own.set(data.reserves[k].reserveCode);
    own.set(data.reserves[k].reserveAmount);
  }
  for (size_t row = 1; row < data.weeksBehindTable.size(); ++row)
    for (size_t column = 1; column < data.weeksBehindTable[row].size(); ++column)
      own.set(data.weeksBehindTable[row][column]);
  own.set(data.auxListA);
  own.set(data.auxListB);
  for (std::int16_t* integer : {&data.backupMode, &data.itemCount, &data.timePaymentCount,
                                &data.auxNumber, &data.budgetRevised, &data.setupDone,
                                &data.incomeSavingsInitiated, &data.auxFlagA, &data.auxFlagB})
    own.set(*integer);
  for (float* amount :
       {&data.checkingBalance, &data.checkingChange, &data.checkingStartBalance, &data.totalSavings,
        &data.totalReserves, &data.freeSavings, &data.auxAmount})
    own.set(*amount);
  own.set(data.auxText);
  return data;
}

// What a walk of the lists gives: every value, and the single fields by name.
class Walked {
 public:
  std::multiset<std::string> values;
  std::map<std::string, std::string> byName;  // the last walk's single fields
  int fields = 0;                             // fields walked, single or table

  void text(std::string_view name, const std::string& value) { single(name, keyOf(value)); }
  void integer(std::string_view name, long value) { single(name, keyOf(value)); }
  void amount(std::string_view name, float value) { single(name, keyOf(value)); }
  template <class Table>
  void texts(std::string_view, const Table& table, int count) {
    tableOf(table, count, [](const std::string& text) { return keyOf(text); });
  }
  template <class Table>
  void integers(std::string_view, const Table& table, int count) {
    tableOf(table, count, [](long integer) { return keyOf(integer); });
  }
  template <class Table>
  void amounts(std::string_view, const Table& table, int count) {
    tableOf(table, count, [](float amount) { return keyOf(amount); });
  }
  template <class Grid>
  void grid(std::string_view, const Grid& grid, int rows, int columns) {
    ++fields;
    for (int row = 1; row <= rows; ++row)
      for (int column = 1; column <= columns; ++column)
        values.insert(keyOf(long{grid[static_cast<size_t>(row)][static_cast<size_t>(column)]}));
  }

  void startRow() {
    byName.clear();
    fields = 0;
  }

 private:
  void single(std::string_view name, std::string key) {
    ++fields;
    byName[std::string(name)] = key;
    values.insert(std::move(key));
  }
  template <class Table, class Key>
  void tableOf(const Table& table, int count, Key key) {
    ++fields;
    for (int n = 1; n <= count; ++n) values.insert(key(table[static_cast<size_t>(n)]));
  }
};

TEST(FieldLists, EveryValueOfTheDataSetComesOutOfTheListsOnce) {
  OwnValues own;
  const core::BudgetData data = dataSetOfOwnValues(own);
  const core::CycleShape shape = core::cycleShapeFor(data.programType);
  Walked walked;
  for (size_t i = 1; i <= core::kItemSlots; ++i) {
    walked.startRow();
    tools::json_fields::item(data.items[i], walked, shape);
    ASSERT_EQ(walked.fields, memberCount<core::BudgetItem>()) << "item " << i;
  }
  for (size_t j = 1; j <= core::kIncomeSources; ++j) {
    walked.startRow();
    tools::json_fields::incomeSource(data.incomes[j], walked);
    ASSERT_EQ(walked.fields, memberCount<core::IncomeSource>()) << "income source " << j;
  }
  for (size_t k = 1; k <= core::kReserveAccounts; ++k) {
    walked.startRow();
    tools::json_fields::reserveAccount(data.reserves[k], walked);
    ASSERT_EQ(walked.fields, memberCount<core::ReserveAccount>()) << "reserve account " << k;
  }
  walked.startRow();
  tools::json_fields::scalars(data, walked);
  tools::json_fields::otherTables(data, walked, shape);
  // Not walked here: the shape, which the cycle letter gives, and the items,
  // income sources and reserve accounts, which have lists of their own.
  EXPECT_EQ(walked.fields, memberCount<core::BudgetData>() - 4);

  std::vector<std::string> missing;
  for (const std::string& key : own.given)
    if (walked.values.count(key) != own.given.count(key)) missing.push_back(key);
  EXPECT_TRUE(missing.empty()) << "not walked once: " << missing.front() << " and "
                               << missing.size() - 1 << " more";
  EXPECT_EQ(walked.values.size(), own.given.size());
}

// A table whose rows hold the list's fields under the same names.
template <class WalkRow>
void expectColumnsOfTheList(const tools::ExportTable& table, WalkRow walkRow, const char* what) {
  ASSERT_FALSE(table.rows.empty()) << what;
  EXPECT_EQ(table.columns.front(), "number") << what;
  for (const auto& row : table.rows) {
    ASSERT_EQ(row.size(), table.columns.size()) << what;
    Walked walked;
    walkRow(static_cast<size_t>(row.front().integer), walked);
    for (size_t c = 1; c < table.columns.size(); ++c) {
      const auto field = walked.byName.find(table.columns[c]);
      ASSERT_NE(field, walked.byName.end()) << what << ": no field " << table.columns[c];
      EXPECT_EQ(keyOf(row[c]), field->second)
          << what << " " << row.front().integer << " " << table.columns[c];
    }
  }
}

TEST(FieldLists, TheTablesOfTheExportsHoldTheListsFields) {
  OwnValues own;
  const core::BudgetData data = dataSetOfOwnValues(own);
  const core::CycleShape shape = core::cycleShapeFor(data.programType);
  expectColumnsOfTheList(
      tools::itemsTable(data),
      [&](size_t i, Walked& w) { tools::json_fields::item(data.items[i], w, shape); }, "item");
  expectColumnsOfTheList(
      tools::incomeTable(data),
      [&](size_t j, Walked& w) { tools::json_fields::incomeSource(data.incomes[j], w); },
      "income source");
  expectColumnsOfTheList(
      tools::reservesTable(data),
      [&](size_t k, Walked& w) { tools::json_fields::reserveAccount(data.reserves[k], w); },
      "reserve account");

  Walked scalars;
  tools::json_fields::scalars(data, scalars);
  const auto values = tools::scalarValues(data);
  ASSERT_EQ(values.size(), scalars.byName.size() + 3) << "the scalars, then the three figures";
  for (size_t n = 0; n + 3 < values.size(); ++n) {
    const auto& [name, value] = values[n];
    ASSERT_TRUE(scalars.byName.count(name)) << "no field " << name;
    EXPECT_EQ(keyOf(value), scalars.byName.at(name)) << name;
  }
}

}  // namespace
