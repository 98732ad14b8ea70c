// The promises of the envelope model, held over thousands of random
// sequences of steps on random budgets of every cycle: deposits short and
// long with corrected set-asides and one or two income sources, bills paid
// in full, short and over (settled, still owed, paying off what was owed),
// spending within and past the envelope, and steps taken back. After every
// step:
//   - no envelope is below 0, so free money (checking less all envelopes)
//     is never more than checking;
//   - every item's arrears are what its envelope lacks of what it should
//     hold by the rule of README "The envelope model", worked out here on
//     its own, in cents: a deposit adds the share to the target; a payment
//     or a spending takes the bill (settled) or what was paid off it, never
//     below 0; a shortfall comes from free money and is added to it;
//   - the journal's balances are BUDGDATA's: each envelope, and free money;
// and taking every step back returns BUDGDATA, byte for byte, and the
// journal's balances to the start.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "budget_session/memory_session_test_support.h"
#include "core/cents.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "core/ledger_accounts.h"

namespace {

using budget::BillEnd;
using budget::BudgetStep;
using budget::StepKind;
using budget_fixture::MemorySession;

constexpr int kItems = 7;
enum Item { kLoan = 1, kRent, kIns, kWater, kLunch, kGroc, kMisc };

std::int64_t cents(float amount) {
  return static_cast<std::int64_t>(core::wholeCentsOf(amount));
}

float dollars(std::int64_t amountCents) {
  return static_cast<float>(static_cast<double>(amountCents) / 100);
}

// The model the test keeps on its own: every envelope, what it should hold,
// and checking, in cents.
struct Model {
  std::array<std::int64_t, kItems + 1> held{}, target{};
  std::int64_t checking = 0;
};

struct Case {
  std::mt19937 random;
  explicit Case(unsigned seed) : random(seed) {}

  std::int64_t between(std::int64_t low, std::int64_t high) {
    return std::uniform_int_distribution<std::int64_t>(low, high)(random);
  }
  bool chance(int percent) { return between(1, 100) <= percent; }
};

std::string ownPeriodLetter(const std::string& cycle) {
  return cycle == "S" ? "T" : cycle;
}

void setItem(core::BudgetItem& item, const char* code, const std::string& frequency,
             std::int64_t payment, std::int64_t figure) {
  item.itemCode = code;
  item.frequency = frequency;
  item.payment = dollars(payment);
  item.budgetFigure = dollars(figure);
}

// A budget of every kind of item: a loan, a monthly bill due in a week or
// half, a quarterly and an annual bill, an item of the budget's own period,
// groceries and MISC, with money in the envelopes and arrears as tallyset
// leaves them (behind by up to some shares).
core::BudgetData randomBudget(Case& c, const std::string& cycle, Model& model) {
  core::BudgetData data = core::freshDataSet(cycle);
  data.itemCount = kItems;
  data.timePaymentCount = 1;
  const bool monthly = cycle == "M";
  setItem(data.items[kLoan], "LOAN", c.chance(50) || monthly ? "M" : ownPeriodLetter(cycle),
          c.between(10000, 60000), c.between(2000, 30000));
  data.items[kLoan].interestRate = static_cast<float>(c.between(0, 200)) / 1000;
  data.items[kLoan].escrow = dollars(c.between(0, 3000));
  data.items[kLoan].balance = dollars(c.between(0, 2000000));
  setItem(data.items[kRent], "RENT", "M", c.between(20000, 120000), c.between(5000, 60000));
  setItem(data.items[kIns], "INS", "Q", c.between(10000, 60000), c.between(1000, 20000));
  setItem(data.items[kWater], "WATER", "A", c.between(5000, 30000), c.between(100, 3000));
  setItem(data.items[kLunch], "LUNCH", monthly ? "I" : ownPeriodLetter(cycle), c.between(500, 5000),
          c.between(500, 5000));
  setItem(data.items[kGroc], "GROC", monthly ? "M" : ownPeriodLetter(cycle), c.between(5000, 40000),
          c.between(5000, 40000));
  setItem(data.items[kMisc], "MISC", monthly ? "M" : ownPeriodLetter(cycle), c.between(0, 5000),
          c.between(0, 5000));
  const int parts = data.shape.dueWeeks;
  for (const int i : {kLoan, kRent})
    if (parts > 0)
      data.items[static_cast<size_t>(i)]
          .dueWeekFlag[static_cast<size_t>(c.between(1, std::min(parts, cycle == "S" ? 2 : 4)))] =
          1;
  data.items[kIns].dueMonthFlag[static_cast<size_t>(c.between(1, 3))] = 1;
  data.items[kWater].dueMonthFlag[static_cast<size_t>(c.between(1, 12))] = 1;
  data.incomes[1].incomeCode = "PAY";
  data.incomes[2].incomeCode = "SIDE";
  std::int64_t envelopes = 0;
  for (int i = 1; i <= kItems; ++i) {
    core::BudgetItem& item = data.items[static_cast<size_t>(i)];
    model.held[static_cast<size_t>(i)] = c.chance(30) ? 0 : c.between(0, 80000);
    model.target[static_cast<size_t>(i)] = c.between(0, 150000);
    item.reserveHeld = dollars(model.held[static_cast<size_t>(i)]);
    item.arrears =
        dollars(model.held[static_cast<size_t>(i)] - model.target[static_cast<size_t>(i)]);
    envelopes += model.held[static_cast<size_t>(i)];
  }
  model.checking = envelopes + c.between(-20000, 300000);
  data.checkingBalance = dollars(model.checking);
  data.checkingChange = dollars(c.between(-5000, 5000));
  data.setupDone = 1;
  return data;
}

// A deposit short or long, its set-aside the shares with some corrected,
// from one source or two.
BudgetStep randomDeposit(Case& c, const core::BudgetData& data) {
  BudgetStep step = budget::offeredDeposit(data, 0);
  std::int64_t shares = 0;
  for (int i = 1; i <= kItems; ++i) {
    float& setAside = step.setAside[static_cast<size_t>(i)];
    if (c.chance(25)) setAside = dollars(c.between(0, 2 * cents(setAside) + 5000));
    shares += cents(setAside);
  }
  const std::int64_t amount = std::max<std::int64_t>(0, shares + c.between(-40000, 60000));
  step.amount = dollars(amount);
  if (c.chance(50)) {
    const std::int64_t side = c.between(0, amount);
    step.fromSource[1] = dollars(amount - side);
    step.fromSource[2] = dollars(side);
  }
  if (amount == 0 && shares == 0) step.setAside[kMisc] = dollars(1);  // the screen records none
  return step;
}

// A bill paid in full, short or over, as the user says of it; an item spent
// from paid through Pay Bills like a spending.
BudgetStep randomPayment(Case& c, const core::BudgetData& data) {
  BudgetStep step;
  step.kind = StepKind::Payment;
  step.item = static_cast<int>(c.between(1, kItems));
  const core::BudgetItem& item = data.items[static_cast<size_t>(step.item)];
  const std::int64_t owed = c.chance(20) ? c.between(1, 20000) : 0;
  const std::int64_t bill = cents(item.payment) + owed;
  step.bill = dollars(bill);
  std::int64_t paid = bill;
  if (c.chance(40)) paid = c.between(1, bill + 1);
  if (c.chance(30)) paid = bill + c.between(1, 40000);
  step.amount = dollars(std::max<std::int64_t>(1, paid));
  if (paid < bill && c.chance(50)) step.billEnd = BillEnd::RestStillOwed;
  if (paid > bill && c.chance(50)) step.billEnd = BillEnd::PaysOffWhatWasOwed;
  return step;
}

BudgetStep randomSpending(Case& c, const core::BudgetData& data) {
  BudgetStep step;
  step.kind = StepKind::Spending;
  step.item = static_cast<int>(c.between(1, kItems));
  const std::int64_t held = cents(data.items[static_cast<size_t>(step.item)].reserveHeld);
  step.amount = dollars(c.between(1, std::max<std::int64_t>(held * 2, 1) + 3000));
  return step;
}

// The bank's fees or interest: free money alone moves.
BudgetStep randomBankDifference(Case& c) {
  BudgetStep step;
  step.kind = StepKind::BankDifference;
  const std::int64_t amount = c.between(1, 5000);
  step.amount = dollars(c.chance(50) ? -amount : amount);
  return step;
}

// The rule, on the model: what leaves the envelope, what comes off its
// target (never below 0), and the shortfall free money gives it.
void takeOut(Model& model, int i, std::int64_t paid, std::int64_t offTarget) {
  std::int64_t& held = model.held[static_cast<size_t>(i)];
  std::int64_t& target = model.target[static_cast<size_t>(i)];
  const std::int64_t shortfall = std::max<std::int64_t>(0, paid - held);
  held = held - paid + shortfall;
  target = std::max<std::int64_t>(0, target - offTarget) + shortfall;
  model.checking -= paid;
}

void applyToModel(Model& model, const core::BudgetData& data, const BudgetStep& step) {
  switch (step.kind) {
    case StepKind::Deposit:
      model.checking += cents(step.amount);
      for (int i = 1; i <= kItems; ++i) {
        model.held[static_cast<size_t>(i)] += cents(step.setAside[static_cast<size_t>(i)]);
        model.target[static_cast<size_t>(i)] +=
            cents(data.items[static_cast<size_t>(i)].budgetFigure);
      }
      return;
    case StepKind::Payment: {
      const bool billed = budget::isBillItem(data, step.item);
      const bool settled = step.billEnd == BillEnd::Settled;
      takeOut(model, step.item, cents(step.amount),
              billed && settled ? cents(step.bill) : cents(step.amount));
      return;
    }
    case StepKind::Spending:
      takeOut(model, step.item, cents(step.amount), cents(step.amount));
      return;
    case StepKind::BankDifference:
      model.checking += cents(step.amount);
      return;
  }
}

// The promises after a step, with what the case and the step were.
void expectPromisesKept(const MemorySession& s, const Model& model, const std::string& where) {
  const core::BudgetData& data = s.data;
  std::int64_t envelopes = 0;
  const core::ItemAccountNames names = core::itemAccountNames(data, budget::kEnvelopePrefix);
  const auto& journal = s.balances;
  const auto balance = [&journal](const std::string& account) {
    const auto found = journal.find(account);
    return found == journal.end() ? std::int64_t{0} : found->second;
  };
  for (int i = 1; i <= kItems; ++i) {
    const core::BudgetItem& item = data.items[static_cast<size_t>(i)];
    const auto n = static_cast<size_t>(i);
    ASSERT_GE(cents(item.reserveHeld), 0) << where << " item " << i;
    ASSERT_EQ(cents(item.reserveHeld), model.held[n]) << where << " item " << i;
    ASSERT_EQ(cents(item.arrears), model.held[n] - model.target[n])
        << where << " item " << i << ": arrears are not what the envelope lacks";
    ASSERT_EQ(balance(names[n]), model.held[n]) << where << " journal, item " << i;
    envelopes += model.held[n];
  }
  ASSERT_EQ(cents(data.checkingBalance), model.checking) << where;
  const std::int64_t free = cents(budget::freeInCheckingOf(data));
  ASSERT_EQ(free, model.checking - envelopes) << where;
  ASSERT_LE(free, model.checking) << where << ": free money more than checking";
  ASSERT_EQ(balance(std::string(budget::kFreeAccount)), free) << where << " journal, free money";
}

// Sequences of one cycle, seeded from `firstSeed` on.
void runSequences(const std::string& cycle, unsigned firstSeed) {
  constexpr unsigned kSequences = 600;
  int takenBack = 0, shortfalls = 0;
  for (unsigned seed = firstSeed; seed < firstSeed + kSequences; ++seed) {
    Case c(seed);
    Model model;
    MemorySession s;
    s.data = randomBudget(c, cycle, model);
    const core::BudgetData start = s.data;
    const Model startModel = model;
    std::vector<Model> before;  // the model before each standing step
    const int steps = static_cast<int>(c.between(5, 30));
    for (int n = 0; n < steps; ++n) {
      const std::string where = "seed " + std::to_string(seed) + " step " + std::to_string(n);
      const std::int64_t pick = c.between(1, 100);
      if (pick <= 12 && !before.empty()) {
        ASSERT_TRUE(s.takeBack()) << where;
        model = before.back();
        before.pop_back();
        ++takenBack;
      } else {
        const BudgetStep step = pick <= 45   ? randomDeposit(c, s.data)
                                : pick <= 73 ? randomPayment(c, s.data)
                                : pick <= 95 ? randomSpending(c, s.data)
                                             : randomBankDifference(c);
        if ((step.kind == StepKind::Payment || step.kind == StepKind::Spending) &&
            cents(s.data.items[static_cast<size_t>(step.item)].reserveHeld) < cents(step.amount))
          ++shortfalls;
        before.push_back(model);
        applyToModel(model, s.data, step);
        s.record(step);
      }
      expectPromisesKept(s, model, where);
      if (testing::Test::HasFatalFailure()) return;
    }
    while (!before.empty()) {
      ASSERT_TRUE(s.takeBack()) << "seed " << seed << ": a step could not be taken back";
      before.pop_back();
    }
    EXPECT_FALSE(s.takeBack()) << "seed " << seed << ": more to take back than was recorded";
    ASSERT_EQ(core::formatBudgetData(s.data), core::formatBudgetData(start))
        << "seed " << seed << ": BUDGDATA is not back at the start";
    expectPromisesKept(s, startModel, "seed " + std::to_string(seed) + " all taken back");
  }
  // The sequences did meet what they are for.
  EXPECT_GT(takenBack, 300);
  EXPECT_GT(shortfalls, 300);
}

// One test per cycle, so that they run side by side.
TEST(EnvelopeModel, WeeklySessionsKeepEveryPromiseAndTakeBackToTheStart) {
  runSequences("W", 1);
}
TEST(EnvelopeModel, BiweeklySessionsKeepEveryPromiseAndTakeBackToTheStart) {
  runSequences("B", 10001);
}
TEST(EnvelopeModel, TwiceMonthlySessionsKeepEveryPromiseAndTakeBackToTheStart) {
  runSequences("S", 20001);
}
TEST(EnvelopeModel, MonthlySessionsKeepEveryPromiseAndTakeBackToTheStart) {
  runSequences("M", 30001);
}

}  // namespace
