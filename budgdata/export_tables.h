#pragma once
// The data set as the tables and named values an export writes: items,
// income sources, reserve accounts and the scalars. Their columns are taken
// by name from a walk of the same field lists as the JSON (json_fields.h),
// so a column always holds the field the JSON names so.

#include <string>
#include <utility>
#include <vector>

#include "core/budget_data.h"

namespace tools {

struct ExportValue {
  enum class Kind { Text, Integer, Amount };
  Kind kind = Kind::Text;
  std::string text;  // Text: the PC characters as the file holds them
  long integer = 0;
  float amount = 0;

  static ExportValue ofText(std::string value) { return {Kind::Text, std::move(value), 0, 0}; }
  static ExportValue ofInteger(long value) { return {Kind::Integer, {}, value, 0}; }
  static ExportValue ofAmount(float value) { return {Kind::Amount, {}, 0, value}; }
};

struct ExportTable {
  std::vector<std::string> columns;
  std::vector<std::vector<ExportValue>> rows;  // each row has one value per column
};

// The item slots in use: 1..itemCount (a count read from the file held to
// 0..38), vacant slots left out. Blank items (code "-----", frequency "-")
// are kept: the programs show them like any other item.
std::vector<int> slotsInUse(const core::BudgetData& data);

// An item whose code was left empty at entry: code "-----", frequency "-".
bool isBlankItem(const core::BudgetItem& item);

// The items in use, each with its slot number; a blank item shows as what
// it is, code "-----" with frequency "-".
ExportTable itemsTable(const core::BudgetData& data);
// The income sources and reserve accounts in use (rows with a code other than
// "-----" or the empty text), each with its row number.
ExportTable incomeTable(const core::BudgetData& data);
ExportTable reservesTable(const core::BudgetData& data);

// The scalars of the data set in file order, then the three figures the
// programs work out from it: totalIncome, totalExpenses, freeAmount.
std::vector<std::pair<std::string, ExportValue>> scalarValues(const core::BudgetData& data);

}  // namespace tools
