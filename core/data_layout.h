/*
 * Visits the fields of a budget data set in a fixed order, handing each to a visitor with its name
 * and marking whether a comma or a line end follows. walkAfterCycleLetter is the entry: it derives
 * the cycle shape from programType and runs the seven group functions in turn, passing the shape
 * to dueFlags alone. Fields go out by reference, so one walk serves a visitor that reads a const
 * data set and one that assigns to a mutable one.
 */
#pragma once
// The order of the values in BUDGDATA, written once and walked both by the
// writer and by the reader, so the two can never disagree about a position.
// Line 1 (the cycle letter) is handled by the callers: the reader needs it
// before the tables exist.

#include <cstdint>
#include <string>

#include "core/budget_data.h"

namespace core {

// The name of a field for messages: "itemCode[3]", "itemAuxText[3][2]".
struct FieldName {
  // Not owned: the string must outlive this object, as the literals passed below do.
  const char* name;
  // 0 means no index, which is unambiguous because the tables count from 1.
  int i = 0;
  int k = 0;
  std::string text() const {
    std::string out = name;
    if (i > 0) out += "[" + std::to_string(i) + "]";
    if (k > 0) out += "[" + std::to_string(k) + "]";
    return out;
  }
};

namespace layout {

// Indices run from 1 and are not shifted, so a table needs one element more than its count;
// element 0 is not visited.
inline size_t at(int n) { return static_cast<size_t>(n); }

// Visitor: text(field, name), integer(field, name), amount(field, name),
// itemCount(field, name) and comma() / lineEnd() between values. Data is
// BudgetData or const BudgetData. The group shapes come from the cycle letter.
template <class Data, class Visitor>
void itemsCodesAndRates(Data& d, Visitor& v) {
  for (int i = 1; i <= kItemSlots; ++i) {
    v.text(d.items[at(i)].itemCode, FieldName{"itemCode", i});
    v.lineEnd();
  }
  for (int i = 1; i <= kItemSlots; ++i) {
    v.amount(d.items[at(i)].interestRate, FieldName{"interestRate", i});
    v.lineEnd();
    v.amount(d.items[at(i)].escrow, FieldName{"escrow", i});
    v.lineEnd();
  }
}

template <class Data, class Visitor>
void incomeSources(Data& d, Visitor& v) {
  for (int j = 1; j <= kIncomeSources; ++j) {
    v.text(d.incomes[at(j)].incomeCode, FieldName{"incomeCode", j});
    v.lineEnd();
  }
  for (int j = 1; j <= kIncomeSources; ++j) {
    auto& income = d.incomes[at(j)];
    v.amount(income.incomeExtra1, FieldName{"incomeExtra1", j});
    v.lineEnd();
    v.amount(income.incomeExtra2, FieldName{"incomeExtra2", j});
    v.lineEnd();
    v.amount(income.incomeFigure, FieldName{"incomeFigure", j});
    v.lineEnd();
  }
}

// Rows 1..38 of the six-column amount table, then row 39 (spareItemRow).
template <class Data, class Visitor>
void itemAmounts(Data& d, Visitor& v) {
  for (int i = 1; i <= kItemSlots; ++i) {
    auto& item = d.items[at(i)];
    v.amount(item.payment, FieldName{"payment", i});
    v.lineEnd();
    v.amount(item.budgetFigure, FieldName{"budgetFigure", i});
    v.lineEnd();
    v.amount(item.reserveHeld, FieldName{"reserveHeld", i});
    v.lineEnd();
    v.amount(item.itemSpare, FieldName{"itemSpare", i});
    v.lineEnd();
    v.amount(item.balance, FieldName{"balance", i});
    v.lineEnd();
    v.amount(item.arrears, FieldName{"arrears", i});
    v.lineEnd();
  }
  // The spare row has the same six columns but belongs to no item, so it is visited apart; the
  // whole table takes 39 * 6 = 234 lines.
  for (int c = 1; c <= 6; ++c) {
    v.amount(d.spareItemRow[at(c)], FieldName{"spareItemRow", c});
    v.lineEnd();
  }
}

template <class Data, class Visitor>
void frequenciesAndReserves(Data& d, Visitor& v) {
  for (int i = 1; i <= kItemSlots; ++i) {
    v.text(d.items[at(i)].frequency, FieldName{"frequency", i});
    v.lineEnd();
  }
  for (int k = 1; k <= kReserveAccounts; ++k) {
    v.text(d.reserves[at(k)].reserveCode, FieldName{"reserveCode", k});
    v.comma();
    v.amount(d.reserves[at(k)].reserveAmount, FieldName{"reserveAmount", k});
    v.lineEnd();
  }
}

// The number of lines here depends on the shape, so reading with a shape of another size would
// shift the values that follow.
template <class Data, class Visitor>
void dueFlags(Data& d, Visitor& v, const CycleShape& shape) {
  for (int i = 1; i <= kItemSlots; ++i)
    for (int w = 1; w <= shape.dueWeeks; ++w) {
      v.integer(d.items[at(i)].dueWeekFlag[at(w)], FieldName{"dueWeekFlag", i, w});
      v.lineEnd();
    }
  for (int i = 1; i <= kItemSlots; ++i)
    for (int m = 1; m <= 12; ++m) {
      v.integer(d.items[at(i)].dueMonthFlag[at(m)], FieldName{"dueMonthFlag", i, m});
      v.lineEnd();
    }
  for (int a = 1; a <= shape.behindRows; ++a)
    for (int b = 1; b <= shape.behindColumns; ++b) {
      // Row before column, matching the [w][d] indexing of fillWeeksBehindTable.
      v.integer(d.weeksBehindTable[at(a)][at(b)], FieldName{"weeksBehindTable", a, b});
      v.lineEnd();
    }
}

template <class Data, class Visitor>
void carriedLists(Data& d, Visitor& v) {
  for (int i = 1; i <= kItemSlots; ++i) {
    auto& item = d.items[at(i)];
    v.integer(item.itemAuxNumber, FieldName{"itemAuxNumber", i});
    v.lineEnd();
    // The number and its three texts stay together, so each item takes four lines and item 2
    // starts on the fifth.
    for (int k = 1; k <= 3; ++k) {
      v.text(item.itemAuxText[at(k)], FieldName{"itemAuxText", i, k});
      v.lineEnd();
    }
  }
  for (int n = 1; n <= kAuxListLength; ++n) {
    v.text(d.auxListA[at(n)], FieldName{"auxListA", n});
    v.lineEnd();
  }
  for (int n = 1; n <= kAuxListLength; ++n) {
    v.text(d.auxListB[at(n)], FieldName{"auxListB", n});
    v.lineEnd();
  }
}

// The last two lines: 13 values, then 4.
template <class Data, class Visitor>
void scalars(Data& d, Visitor& v) {
  v.integer(d.backupMode, FieldName{"backupMode"}); v.comma();
  // Has its own visitor call, so a visitor can treat the count differently from a plain integer.
  v.itemCount(d.itemCount, FieldName{"itemCount"}); v.comma();
  v.integer(d.timePaymentCount, FieldName{"timePaymentCount"}); v.comma();
  // The hand-over's forEachAmount lists the amounts separately and in another order; an amount
  // added to this walk must be added there too, or its exact bits do not travel.
  v.amount(d.checkingBalance, FieldName{"checkingBalance"}); v.comma();
  v.amount(d.checkingChange, FieldName{"checkingChange"}); v.comma();
  v.amount(d.checkingStartBalance, FieldName{"checkingStartBalance"}); v.comma();
  v.amount(d.totalSavings, FieldName{"totalSavings"}); v.comma();
  v.amount(d.totalReserves, FieldName{"totalReserves"}); v.comma();
  v.amount(d.freeSavings, FieldName{"freeSavings"}); v.comma();
  v.integer(d.auxNumber, FieldName{"auxNumber"}); v.comma();
  v.amount(d.auxAmount, FieldName{"auxAmount"}); v.comma();
  v.text(d.auxText, FieldName{"auxText"}); v.comma();
  v.integer(d.budgetRevised, FieldName{"budgetRevised"}); v.lineEnd();
  v.integer(d.setupDone, FieldName{"setupDone"}); v.comma();
  v.integer(d.incomeSavingsInitiated, FieldName{"incomeSavingsInitiated"}); v.comma();
  v.integer(d.auxFlagA, FieldName{"auxFlagA"}); v.comma();
  v.integer(d.auxFlagB, FieldName{"auxFlagB"}); v.lineEnd();
}

// Everything after line 1, in file order.
template <class Data, class Visitor>
void walkAfterCycleLetter(Data& d, Visitor& v) {
  // programType must already hold the cycle letter, when reading as well as when writing; the walk
  // does not visit it.
  const CycleShape shape = cycleShapeFor(d.programType);
  itemsCodesAndRates(d, v);
  incomeSources(d, v);
  itemAmounts(d, v);
  frequenciesAndReserves(d, v);
  dueFlags(d, v, shape);
  carriedLists(d, v);
  scalars(d, v);
}

}  // namespace layout
}  // namespace core
