#pragma once
// The figures the programs work out from a data set, worked out the same way
// here: the income total, the expense total over all 38 item slots and the
// free amount, each added up in single precision in slot order from 0.

#include <string_view>

#include "core/budget_data.h"

namespace core {

// incomeFigure[1] + ... + incomeFigure[6].
float totalIncomeOf(const core::BudgetData& data);

// budgetFigure[1] + ... + budgetFigure[38], vacant slots included.
float totalExpensesOf(const core::BudgetData& data);

// totalIncome - totalExpenses: what is free to improve the household's position.
float freeAmountOf(const core::BudgetData& data);

// Payments a year of a frequency letter: W 52, B 26, T 24, M 12, Q 4, S 2, A 1;
// 0 for any other letter (no interest can be worked out).
int paymentsPerYear(std::string_view frequency);

// The items in use are 1..itemCount; a count outside 0..38 read from the file
// is held to that range before it reaches the table.
int listedItemCount(const core::BudgetData& data);

// A row left empty ("-----") or never entered ("") holds no source or account.
bool isEmptyRowCode(std::string_view code);

// A slot never entered, or an item entered blank (frequency "-").
bool isVacantOrBlankItem(const core::BudgetItem& item);

// GAS, GROC and MISC are the household's spending envelopes: money is spent
// from them as it goes, they are never billed, whatever their frequency (in a
// monthly budget they are monthly like the bills).
bool isSpendingEnvelopeCode(std::string_view itemCode);

// Item i is billed: a time-payment item (1..timePaymentCount), or a monthly,
// quarterly, semiannual or annual item other than GAS, GROC and MISC, within
// the items in use. The payday session pays bills through Pay Bills and
// spends from every other item; a bank statement's line goes the same way.
bool isBillItem(const core::BudgetData& data, int item);

// The name of the budget period of the cycle letter: "weekly", "biweekly",
// "twice monthly", "monthly"; empty for a letter with no budget period.
std::string_view cycleName(std::string_view programType);

}  // namespace core
