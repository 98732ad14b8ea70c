#pragma once
// The budget session's money steps: a deposit shared out into the items'
// envelopes, a bill paid from an envelope, money spent from an envelope.
//
// The envelope model (README "The envelope model", budget(1)):
// - reserveHeld[i] is item i's envelope, never below 0 after a step.
// - What the envelope should hold now, its target, is reserveHeld[i] -
//   arrears[i]; arrears are what the envelope lacks of its target
//   (negative = behind, positive = ahead), the meaning tallyset gives them
//   when it makes the budget (the envelope empty then).
// - A deposit adds the item's share (budgetFigure) to the target and the
//   set-aside to the envelope: arrears move by set-aside - share.
// - A bill paid takes the bill off the target when it is settled (in full,
//   a smaller bill, a larger bill) and only what was paid when the rest is
//   still owed or when the payment pays off what was owed before; money
//   spent takes itself off the target. A target never goes below 0.
// - Money an envelope does not hold comes from free money at once: the
//   envelope stays at 0 and its target grows by that shortfall, so the item
//   shows behind by it until set-asides make it up.
// - Free money is checking less all envelopes: never more than checking.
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

// BankDifference: money the bank moved that no other step holds (its
// fees, its interest), brought in so that checking agrees with the bank's
// closing balance; amount is + for money in, - for money out, and it goes
// to or comes from free money alone.
enum class StepKind { Deposit, Payment, Spending, BankDifference };

// What a payment that differs from its bill did to the bill.
enum class BillEnd {
  Settled,             // the bill is paid: in full, or it was smaller or larger than planned
  RestStillOwed,       // paid less, the rest is still owed: the item stays due
  PaysOffWhatWasOwed,  // paid more: what was owed before is paid off as well
};

struct BudgetStep {
  StepKind kind = StepKind::Deposit;
  float amount = 0;  // the deposit D, the payment p, or the money spent
  int item = 0;      // Payment and Spending: the item 1..itemCount
  // Deposit: what came in from each income source 1..6, adding up to the
  // amount; all 0 when the household has no source, then the whole amount
  // is booked to `source` ("" = "PAY").
  std::array<float, core::kIncomeSources + 1> fromSource{};
  std::string source;
  // Deposit: what goes into each item's envelope, 1..itemCount (the screen
  // fills it with budgetFigure and lets the user correct it).
  std::array<float, core::kItemSlots + 1> setAside{};
  // Payment of a bill: the bill the payment is set against (the payment,
  // and what was still owed), what the user said of a difference, and the
  // due date the payment is for ("2027-01-w2"; "" when not known).
  float bill = 0;
  BillEnd billEnd = BillEnd::Settled;
  std::string dueKey;
  // A line brought in from the bank's statement: its bank id, which the
  // journal carries as a tag so that the line is never brought in twice
  // (bank_statement/bank_ids.h), and its date ("YYYY-MM-DD"; "" = the
  // session's date).
  std::string bankId;
  std::string date;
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

// The spending envelopes (GAS, GROC, MISC) and the billed items, as every
// program of the suite tells them (core/budget_figures.h).
using core::isBillItem;
using core::isSpendingEnvelopeCode;

// What item i's envelope should hold now: reserveHeld - arrears.
double targetOf(const core::BudgetItem& item);

// What free money must give an envelope holding `held` to pay `paid`: 0
// when it holds enough, else the difference (to the cent).
float shortfallOf(float held, float paid);

// The bill a payment of item i is set against: its payment, and what is
// still owed of an earlier bill.
float billToPay(const core::BudgetItem& item, float stillOwed);

// What is still owed after a payment step (the rest, when RestStillOwed).
float stillOwedAfter(const BudgetStep& payment);

// True when item i's bill falls in this budget period (the session's month,
// week of the month or payday; a biweekly session covers its week and the
// next). A time-payment item of the budget's own period is due every
// period; other items of the budget's own period and I are never "due":
// they are spent from, not billed.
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
// use, nothing for vacant slots; the amount booked to PAY (the screen puts
// what came from each income source into fromSource).
BudgetStep offeredDeposit(const core::BudgetData& data, float amount);

// What stays free in checking after the deposit's set-aside (negative when
// more is set aside than deposited), worked out as the recording will.
// (An envelope a damaged data set left below 0 is also made up from free
// money by the deposit; that is not counted here.)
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

// A step that can be recorded: its amounts are numbers (a deposit's sources
// adding up to its amount), a payment or a spending names an item in use,
// a bank difference is a cent or more. Any other step changes nothing.
bool isRecordableStep(const core::BudgetData& data, const BudgetStep& step);

// The step applied to the data set alone (no file touched); every stored
// result rounded to the cent. Returns the free rest for a deposit (D - sum of
// set-asides, may be negative), 0 otherwise.
float applyBudgetStep(core::BudgetData& data, const BudgetStep& step);

// The status page's totals. All envelopes: reserveHeld of items
// 1..itemCount added up; free money in checking: checkingBalance minus all
// envelopes, which hold nothing below 0, so free money is never more than
// checking (it is below 0 when envelopes hold more than checking). Both to
// the cent.
float totalEnvelopesOf(const core::BudgetData& data);
float freeInCheckingOf(const core::BudgetData& data);

}  // namespace budget
