#pragma once
// The fields of the data set, one list per shape (the scalars, an item, an
// income source, a reserve account, the other tables), named as in
// BudgetData and walked by the JSON export and import and by the tables of
// the CSV export (export_tables.h), so they can never disagree about a name
// or leave a field out. field_lists_test.cc holds each list against the
// members of BudgetData.
//
// Visitor: text(name, field), integer(name, field), amount(name, field),
// texts(name, table, count), integers(name, table, count),
// amounts(name, table, count) for tables indexed 1..count, and
// grid(name, weeksBehindTable, rows, columns). Data is BudgetData or const
// BudgetData.

#include "core/budget_data.h"

namespace tools::json_fields {

// The scalars in the order of the data file's last two lines, the cycle
// letter first.
template <class Data, class Visitor>
void scalars(Data& d, Visitor& v) {
  v.text("programType", d.programType);
  v.integer("backupMode", d.backupMode);
  v.integer("itemCount", d.itemCount);
  v.integer("timePaymentCount", d.timePaymentCount);
  v.amount("checkingBalance", d.checkingBalance);
  v.amount("checkingChange", d.checkingChange);
  v.amount("checkingStartBalance", d.checkingStartBalance);
  v.amount("totalSavings", d.totalSavings);
  v.amount("totalReserves", d.totalReserves);
  v.amount("freeSavings", d.freeSavings);
  v.integer("auxNumber", d.auxNumber);
  v.amount("auxAmount", d.auxAmount);
  v.text("auxText", d.auxText);
  v.integer("budgetRevised", d.budgetRevised);
  v.integer("setupDone", d.setupDone);
  v.integer("incomeSavingsInitiated", d.incomeSavingsInitiated);
  v.integer("auxFlagA", d.auxFlagA);
  v.integer("auxFlagB", d.auxFlagB);
}

// One item slot; dueWeekFlag has as many entries as the cycle has due weeks
// (five for W and B, two for S, none for any other letter).
template <class Item, class Visitor>
void item(Item& item, Visitor& v, const core::CycleShape& shape) {
  v.text("itemCode", item.itemCode);
  v.text("frequency", item.frequency);
  v.amount("payment", item.payment);
  v.amount("budgetFigure", item.budgetFigure);
  v.amount("reserveHeld", item.reserveHeld);
  v.amount("itemSpare", item.itemSpare);
  v.amount("balance", item.balance);
  v.amount("arrears", item.arrears);
  v.amount("interestRate", item.interestRate);
  v.amount("escrow", item.escrow);
  v.integers("dueWeekFlag", item.dueWeekFlag, shape.dueWeeks);
  v.integers("dueMonthFlag", item.dueMonthFlag, 12);
  v.integer("itemAuxNumber", item.itemAuxNumber);
  v.texts("itemAuxText", item.itemAuxText, 3);
}

template <class Source, class Visitor>
void incomeSource(Source& source, Visitor& v) {
  v.text("incomeCode", source.incomeCode);
  v.amount("incomeExtra1", source.incomeExtra1);
  v.amount("incomeExtra2", source.incomeExtra2);
  v.amount("incomeFigure", source.incomeFigure);
}

template <class Account, class Visitor>
void reserveAccount(Account& account, Visitor& v) {
  v.text("reserveCode", account.reserveCode);
  v.amount("reserveAmount", account.reserveAmount);
}

// The tables that belong to no item, income source or reserve account.
template <class Data, class Visitor>
void otherTables(Data& d, Visitor& v, const core::CycleShape& shape) {
  v.amounts("spareItemRow", d.spareItemRow, 6);
  v.grid("weeksBehindTable", d.weeksBehindTable, shape.behindRows, shape.behindColumns);
  v.texts("auxListA", d.auxListA, core::kAuxListLength);
  v.texts("auxListB", d.auxListB, core::kAuxListLength);
}

}  // namespace tools::json_fields
