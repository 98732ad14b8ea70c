// Large amounts: a step moves BUDGDATA and the journal by the same cents,
// and balances that grow past what BUDGDATA's seven digits keep to the cent
// (99,999.99) are never booked as changes made outside.
#include "budget_session/journal_cents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "budget_session/journal_reconcile.h"
#include "budget_session/session_journal.h"
#include "budget_session/session_run.h"
#include "budget_session/step_recording.h"
#include "budget_session/step_test_fixture.h"
#include "core/amount_format.h"
#include "core/data_file.h"
#include "tests/support/test_support.h"

namespace {

using namespace budget_fixture;
using testing_support::readFile;

// Balances kept where a single-precision amount still holds its cent.
constexpr int kLargestBalanceCents = 13'000'000;
constexpr int kLargestTypedCents = 9'999'999;

float centsAmount(int cents) {
  return static_cast<float>(cents / 100.0);
}

int centsHeld(float amount) {
  return static_cast<int>(core::centsOf(amount));
}

// A deposit of up to the largest typed amount, shared out at random over
// the envelopes, or a payment or a spending of up to what the envelope
// holds (sometimes more: an envelope may go below zero).
BudgetStep randomStep(const core::BudgetData& data, std::mt19937& random) {
  const auto upTo = [&](int most) {
    return most <= 0 ? 0 : std::uniform_int_distribution<int>(0, most)(random);
  };
  const int kind = upTo(3);
  if (kind <= 1) {
    BudgetStep deposit = payday();
    deposit.setAside = {};
    int left =
        upTo(std::min(kLargestTypedCents, kLargestBalanceCents - centsHeld(data.checkingBalance)));
    deposit.amount = centsAmount(left);
    for (int item = kCar; item <= kMisc && left > 0; ++item) {
      const int room =
          kLargestBalanceCents - centsHeld(data.items[static_cast<size_t>(item)].reserveHeld);
      const int given = upTo(std::min(left, room));
      deposit.setAside[static_cast<size_t>(item)] = centsAmount(given);
      left -= given;
    }
    return deposit;
  }
  const int item = kCar + upTo(kMisc - kCar);
  const int held = centsHeld(data.items[static_cast<size_t>(item)].reserveHeld);
  const int amount = upTo(std::min(kLargestTypedCents, held + 5000));
  return stepOn(kind == 2 ? StepKind::Payment : StepKind::Spending, item, centsAmount(amount));
}

// The property: after every step the journal and BUDGDATA agree (each
// envelope and checking as a whole), once stored where BUDGDATA cannot hold
// the cent; after every restart, on BUDGDATA as read again, the
// reconciliation finds nothing to book.
TEST(LargeAmounts, RandomStepsOnLargeBalancesLeaveNothingForTheReconciliation) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    testing_support::ScriptedSuite s{budget::kBudgetProfile};
    s.suite.data = weeklyBudget();
    s.suite.data.checkingBalance = 90000;
    s.suite.data.items[kRent].reserveHeld = 60000;
    s.suite.session.sessionDate = "12-24-26";
    ASSERT_TRUE(core::writeDataFile(s.suite.dataDir, s.suite.data));
    std::mt19937 random(seed);
    for (int n = 0; n < 60; ++n) {
      budget::recordBudgetStep(s.suite, randomStep(s.suite.data, random));
      const std::string journal = readFile(s.dir / "BUDGLOG.journal");
      core::BudgetData saved;
      ASSERT_TRUE(core::readBudgetData(s.suite.dataDir, saved));
      const core::JournalReading reading = core::readJournalText(journal);
      ASSERT_FALSE(reading.problem) << core::problemText(reading.problem);
      EXPECT_TRUE(budget::journalAgreesWith(saved, journal))
          << n << ": " << budget::journalAgreesWith(saved, journal).message;
      EXPECT_TRUE(core::sameOnceStored(reading.checkingCents(), saved.checkingBalance))
          << n << ": checking " << reading.checkingCents() << " against " << saved.checkingBalance;
      if (n % 5 != 4) continue;
      // A restart: the session reads BUDGDATA's rounded balances again.
      s.suite.data = saved;
      EXPECT_TRUE(budget::adjustmentPostingsFor(saved, reading).empty()) << n << "\n" << journal;
      budget::takeCentsFromJournal(s.suite.data, journal);
    }
  }
}

// The balances the earlier runs left apart: the journal's cents and
// BUDGDATA's seven digits agree once stored, and only a real difference is
// booked.
TEST(LargeAmounts, RoundingOfBudgdataIsNoOutsideChange) {
  const struct {
    std::int64_t journalCents;
    float held;
    bool booked;
  } cases[] = {
      {97658519, 976585.2f, false},  // the key storm's MISC
      {12338678, 123386.8f, false},   {12338678, 123386.7f, true}, {9999999, 99999.99f, false},
      {9999998, 99999.99f, true},  // below the limit every cent counts
      {-12338678, -123386.8f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.journalCents);
    core::BudgetData data = weeklyBudget();
    data.items[kMisc].reserveHeld = c.held;
    data.checkingBalance = 1000 + c.held;
    core::JournalReading reading;
    for (const auto& [account, cents] : std::initializer_list<std::pair<const char*, std::int64_t>>{
             {"assets:checking:envelope:CAR 1", 15000},
             {"assets:checking:envelope:RENT", 80000},
             {"assets:checking:envelope:MISC", c.journalCents},
             {"assets:checking:free", 5000},
             {"liabilities:loan:CAR 1", -1000000}})  // what the car loan owes
      reading.accounts[account].cents = cents;
    EXPECT_EQ(budget::adjustmentPostingsFor(data, reading).empty(), !c.booked);
    // The session then works on the journal's cents.
    budget::takeCentsFromJournal(data, "2026-12-24 (00) x\n    assets:checking:envelope:MISC  " +
                                           budget::journalDollarsOf(c.journalCents) +
                                           "\n    equity:opening  " +
                                           budget::journalDollarsOf(-c.journalCents) + "\n");
    if (!c.booked) {
      EXPECT_EQ(core::centsOf(data.items[kMisc].reserveHeld), c.journalCents);
    }
  }
}

}  // namespace
