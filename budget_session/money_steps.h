#pragma once
// The budget session's money steps: a deposit shared out into the items'
// envelopes, a bill paid from an envelope, money spent from an envelope.
// reserveHeld[i] is item i's envelope; arrears[i] = reserveHeld[i] - what the
// envelope should hold now (negative = behind), as tallyset made it.
//
// A step is first described (BudgetStep), then recorded: applied to the data
// set, written to BUDGDATA and appended to the session journal as one unit
// (recordBudgetStep, budget_session/step_recording.h), so that a kill at any
// moment leaves the two files agreeing.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/budget_data.h"
#include "core/cents.h"
#include "core/budget_figures.h"
#include "core/suite.h"

namespace budget {

enum class StepKind { Deposit, Payment, Spending };

struct BudgetStep {
  StepKind kind = StepKind::Deposit;
  float amount = 0;    // the deposit D, the payment p, or the money spent
  int item = 0;        // Payment and Spending: the item 1..itemCount
  std::string source;  // Deposit: the income source code for the journal ("" = "PAY")
  // Deposit: what goes into each item's envelope, 1..itemCount (the screen
  // fills it with budgetFigure and lets the user correct it).
  std::array<float, core::kItemSlots + 1> setAside{};
};

// An amount to the nearest cent, half a cent up, worked out in double: how
// every stored result and every amount of a step is rounded (core/cents.h).
using core::roundToCent;

// Payments a year of a frequency letter (core/budget_figures.h).
using core::paymentsPerYear;

// How a time-payment item's payment splits. interest = balance x interestRate
// / paymentsPerYear, rounded to the cent; principal = paid - escrow -
// interest; the balance goes down by the principal, never below 0.
struct TimePaymentSplit {
  float interest = 0;
  float escrow = 0;
  float principal = 0;
  float balanceAfter = 0;
};
TimePaymentSplit splitTimePayment(const core::BudgetItem& item, float paid);

// GAS, GROC and MISC are the household's spending envelopes: money is spent
// from them as it goes, they are never billed, whatever their frequency (in a
// monthly budget they are monthly like the bills).
bool isSpendingEnvelopeCode(std::string_view itemCode);

// True when item i's bill falls in this budget period (the session's month,
// week of the month or payday). Items of the budget's own period and I are
// never "due": they are spent from, not billed.
bool isDueNow(const core::BudgetData& data, const core::SessionState& session, int item);

// Item i is one of the items in use, 1..itemCount (a count read from the
// file is held to 0..38 first).
bool isStepItem(const core::BudgetData& data, int item);

// Item i is a time-payment item: 1..timePaymentCount, within the items in use.
bool isTimePaymentItem(const core::BudgetData& data, int item);

// The items in use, 1..itemCount in order: vacant slots and items entered
// blank hold no money and are left out.
std::vector<int> itemsInUse(const core::BudgetData& data);

// The deposit as first offered: set-aside = budgetFigure for every item in
// use, nothing for vacant slots; the journal names the household's one
// income source with income, or its own PAY ("") when there are more.
BudgetStep offeredDeposit(const core::BudgetData& data, float amount);

// What stays free in checking after the deposit's set-aside (negative when
// more is set aside than deposited), worked out as the recording will.
float freeRestOf(const core::BudgetData& data, const BudgetStep& deposit);

// MISC among the items in use, whose envelope may take a deposit's free
// rest; 0 when the budget has none.
int miscItemOf(const core::BudgetData& data);

// True when the deposit leaves a free rest of a cent or more and there is a
// MISC to take it.
bool mayPutFreeRestIntoMisc(const core::BudgetData& data, const BudgetStep& deposit);

// The free rest added to MISC's set-aside, to the cent; the deposit is left
// as it is when mayPutFreeRestIntoMisc is false.
void putFreeRestIntoMisc(const core::BudgetData& data, BudgetStep& deposit);

// A step that can be recorded: its amounts are numbers, and a payment or a
// spending names an item in use. Any other step changes nothing.
bool isRecordableStep(const core::BudgetData& data, const BudgetStep& step);

// The step applied to the data set alone (no file touched); every stored
// result rounded to the cent. Returns the free rest for a deposit (D - sum of
// set-asides, may be negative), 0 otherwise.
float applyBudgetStep(core::BudgetData& data, const BudgetStep& step);

// The status page's totals. All envelopes: reserveHeld of items
// 1..itemCount added up; free money in checking: checkingBalance minus all
// envelopes (below 0 when envelopes hold more than checking). Both to the cent.
float totalEnvelopesOf(const core::BudgetData& data);
float freeInCheckingOf(const core::BudgetData& data);

}  // namespace budget
