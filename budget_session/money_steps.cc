#include "budget_session/money_steps.h"

#include <algorithm>
#include <cmath>

#include "core/budget_figures.h"
#include "core/rounding.h"

// The arithmetic of the money steps. Every stored result is worked out in
// double and rounded to the cent, as the income figures are.
namespace budget {

namespace {

bool isBillFrequency(std::string_view frequency) {
  return frequency == "M" || frequency == "Q" || frequency == "S" || frequency == "A";
}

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
  if (cycle == "B")
    return isDueWeek(item, data.shape, session.weekOfMonth) ||
           isDueWeek(item, data.shape, session.weekOfMonth + 1);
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
  if (!std::isfinite(step.amount)) return false;
  if (step.kind != StepKind::Deposit) return true;
  return std::all_of(step.setAside.begin(), step.setAside.end(),
                     [](float x) { return std::isfinite(x); });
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
  for (float& x : step.setAside) x = roundToCent(x);
  return step;
}

// D less the set-asides of the items in use, of a step already to the cent.
float freeRestOfRounded(const core::BudgetData& data, const BudgetStep& step) {
  double freeCents = core::wholeCentsOf(step.amount);
  for (int i = 1; i <= core::listedItemCount(data); ++i)
    freeCents -= core::wholeCentsOf(step.setAside[static_cast<size_t>(i)]);
  return static_cast<float>(freeCents / 100);
}

float applyDeposit(core::BudgetData& data, const BudgetStep& step) {
  const float freeRest = freeRestOfRounded(data, step);
  addToChecking(data, step.amount);
  for (int i = 1; i <= core::listedItemCount(data); ++i) {
    core::BudgetItem& item = data.items[static_cast<size_t>(i)];
    const double x = step.setAside[static_cast<size_t>(i)];
    // An item given nothing and owed nothing is left exactly as it was.
    if (x == 0 && item.budgetFigure == 0) continue;
    item.reserveHeld = core::sumToCent({item.reserveHeld, x});
    item.arrears = core::sumToCent({item.arrears, x, -static_cast<double>(item.budgetFigure)});
  }
  return freeRest;
}

void applyPayment(core::BudgetData& data, const BudgetStep& step) {
  core::BudgetItem& item = data.items[static_cast<size_t>(step.item)];
  const double paid = step.amount;
  if (isTimePaymentItem(data, step.item))
    item.balance = splitTimePayment(item, step.amount).balanceAfter;
  item.reserveHeld = core::sumToCent({item.reserveHeld, -paid});
  addToChecking(data, -paid);
  if (isBillFrequency(item.frequency) && !isSpendingEnvelopeCode(item.itemCode))
    item.arrears = core::sumToCent({item.arrears, item.payment, -paid});
}

void applySpending(core::BudgetData& data, const BudgetStep& step) {
  core::BudgetItem& item = data.items[static_cast<size_t>(step.item)];
  item.reserveHeld = core::sumToCent({item.reserveHeld, -static_cast<double>(step.amount)});
  addToChecking(data, -static_cast<double>(step.amount));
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

bool isSpendingEnvelopeCode(std::string_view itemCode) {
  return itemCode == "GAS" || itemCode == "GROC" || itemCode == "MISC";
}

bool isDueNow(const core::BudgetData& data, const core::SessionState& session, int item) {
  if (!isStepItem(data, item)) return false;
  const core::BudgetItem& entry = data.items[static_cast<size_t>(item)];
  if (isSpendingEnvelopeCode(entry.itemCode)) return false;
  if (entry.frequency == "M") return isMonthlyBillDue(data, session, entry);
  if (entry.frequency == "Q" || entry.frequency == "S" || entry.frequency == "A")
    return isDueMonth(entry, session.sessionMonth);
  return false;
}

bool isRecordableStep(const core::BudgetData& data, const BudgetStep& step) {
  if (!isFinite(step)) return false;
  return step.kind == StepKind::Deposit || isStepItem(data, step.item);
}

std::vector<int> itemsInUse(const core::BudgetData& data) {
  std::vector<int> items;
  for (int i = 1; i <= core::listedItemCount(data); ++i)
    if (!core::isVacantOrBlankItem(data.items[static_cast<size_t>(i)])) items.push_back(i);
  return items;
}

namespace {

// The income source the journal names for the deposit: the household's one
// source with income, when there is only one; otherwise the journal's PAY.
std::string depositSourceOf(const core::BudgetData& data) {
  std::string source;
  int sources = 0;
  for (int j = 1; j <= core::kIncomeSources; ++j) {
    const core::IncomeSource& income = data.incomes[static_cast<size_t>(j)];
    if (core::isEmptyRowCode(income.incomeCode) || income.incomeFigure == 0) continue;
    source = income.incomeCode;
    ++sources;
  }
  return sources == 1 ? source : "";
}

// The smallest free rest offered to MISC: what shows as a cent.
constexpr float kSmallestFreeRest = 0.005f;

}  // namespace

BudgetStep offeredDeposit(const core::BudgetData& data, float amount) {
  BudgetStep step;
  step.kind = StepKind::Deposit;
  step.amount = amount;
  step.source = depositSourceOf(data);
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
  }
  return 0;
}

}  // namespace budget
