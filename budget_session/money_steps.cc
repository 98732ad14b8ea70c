#include "budget_session/money_steps.h"

#include <algorithm>
#include <cmath>

#include "core/budget_figures.h"
#include "core/rounding.h"

// The arithmetic of the money steps. Every stored result is worked out in
// double and rounded to the cent, as the income figures are.
namespace budget {

namespace {

// Weeks of the month a monthly bill can fall in; a fifth session week has none.
constexpr int kLastDueWeek = 4;

bool isDueWeek(const core::BudgetItem& item, const core::CycleShape& shape, int week) {
  if (week < 1 || week > kLastDueWeek || week > shape.dueWeeks) return false;
  return item.dueWeekFlag[static_cast<size_t>(week)] == 1;
}

// A monthly bill in the session's week (W), its two weeks (B), its payday (S),
// or every session of a monthly budget.
bool isMonthlyBillDue(const core::BudgetData& data, const core::SessionState& session,
                      const core::BudgetItem& item) {
  const std::string& cycle = data.programType;
  if (cycle == "W") return isDueWeek(item, data.shape, session.weekOfMonth);
  // A session in week 5 covers it and the first week of the next month.
  if (cycle == "B")
    return isDueWeek(item, data.shape, session.weekOfMonth) ||
           isDueWeek(item, data.shape, session.weekOfMonth + 1) ||
           (session.weekOfMonth == 5 && isDueWeek(item, data.shape, 1));
  if (cycle == "S") {
    const int half = session.paydayNumber;
    return half >= 1 && half <= data.shape.dueWeeks && half <= 2 &&
           item.dueWeekFlag[static_cast<size_t>(half)] == 1;
  }
  return true;
}

bool isDueMonth(const core::BudgetItem& item, int month) {
  return month >= 1 && month <= 12 && item.dueMonthFlag[static_cast<size_t>(month)] == 1;
}

bool isFinite(const BudgetStep& step) {
  const auto finite = [](float x) { return std::isfinite(x); };
  if (!finite(step.amount) || !finite(step.bill)) return false;
  if (step.kind != StepKind::Deposit) return true;
  return std::all_of(step.setAside.begin(), step.setAside.end(), finite) &&
         std::all_of(step.fromSource.begin(), step.fromSource.end(), finite);
}

// A deposit from the income sources is their sum, to the cent; one without
// sources is booked to a single income account.
bool sourcesAddUp(const BudgetStep& step) {
  if (step.kind != StepKind::Deposit) return true;
  const auto cents = [](float x) { return core::roundDown(static_cast<double>(x) * 100 + 0.5); };
  double total = 0;
  bool any = false;
  for (int j = 1; j <= core::kIncomeSources; ++j) {
    total += cents(step.fromSource[static_cast<size_t>(j)]);
    any = any || step.fromSource[static_cast<size_t>(j)] != 0;
  }
  return !any || total == cents(step.amount);
}

void addToChecking(core::BudgetData& data, double change) {
  data.checkingBalance = core::sumToCent({data.checkingBalance, change});
  data.checkingChange = core::sumToCent({data.checkingChange, change});
}

// The step's amounts to the cent, as the journal records them: every stored
// result then moves by whole cents, and BUDGDATA and the journal agree.
BudgetStep centRounded(const BudgetStep& typed) {
  BudgetStep step = typed;
  step.amount = roundToCent(typed.amount);
  step.bill = roundToCent(typed.bill);
  for (float& x : step.setAside) x = roundToCent(x);
  for (float& x : step.fromSource) x = roundToCent(x);
  return step;
}

// D less the set-asides of the items in use, of a step already to the cent.
float freeRestOfRounded(const core::BudgetData& data, const BudgetStep& step) {
  double freeCents = core::wholeCentsOf(step.amount);
  for (int i = 1; i <= core::listedItemCount(data); ++i)
    freeCents -= core::wholeCentsOf(step.setAside[static_cast<size_t>(i)]);
  return static_cast<float>(freeCents / 100);
}

// Money out of an envelope: `paid` leaves it, `offTarget` comes off what it
// should hold (never below 0). What the envelope does not hold comes from
// free money at once: the envelope ends at 0 and its target grows by that
// shortfall, so the item shows behind by it.
// Worked out in whole cents, as every sum of a step is.
void takeOutOfEnvelope(core::BudgetItem& item, double paid, double offTarget) {
  const double held = core::wholeCentsOf(item.reserveHeld);
  const double target = held - core::wholeCentsOf(item.arrears);
  const double shortfall = std::max(0.0, core::wholeCentsOf(paid) - held);
  const double heldAfter = held - core::wholeCentsOf(paid) + shortfall;
  const double targetAfter = std::max(0.0, target - core::wholeCentsOf(offTarget)) + shortfall;
  item.reserveHeld = static_cast<float>(heldAfter / 100);
  item.arrears = static_cast<float>((heldAfter - targetAfter) / 100);
}

float applyDeposit(core::BudgetData& data, const BudgetStep& step) {
  const float freeRest = freeRestOfRounded(data, step);
  addToChecking(data, step.amount);
  for (int i = 1; i <= core::listedItemCount(data); ++i) {
    core::BudgetItem& item = data.items[static_cast<size_t>(i)];
    const double x = step.setAside[static_cast<size_t>(i)];
    // An item given nothing and owed nothing is left exactly as it was.
    if (x == 0 && item.budgetFigure == 0 && item.reserveHeld >= 0) continue;
    item.arrears = core::sumToCent({item.arrears, x, -static_cast<double>(item.budgetFigure)});
    // An envelope a damaged data set left below 0 is made up from free
    // money; its arrears stay, as after any shortfall.
    item.reserveHeld = std::max(0.0f, core::sumToCent({item.reserveHeld, x}));
  }
  return freeRest;
}

// How much of a payment comes off what the envelope should hold: the bill
// when it is settled, what was paid when the rest is still owed or when
// the payment pays off what was owed before; what was paid for an item that
// is spent from rather than billed.
double offTargetOf(const core::BudgetData& data, const BudgetStep& step) {
  if (!isBillItem(data, step.item)) return step.amount;
  if (step.billEnd == BillEnd::Settled) return step.bill;
  return step.amount;
}

void applyPayment(core::BudgetData& data, const BudgetStep& step) {
  core::BudgetItem& item = data.items[static_cast<size_t>(step.item)];
  const double paid = step.amount;
  if (isTimePaymentItem(data, step.item))
    item.balance = splitTimePayment(item, step.amount).balanceAfter;
  takeOutOfEnvelope(item, paid, offTargetOf(data, step));
  addToChecking(data, -paid);
}

void applySpending(core::BudgetData& data, const BudgetStep& step) {
  core::BudgetItem& item = data.items[static_cast<size_t>(step.item)];
  takeOutOfEnvelope(item, step.amount, step.amount);
  addToChecking(data, -static_cast<double>(step.amount));
}

// The frequency letter of an item paid once per budget period of the cycle.
std::string_view ownPeriodLetterOf(std::string_view programType) {
  if (programType == "W") return "W";
  if (programType == "B") return "B";
  if (programType == "S") return "T";
  return {};
}

}  // namespace

TimePaymentSplit splitTimePayment(const core::BudgetItem& item, float paid) {
  TimePaymentSplit split;
  const int perYear = paymentsPerYear(item.frequency);
  const double interest = perYear == 0 ? 0.0
                                       : static_cast<double>(item.balance) *
                                             static_cast<double>(item.interestRate) / perYear;
  split.interest = roundToCent(interest);
  split.escrow = item.escrow;
  split.principal = core::sumToCent(
      {paid, -static_cast<double>(item.escrow), -static_cast<double>(split.interest)});
  split.balanceAfter =
      std::max(0.0f, core::sumToCent({item.balance, -static_cast<double>(split.principal)}));
  return split;
}

bool isTimePaymentItem(const core::BudgetData& data, int item) {
  const int count = std::min<int>(data.timePaymentCount, core::listedItemCount(data));
  return item >= 1 && item <= count;
}

bool isStepItem(const core::BudgetData& data, int item) {
  return item >= 1 && item <= core::listedItemCount(data);
}

double targetOf(const core::BudgetItem& item) {
  return (core::wholeCentsOf(item.reserveHeld) - core::wholeCentsOf(item.arrears)) / 100;
}

float shortfallOf(float held, float paid) {
  return std::max(0.0f, core::sumToCent({paid, -static_cast<double>(held)}));
}

float billToPay(const core::BudgetItem& item, float stillOwed) {
  return core::sumToCent({item.payment, std::max(0.0f, stillOwed)});
}

float stillOwedAfter(const BudgetStep& payment) {
  if (payment.kind != StepKind::Payment || payment.billEnd != BillEnd::RestStillOwed) return 0;
  return shortfallOf(payment.amount, payment.bill);
}

bool isDueNow(const core::BudgetData& data, const core::SessionState& session, int item) {
  if (!isStepItem(data, item)) return false;
  const core::BudgetItem& entry = data.items[static_cast<size_t>(item)];
  if (isSpendingEnvelopeCode(entry.itemCode)) return false;
  // A loan paid every budget period is due at every session.
  const std::string_view own = ownPeriodLetterOf(data.programType);
  if (isTimePaymentItem(data, item) && !own.empty() && entry.frequency == own) return true;
  if (entry.frequency == "M") return isMonthlyBillDue(data, session, entry);
  if (entry.frequency == "Q" || entry.frequency == "S" || entry.frequency == "A")
    return isDueMonth(entry, session.sessionMonth);
  return false;
}

bool isRecordableStep(const core::BudgetData& data, const BudgetStep& step) {
  if (!isFinite(step) || !sourcesAddUp(step)) return false;
  // A difference of less than a cent moves nothing.
  if (step.kind == StepKind::BankDifference) return roundToCent(step.amount) != 0;
  return step.kind == StepKind::Deposit || isStepItem(data, step.item);
}

std::vector<int> itemsInUse(const core::BudgetData& data) {
  std::vector<int> items;
  for (int i = 1; i <= core::listedItemCount(data); ++i)
    if (!core::isVacantOrBlankItem(data.items[static_cast<size_t>(i)])) items.push_back(i);
  return items;
}

namespace {

// The smallest free rest offered to MISC: what shows as a cent.
constexpr float kSmallestFreeRest = 0.005f;

}  // namespace

BudgetStep offeredDeposit(const core::BudgetData& data, float amount) {
  BudgetStep step;
  step.kind = StepKind::Deposit;
  step.amount = amount;
  for (int item : itemsInUse(data))
    step.setAside[static_cast<size_t>(item)] = data.items[static_cast<size_t>(item)].budgetFigure;
  return step;
}

float freeRestOf(const core::BudgetData& data, const BudgetStep& deposit) {
  // Worked out without applying the step to a copy of the data set.
  if (deposit.kind != StepKind::Deposit || !isRecordableStep(data, deposit)) return 0;
  return freeRestOfRounded(data, centRounded(deposit));
}

int miscItemOf(const core::BudgetData& data) {
  for (int item : itemsInUse(data))
    if (data.items[static_cast<size_t>(item)].itemCode == "MISC") return item;
  return 0;
}

bool mayPutFreeRestIntoMisc(const core::BudgetData& data, const BudgetStep& deposit) {
  return miscItemOf(data) != 0 && freeRestOf(data, deposit) >= kSmallestFreeRest;
}

void putFreeRestIntoMisc(const core::BudgetData& data, BudgetStep& deposit) {
  if (!mayPutFreeRestIntoMisc(data, deposit)) return;
  const float free = freeRestOf(data, deposit);
  float& setAside = deposit.setAside[static_cast<size_t>(miscItemOf(data))];
  setAside = roundToCent(static_cast<double>(setAside) + free);
}

float totalEnvelopesOf(const core::BudgetData& data) {
  double cents = 0;
  for (int i = 1; i <= core::listedItemCount(data); ++i)
    cents += core::wholeCentsOf(data.items[static_cast<size_t>(i)].reserveHeld);
  return static_cast<float>(cents / 100);
}

float freeInCheckingOf(const core::BudgetData& data) {
  return core::sumToCent({data.checkingBalance, -static_cast<double>(totalEnvelopesOf(data))});
}

float applyBudgetStep(core::BudgetData& data, const BudgetStep& typed) {
  if (!isRecordableStep(data, typed)) return 0;
  const BudgetStep step = centRounded(typed);
  switch (step.kind) {
    case StepKind::Deposit:
      return applyDeposit(data, step);
    case StepKind::Payment:
      applyPayment(data, step);
      return 0;
    case StepKind::Spending:
      applySpending(data, step);
      return 0;
    case StepKind::BankDifference:
      addToChecking(data, step.amount);
      return 0;
  }
  return 0;
}

}  // namespace budget
