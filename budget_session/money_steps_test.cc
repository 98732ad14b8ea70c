/*
 * Checks the money steps against a small weekly budget built in memory, with the expected amounts
 * written out as numbers. weeklyBudget makes a new data set at each call, so no case sees what
 * another changed; the helpers describe a step, applyBudgetStep applies it, and the whole data set
 * is then compared as file text. The step builders take their shares and bills from that same
 * budget, so changing an amount there moves the expected results of many cases. Further tests
 * cover rounding, the free rest put into MISC, the split of a loan payment, the status totals and
 * which bills are due.
 */
#include "budget_session/money_steps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

#include "budget_session/step_test_fixture.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"

namespace {

using budget::BudgetStep;
using budget::StepKind;

// Item numbers count from 1, and their order matters: with timePaymentCount at 1 in weeklyBudget,
// the first item alone is a time-payment item, and with MISC last, kMisc + 1 is the first slot
// past those in use.
enum Item { kCar = 1, kRent, kIns, kGroc, kFood, kMisc };

using budget_fixture::itemOf;
using budget_fixture::setItem;

// A weekly budget: a car loan (the one time-payment item), rent due in week
// 2, quarterly insurance, groceries each week, food of indefinite amount and
// MISC; carried fields filled so that a step that touches them shows.
core::BudgetData weeklyBudget() {
  core::BudgetData data = core::freshDataSet("W");
  data.itemCount = 6;
  data.timePaymentCount = 1;
  // After the frequency come payment, budgetFigure, reserveHeld and arrears. The car holds 150 and
  // is 75.01 behind, so its target is 225.01. The six shares add up to 450.02 and the six
  // envelopes to 1130, sums that later tests rely on.
  setItem(data, kCar, "CAR", "M", 300, 75.01f, 150, -75.01f);
  itemOf(data, kCar).interestRate = .12f;
  itemOf(data, kCar).escrow = 20;
  itemOf(data, kCar).balance = 10000;
  setItem(data, kRent, "RENT", "M", 800, 200.01f, 800, 0);
  itemOf(data, kRent).dueWeekFlag[2] = 1;
  setItem(data, kIns, "INS", "Q", 300, 25, 50, -25);
  // Flags are indexed by week of the month or by month number: rent falls in week 2, insurance in
  // month 3, and DueNowOnlyForItemsInUse sets its session to just these two.
  itemOf(data, kIns).dueMonthFlag[3] = 1;
  setItem(data, kGroc, "GROC", "W", 100, 100, 100, 0);
  setItem(data, kFood, "FOOD", "I", 30, 30, 30, 0);
  setItem(data, kMisc, "MISC", "W", 20, 20, 0, 0);
  // Runs over all the slots, not just the six in use.
  for (int i = 1; i <= core::kItemSlots; ++i) {
    itemOf(data, i).itemSpare = 7;
    itemOf(data, i).itemAuxNumber = 3;
    itemOf(data, i).itemAuxText[1] = "kept";
  }
  data.spareItemRow[2] = 4.5f;
  // The three checking amounts agree: 990 at the start plus a change of 10 makes 1000. A step
  // moves balance and change by the same amount and leaves the start alone, so a deposit of 500
  // gives 1500 and 510.
  data.checkingBalance = 1000;
  data.checkingChange = 10;
  data.checkingStartBalance = 990;
  data.auxAmount = 1.25f;
  data.auxText = "carried";
  data.auxListA[5] = "aux";
  return data;
}

// Sets aside exactly each item's share, whatever the amount, so the arrears stay put and the free
// rest is the amount less 450.02. No income source is named, which makes it a deposit booked as a
// whole.
BudgetStep depositOf(float amount) {
  BudgetStep step;
  step.kind = StepKind::Deposit;
  step.amount = amount;
  const core::BudgetData data = weeklyBudget();
  for (int i = 1; i <= data.itemCount; ++i)
    step.setAside[static_cast<size_t>(i)] = data.items[static_cast<size_t>(i)].budgetFigure;
  return step;
}

// Replaces one item's set-aside after the shares are filled in, so only that item's arrears move,
// by the new set-aside less its share.
BudgetStep depositWith(float amount, int item, float setAside) {
  BudgetStep step = depositOf(amount);
  step.setAside[static_cast<size_t>(item)] = setAside;
  return step;
}

// Leaves bill at 0 and billEnd at Settled. That is enough for spending, and for payments of items
// that are spent from rather than billed, where the amount paid itself comes off the target.
BudgetStep stepOn(StepKind kind, int item, float amount) {
  BudgetStep step;
  step.kind = kind;
  step.item = item;
  step.amount = amount;
  return step;
}

// A payment set against the item's bill (its payment in the budget above),
// ending as said when it differs from the bill.
BudgetStep billPaid(int item, float amount, budget::BillEnd end = budget::BillEnd::Settled) {
  BudgetStep step = stepOn(StepKind::Payment, item, amount);
  const core::BudgetData data = weeklyBudget();
  // An item outside the slots keeps a bill of 0, so the array is not read past its ends.
  if (item >= 1 && item <= core::kItemSlots)
    step.bill = data.items[static_cast<size_t>(item)].payment;
  step.billEnd = end;
  return step;
}

// Takes the final values rather than an amount to add, so an expected result does not repeat the
// arithmetic it is meant to check.
void moveChecking(core::BudgetData& data, float balance, float change) {
  data.checkingBalance = balance;
  data.checkingChange = change;
}

// Every default set-aside of a deposit: envelopes up by the figure, arrears as they were.
void fillEnvelopes(core::BudgetData& data) {
  for (int i = 1; i <= data.itemCount; ++i)
    itemOf(data, i).reserveHeld += itemOf(data, i).budgetFigure;
}

// Two data sets are compared through the text they would be saved as, so one comparison covers all
// the fields that text holds, the carried ones included.
std::string fileTextOf(const core::BudgetData& data) {
  return core::formatBudgetData(data);
}

TEST(BudgetSteps, EachStepChangesItsFieldsAndNothingElse) {
  // `free` is what applyBudgetStep must return: the free rest of a deposit, 0 for other steps.
  // `expected` makes the same change by hand on a second copy. The cases at the end with an item
  // not in use, or an amount that is not a finite number, have an empty `expected`: such a step
  // must leave the data set as it was and return 0, even for an infinite deposit.
  const struct {
    const char* name;
    BudgetStep step;
    float free;
    std::function<void(core::BudgetData&)> expected;
  } cases[] = {
      {"deposit of every figure", depositOf(500), 49.98f,
       [](core::BudgetData& d) {
         // 500 less the shares of 450.02 leaves 49.98 free.
         fillEnvelopes(d);
         moveChecking(d, 1500, 510);
       }},
      {"deposit catching rent up", depositWith(500, kRent, 250), -0.01f,
       [](core::BudgetData& d) {
         // Rent gets 250 where its share is 200.01, so it ends 49.99 ahead. The set-asides now add
         // up to 500.01, one cent more than the deposit, and the free rest is allowed to go below
         // 0. The two lines that follow overwrite what fillEnvelopes gave rent.
         fillEnvelopes(d);
         itemOf(d, kRent).reserveHeld = 1050;
         itemOf(d, kRent).arrears = 49.99f;
         moveChecking(d, 1500, 510);
       }},
      {"short deposit giving groceries less", depositWith(300, kGroc, 40), -90.02f,
       [](core::BudgetData& d) {
         // Groceries get 40 of a share of 100, so arrears go from 0 to -60. The set-asides add up
         // to 390.02 against 300 deposited, hence -90.02.
         fillEnvelopes(d);
         itemOf(d, kGroc).reserveHeld = 140;
         itemOf(d, kGroc).arrears = -60;
         moveChecking(d, 1300, 310);
       }},
      {"deposit of 0, nothing set aside for the car", depositWith(0, kCar, 0), -375.01f,
       [](core::BudgetData& d) {
         // A deposit of 0 still adds the shares to the targets: the car, given nothing, falls from
         // 75.01 to 150.02 behind. Checking does not move, and the other five set-asides, 375.01
         // in all, come out of free money.
         fillEnvelopes(d);
         itemOf(d, kCar).reserveHeld = 150;
         itemOf(d, kCar).arrears = -150.02f;
       }},
      {"full payment of a bill", billPaid(kRent, 800), 0,
       [](core::BudgetData& d) {
         // Envelope and target both go from 800 to 0, so the arrears stay at 0.
         itemOf(d, kRent).reserveHeld = 0;
         moveChecking(d, 200, -790);
       }},
      {"a smaller bill, settled: the rest stays in the envelope, the item ahead",
       billPaid(kRent, 700.5f), 0,
       [](core::BudgetData& d) {
         // A settled bill takes the full 800 off the target though only 700.50 was paid. The
         // target is 0 while the envelope keeps 99.50, so the item is 99.50 ahead.
         itemOf(d, kRent).reserveHeld = 99.5f;
         itemOf(d, kRent).arrears = 99.5f;
         moveChecking(d, 299.5f, -690.5f);
       }},
      {"paid short, the rest still owed: the envelope keeps it, the item up to date",
       billPaid(kRent, 700.5f, budget::BillEnd::RestStillOwed), 0,
       [](core::BudgetData& d) {
         // Only the 700.50 paid comes off the target, which stays at 99.50, just what the envelope
         // still holds for the rest. The arrears are therefore 0, unlike in the settled case.
         itemOf(d, kRent).reserveHeld = 99.5f;
         moveChecking(d, 299.5f, -690.5f);
       }},
      {"a larger bill than the envelope holds: the rest from free money, the item behind by it",
       billPaid(kIns, 325), 0,
       [](core::BudgetData& d) {
         // The target is 75 (50 held, 25 behind) and stops at 0 when the bill comes off. The
         // envelope gives 50 and free money 275, and that shortfall becomes the new target, so the
         // arrears are -275, not -25 - 275.
         itemOf(d, kIns).reserveHeld = 0;
         itemOf(d, kIns).arrears = -275;
         moveChecking(d, 675, -315);
       }},
      {"a larger bill from an envelope that holds it: behind by the difference",
       billPaid(kRent, 810), 0,
       [](core::BudgetData& d) {
         // The envelope holds 800 of the 810 paid; free money gives 10, and the target, down to 0,
         // grows by it.
         itemOf(d, kRent).reserveHeld = 0;
         itemOf(d, kRent).arrears = -10;
         moveChecking(d, 190, -800);
       }},
      {"paying off what was owed before from free money: the item behind by what free money gave",
       billPaid(kRent, 810, budget::BillEnd::PaysOffWhatWasOwed), 0,
       [](core::BudgetData& d) {
         // Here 810 comes off the target instead of the bill, but a target of 800 stops at 0
         // either way, so the result equals that of a larger bill.
         itemOf(d, kRent).reserveHeld = 0;
         itemOf(d, kRent).arrears = -10;
         moveChecking(d, 190, -800);
       }},
      {"payment of an item of the budget's own period", stepOn(StepKind::Payment, kGroc, 60), 0,
       [](core::BudgetData& d) {
         itemOf(d, kGroc).reserveHeld = 40;
         moveChecking(d, 940, -50);
       }},
      {"payment of an indefinite item past its envelope", stepOn(StepKind::Payment, kFood, 45), 0,
       [](core::BudgetData& d) {
         // The envelope gives its 30 and free money the other 15, which shows as 15 behind.
         itemOf(d, kFood).arrears = -15;
         itemOf(d, kFood).reserveHeld = 0;
         moveChecking(d, 955, -35);
       }},
      {"time payment lowers the balance by the principal", billPaid(kCar, 300), 0,
       [](core::BudgetData& d) {
         // The target of 225.01 stops at 0 and the shortfall of 150 is added. For the loan, 10000
         // x .12 / 12 is 100 interest; 300 - 20 escrow - 100 leaves 180 principal, so the balance
         // goes to 9820.
         itemOf(d, kCar).reserveHeld = 0;
         itemOf(d, kCar).arrears = -150;
         itemOf(d, kCar).balance = 9820;
         moveChecking(d, 700, -290);
       }},
      {"spending", stepOn(StepKind::Spending, kGroc, 45.55f), 0,
       [](core::BudgetData& d) {
         itemOf(d, kGroc).reserveHeld = 54.45f;
         moveChecking(d, 954.45f, -35.55f);
       }},
      {"spending a bill's envelope keeps its arrears", stepOn(StepKind::Spending, kRent, 0.01f), 0,
       [](core::BudgetData& d) {
         // Spending lowers envelope and target alike, so a bill's item does not fall behind while
         // its envelope covers the amount.
         itemOf(d, kRent).reserveHeld = 799.99f;
         moveChecking(d, 999.99f, 9.99f);
       }},
      {"spending past the envelope: the rest from free money, the item behind by it",
       stepOn(StepKind::Spending, kGroc, 120), 0,
       [](core::BudgetData& d) {
         itemOf(d, kGroc).reserveHeld = 0;
         itemOf(d, kGroc).arrears = -20;
         moveChecking(d, 880, -110);
       }},
      {"payment of item 0", stepOn(StepKind::Payment, 0, 10), 0, [](core::BudgetData&) {}},
      {"payment past the last item", stepOn(StepKind::Payment, kMisc + 1, 10), 0,
       [](core::BudgetData&) {}},
      {"spending of slot 39", stepOn(StepKind::Spending, 39, 10), 0, [](core::BudgetData&) {}},
      {"spending of an amount that is no number",
       stepOn(StepKind::Spending, kGroc, std::numeric_limits<float>::quiet_NaN()), 0,
       [](core::BudgetData&) {}},
      {"deposit of an infinite amount", depositOf(std::numeric_limits<float>::infinity()), 0,
       [](core::BudgetData&) {}},
  };
  // Both copies start from a newly made budget; one gets the step, the other the change made by
  // hand.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    core::BudgetData data = weeklyBudget();
    core::BudgetData expected = weeklyBudget();
    c.expected(expected);
    EXPECT_FLOAT_EQ(budget::applyBudgetStep(data, c.step), c.free);
    EXPECT_EQ(fileTextOf(data), fileTextOf(expected));
  }
}

TEST(BudgetSteps, StoredResultsAreRoundedToTheCent) {
  core::BudgetData data = weeklyBudget();
  // 100 - 0.014 is 99.986, stored as 99.99, and checking goes from 999.986 to 999.99.
  budget::applyBudgetStep(data, stepOn(StepKind::Spending, kGroc, 0.014f));
  EXPECT_EQ(core::formatAmount(itemOf(data, kGroc).reserveHeld), "99.99");
  EXPECT_EQ(core::formatAmount(data.checkingBalance), "999.99");
  // A hundred deposits of a cent-and-a-bit never drift off the cents.
  BudgetStep dime;
  dime.amount = 0.1f;
  dime.setAside[kMisc] = 0.1f;
  // The same data set takes all hundred deposits, each starting from the last one's rounded
  // result. As .1 has no exact float, rounding each time is what keeps the sum on 1009.99.
  for (int n = 0; n < 100; ++n) budget::applyBudgetStep(data, dime);
  EXPECT_EQ(core::formatAmount(data.checkingBalance), "1009.99");
  EXPECT_EQ(core::formatAmount(itemOf(data, kMisc).reserveHeld), "10");
}

// The deposit offered sets aside every share (450.02); what stays free may
// go into MISC, all of it and to the cent, when it shows as a cent or more.
TEST(BudgetSteps, TheFreeRestOfADepositGoesIntoMiscToTheCent) {
  const struct {
    const char* name;
    float amount;
    const char* lastCode;  // item 6: MISC, or another envelope
    bool mayPut;
    float miscSetAside;  // after putFreeRestIntoMisc
  } cases[] = {
      {"a rest", 500, "MISC", true, 69.98f},        {"a cent", 450.03f, "MISC", true, 20.01f},
      {"nothing free", 450.02f, "MISC", false, 20}, {"short", 300, "MISC", false, 20},
      {"no MISC", 500, "FUN", false, 20},
  };
  for (const auto& c : cases) {
    core::BudgetData data = weeklyBudget();
    // Only the code changes; the amounts stay, so the case shows that MISC is found by its code
    // and not by its place in the list.
    itemOf(data, kMisc).itemCode = c.lastCode;
    BudgetStep deposit = budget::offeredDeposit(data, c.amount);
    EXPECT_EQ(budget::mayPutFreeRestIntoMisc(data, deposit), c.mayPut) << c.name;
    // Taken before the rest is moved, because a deposit that may not be changed must show this
    // same value afterwards. With 500, the rest of 49.98 joins MISC's 20 to make 69.98, and
    // nothing stays free.
    const float freeBefore = budget::freeRestOf(data, deposit);
    budget::putFreeRestIntoMisc(data, deposit);
    EXPECT_FLOAT_EQ(deposit.setAside[kMisc], c.miscSetAside) << c.name;
    EXPECT_FLOAT_EQ(budget::freeRestOf(data, deposit), c.mayPut ? 0 : freeBefore) << c.name;
  }
}

TEST(BudgetSteps, TimePaymentSplitsByThePaymentsOfItsFrequency) {
  const struct {
    const char* frequency;
    int perYear;
    float interest, principal, balanceAfter;
  } cases[] = {
      {"W", 52, 2.31f, 97.69f, 1102.31f},
      {"B", 26, 4.62f, 95.38f, 1104.62f},
      {"T", 24, 5, 95, 1105},
      {"M", 12, 10, 90, 1110},
      {"Q", 4, 30, 70, 1130},
      {"S", 2, 60, 40, 1160},
      {"A", 1, 120, -20, 1220},
      {"I", 0, 0, 100, 1100},
      {"-", 0, 0, 100, 1100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.frequency);
    core::BudgetItem item;
    item.frequency = c.frequency;
    item.balance = 1200;
    item.interestRate = .1f;
    EXPECT_EQ(budget::paymentsPerYear(c.frequency), c.perYear);
    const budget::TimePaymentSplit split = budget::splitTimePayment(item, 100);
    EXPECT_FLOAT_EQ(split.interest, c.interest);
    EXPECT_FLOAT_EQ(split.escrow, 0);
    EXPECT_FLOAT_EQ(split.principal, c.principal);
    EXPECT_FLOAT_EQ(split.balanceAfter, c.balanceAfter);
  }
}

TEST(BudgetSteps, TimePaymentBalanceNeverGoesBelowZero) {
  core::BudgetItem item;
  item.frequency = "M";
  item.balance = 50;
  item.interestRate = .12f;
  item.escrow = 20;
  // Interest is 50 x .12 / 12 = .50. The principal stays at the full 79.50 although only 50 is
  // owed; just the balance is held at 0.
  const budget::TimePaymentSplit split = budget::splitTimePayment(item, 100);
  EXPECT_FLOAT_EQ(split.interest, .5f);
  EXPECT_FLOAT_EQ(split.escrow, 20);
  EXPECT_FLOAT_EQ(split.principal, 79.5f);
  EXPECT_FLOAT_EQ(split.balanceAfter, 0);
}

TEST(BudgetSteps, StatusTotalsCountTheItemsInUse) {
  core::BudgetData data = weeklyBudget();
  itemOf(data, kMisc + 1).reserveHeld = 500;  // a slot past itemCount holds nothing that counts
  EXPECT_FLOAT_EQ(budget::totalEnvelopesOf(data), 1130);
  // 1000 in checking less 1130 in envelopes: free money may be below 0. Spending that an envelope
  // covers lowers both sides by the same 45.55, so it stays at -130.
  EXPECT_FLOAT_EQ(budget::freeInCheckingOf(data), -130);
  budget::applyBudgetStep(data, stepOn(StepKind::Spending, kGroc, 45.55f));
  EXPECT_FLOAT_EQ(budget::totalEnvelopesOf(data), 1084.45f);
  EXPECT_FLOAT_EQ(budget::freeInCheckingOf(data), -130);
  // A count below 0 is taken as 0, so nothing is added up.
  data.itemCount = -3;
  EXPECT_FLOAT_EQ(budget::totalEnvelopesOf(data), 0);
}

// One session against one bill. `cycle` and `frequency` use different letters: S as a cycle is
// twice monthly, as a frequency semiannual, while T is the twice monthly frequency.
struct DueCase {
  const char* name;
  const char* cycle;
  const char* frequency;
  int dueWeek;   // the dueWeekFlag set, 0 = none
  int dueMonth;  // the dueMonthFlag set, 0 = none
  int weekOfMonth, paydayNumber, sessionMonth;
  bool due;
};

// The bill sits in slot 1 of a new data set. On a weekly or biweekly cycle the week flag is
// matched with weekOfMonth, on a twice monthly one with paydayNumber; bills that fall in certain
// months go by sessionMonth alone.
bool dueNowIn(const DueCase& c) {
  core::BudgetData data = core::freshDataSet(c.cycle);
  data.itemCount = 2;
  setItem(data, 1, "BILL", c.frequency, 100, 25, 0, 0);
  if (c.dueWeek > 0) itemOf(data, 1).dueWeekFlag[static_cast<size_t>(c.dueWeek)] = 1;
  if (c.dueMonth > 0) itemOf(data, 1).dueMonthFlag[static_cast<size_t>(c.dueMonth)] = 1;
  core::SessionState session;
  session.weekOfMonth = static_cast<std::int16_t>(c.weekOfMonth);
  session.paydayNumber = static_cast<std::int16_t>(c.paydayNumber);
  session.sessionMonth = static_cast<std::int16_t>(c.sessionMonth);
  return budget::isDueNow(data, session, 1);
}

TEST(BudgetSteps, DueNowOnEveryCycle) {
  // A biweekly session in week 1 covers weeks 1 and 2, so a bill of week 2 is due and one of week
  // 3 is not. Week 9 and months 0 and 13 lie outside the flags and must give false. The own-period
  // and indefinite cases set flags that match the session, to show that those flags do not count
  // for such items.
  const DueCase cases[] = {
      {"weekly, its week", "W", "M", 2, 0, 2, 0, 1, true},
      {"weekly, the week before", "W", "M", 2, 0, 1, 0, 1, false},
      {"weekly, the week after", "W", "M", 2, 0, 3, 0, 1, false},
      {"weekly, week 5 has no monthly bill", "W", "M", 5, 0, 5, 0, 1, false},
      {"weekly, a week past the table", "W", "M", 2, 0, 9, 0, 1, false},
      {"weekly, no week asked yet", "W", "M", 2, 0, 0, 0, 1, false},
      {"biweekly, its week", "B", "M", 2, 0, 2, 0, 1, true},
      {"biweekly, the week after the session's", "B", "M", 2, 0, 1, 0, 1, true},
      {"biweekly, two weeks on", "B", "M", 3, 0, 1, 0, 1, false},
      {"biweekly, a week already past", "B", "M", 2, 0, 3, 0, 1, false},
      {"biweekly, week 4 of the session's two", "B", "M", 4, 0, 3, 0, 1, true},
      {"biweekly, week 5", "B", "M", 4, 0, 5, 0, 1, false},
      {"twice monthly, its half", "S", "M", 2, 0, 0, 2, 1, true},
      {"twice monthly, the other half", "S", "M", 2, 0, 0, 1, 1, false},
      {"twice monthly, payday 3", "S", "M", 2, 0, 0, 3, 1, false},
      {"monthly budget, every session", "M", "M", 0, 0, 0, 0, 7, true},
      {"quarterly, its month", "W", "Q", 0, 3, 1, 0, 3, true},
      {"quarterly, another month", "W", "Q", 0, 3, 1, 0, 4, false},
      {"semiannual, its month", "M", "S", 0, 6, 0, 0, 6, true},
      {"annual, its month", "S", "A", 0, 12, 0, 1, 12, true},
      {"annual, month 13", "S", "A", 0, 12, 0, 1, 13, false},
      {"annual, month 0", "S", "A", 0, 12, 0, 1, 0, false},
      {"the budget's own period", "W", "W", 2, 3, 2, 0, 3, false},
      {"twice monthly's own period", "S", "T", 1, 3, 0, 1, 3, false},
      {"indefinite", "B", "I", 2, 3, 2, 0, 3, false},
  };
  for (const DueCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dueNowIn(c), c.due);
  }
}

// In a monthly budget GAS, GROC and MISC are monthly like the bills, yet they
// are spent from as the month goes: never due, and paying from them is
// spending, which leaves their arrears alone.
TEST(BudgetSteps, SpendingEnvelopesOfAMonthlyBudgetAreNeverBills) {
  core::BudgetData data = core::freshDataSet("M");
  data.itemCount = 4;
  setItem(data, 1, "RENT", "M", 800, 800, 800, 0);
  setItem(data, 2, "GAS", "M", 120, 120, 120, -10);
  setItem(data, 3, "GROC", "M", 400, 400, 400, -20);
  setItem(data, 4, "MISC", "M", 50, 50, 50, -30);
  core::SessionState session;
  session.sessionMonth = 7;
  EXPECT_TRUE(budget::isDueNow(data, session, 1));
  for (int envelope = 2; envelope <= 4; ++envelope) {
    SCOPED_TRACE(itemOf(data, envelope).itemCode);
    EXPECT_FALSE(budget::isDueNow(data, session, envelope));
    // Each envelope starts behind by a different amount, so arrears that were reset or swapped
    // would show. GAS goes from 120 held to 85 and its target from 130 to 95, still 10 behind.
    const float arrears = itemOf(data, envelope).arrears;
    BudgetStep paid;
    paid.kind = StepKind::Payment;
    paid.item = envelope;
    paid.amount = 35;
    (void)budget::applyBudgetStep(data, paid);
    EXPECT_FLOAT_EQ(itemOf(data, envelope).arrears, arrears);
  }
  BudgetStep rent;
  rent.kind = StepKind::Payment;
  rent.item = 1;
  rent.amount = 700;
  rent.bill = 800;
  (void)budget::applyBudgetStep(data, rent);
  EXPECT_FLOAT_EQ(itemOf(data, 1).arrears, 100);  // a smaller bill settled: ahead by the rest
}

TEST(BudgetSteps, DueNowOnlyForItemsInUse) {
  core::BudgetData data = weeklyBudget();
  core::SessionState session;
  session.weekOfMonth = 2;
  session.sessionMonth = 3;
  EXPECT_TRUE(budget::isDueNow(data, session, kRent));
  EXPECT_TRUE(budget::isDueNow(data, session, kIns));
  // Covers both ends: 0 and below, the first vacant slot, and numbers past the last slot, which
  // must be turned down before the item is looked up.
  for (const int outside : {0, -1, kMisc + 1, 39, 40})
    EXPECT_FALSE(budget::isDueNow(data, session, outside)) << outside;
  data.itemCount = 500;  // a count no file should hold is held to the 38 slots
  EXPECT_FALSE(budget::isDueNow(data, session, 39));
}

}  // namespace
