#include "budgdata/export_tables.h"

#include "core/budget_figures.h"

namespace tools {

namespace {

using Value = ExportValue;

std::vector<Value> itemRow(int number, const core::BudgetItem& item) {
  return {Value::ofInteger(number),           Value::ofText(item.itemCode),
          Value::ofText(item.frequency),      Value::ofAmount(item.payment),
          Value::ofAmount(item.budgetFigure), Value::ofAmount(item.arrears),
          Value::ofAmount(item.interestRate), Value::ofAmount(item.escrow),
          Value::ofAmount(item.balance),      Value::ofAmount(item.reserveHeld)};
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
  for (const int i : slotsInUse(data))
    table.rows.push_back(itemRow(i, data.items[static_cast<size_t>(i)]));
  return table;
}

ExportTable incomeTable(const core::BudgetData& data) {
  ExportTable table{{"number", "incomeCode", "incomeFigure"}, {}};
  for (int j = 1; j <= core::kIncomeSources; ++j) {
    const core::IncomeSource& source = data.incomes[static_cast<size_t>(j)];
    if (core::isEmptyRowCode(source.incomeCode)) continue;
    table.rows.push_back({Value::ofInteger(j), Value::ofText(source.incomeCode),
                          Value::ofAmount(source.incomeFigure)});
  }
  return table;
}

ExportTable reservesTable(const core::BudgetData& data) {
  ExportTable table{{"number", "reserveCode", "reserveAmount"}, {}};
  for (int k = 1; k <= core::kReserveAccounts; ++k) {
    const core::ReserveAccount& account = data.reserves[static_cast<size_t>(k)];
    if (core::isEmptyRowCode(account.reserveCode)) continue;
    table.rows.push_back({Value::ofInteger(k), Value::ofText(account.reserveCode),
                          Value::ofAmount(account.reserveAmount)});
  }
  return table;
}

std::vector<std::pair<std::string, ExportValue>> scalarValues(const core::BudgetData& data) {
  return {
      {"programType", Value::ofText(data.programType)},
      {"backupMode", Value::ofInteger(data.backupMode)},
      {"itemCount", Value::ofInteger(data.itemCount)},
      {"timePaymentCount", Value::ofInteger(data.timePaymentCount)},
      {"checkingBalance", Value::ofAmount(data.checkingBalance)},
      {"checkingChange", Value::ofAmount(data.checkingChange)},
      {"checkingStartBalance", Value::ofAmount(data.checkingStartBalance)},
      {"totalSavings", Value::ofAmount(data.totalSavings)},
      {"totalReserves", Value::ofAmount(data.totalReserves)},
      {"freeSavings", Value::ofAmount(data.freeSavings)},
      {"auxNumber", Value::ofInteger(data.auxNumber)},
      {"auxAmount", Value::ofAmount(data.auxAmount)},
      {"auxText", Value::ofText(data.auxText)},
      {"budgetRevised", Value::ofInteger(data.budgetRevised)},
      {"setupDone", Value::ofInteger(data.setupDone)},
      {"incomeSavingsInitiated", Value::ofInteger(data.incomeSavingsInitiated)},
      {"auxFlagA", Value::ofInteger(data.auxFlagA)},
      {"auxFlagB", Value::ofInteger(data.auxFlagB)},
      {"totalIncome", Value::ofAmount(core::totalIncomeOf(data))},
      {"totalExpenses", Value::ofAmount(core::totalExpensesOf(data))},
      {"freeAmount", Value::ofAmount(core::freeAmountOf(data))},
  };
}

}  // namespace tools
