// Records budget steps over and over, for the kill harness
// (bench/step_crash_safety.sh), without a terminal:
//   step_loop DIR --init    a weekly data set in DIR/BUDGDATA, no journal yet
//   step_loop DIR           starts as the budget program does (an interrupted
//                           step finished first), then records deposits,
//                           payments and spending, now and then taking the
//                           last step back, until it is killed
//   step_loop DIR --check   finishes an interrupted step as the next start
//                           would, then checks that BUDGDATA reads and that
//                           the journal agrees with it: every envelope, every
//                           loan, and checking as a whole. Prints what the recovery did
//                           first: none, dropped, finished or saved.
//   step_loop DIR --envelopes   each item's envelope account and the cents
//                           of its reserveHeld in BUDGDATA, one a line, and
//                           each loan and what its item owes (below 0)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "core/journal_reader.h"
#include "budget_session/session_journal.h"
#include "budget_session/session_run.h"
#include "budget_session/step_recording.h"
#include "budget_session/step_redo.h"
#include "budget_session/take_back_screen.h"
#include "budget_session/step_test_fixture.h"
#include "console/console.h"
#include "console/scripted_backend.h"
#include "core/atomic_file.h"
#include "core/budget_figures.h"
#include "core/data_file.h"
#include "core/ledger_accounts.h"
#include "core/program_stop.h"
#include "core/suite.h"

namespace {

using namespace budget_fixture;

// Amounts in whole cents that differ from step to step, so that a step lost
// or written twice shows in the sums. Each one pulls its envelope (or free
// money) back towards 0: the balances stay in a household's range, where
// the data file holds every cent (below $100,000, seven digits).
float centsAround(std::mt19937& random, double centre, int spread) {
  const double cents =
      std::round(centre * 100) + std::uniform_int_distribution<int>(-spread, spread)(random);
  return static_cast<float>(std::max(0.0, cents) / 100);
}

float heldIn(const core::BudgetData& data, int item) {
  return data.items[static_cast<size_t>(item)].reserveHeld;
}

double freeMoneyOf(const core::BudgetData& data) {
  double envelopes = 0;
  for (int i = 1; i <= data.itemCount && i <= core::kItemSlots; ++i) envelopes += heldIn(data, i);
  return static_cast<double>(data.checkingBalance) - envelopes;
}

// A bill paid against its payment, a different amount said to settle it or
// not at random.
BudgetStep billPaid(const core::BudgetData& data, int item, float amount, std::mt19937& random) {
  BudgetStep step = stepOn(StepKind::Payment, item, amount);
  step.bill = data.items[static_cast<size_t>(item)].payment;
  if (random() % 2 == 0)
    step.billEnd = amount < step.bill ? budget::BillEnd::RestStillOwed
                                      : budget::BillEnd::PaysOffWhatWasOwed;
  return step;
}

BudgetStep nextStep(const core::BudgetData& data, std::mt19937& random, int n) {
  switch (n % 4) {
    case 0: {
      BudgetStep deposit = payday();
      deposit.setAside[kMisc] = centsAround(random, 100, 10000);
      // The car loan's envelope takes what its payment must be to hold the
      // loan near 10,000 (interest and escrow, and a pull back): the loan
      // stays in a household's range too, and its payments pay it down and
      // up again.
      const core::BudgetItem& car = itemOf(const_cast<core::BudgetData&>(data), kCar);
      const double interest = static_cast<double>(car.balance) * car.interestRate / 12;
      deposit.setAside[kCar] = centsAround(
          random, interest + car.escrow + (static_cast<double>(car.balance) - 10000) / 4, 2000);
      double shared = 0;
      for (const float x : deposit.setAside) shared += static_cast<double>(x);
      deposit.amount = centsAround(random, shared - freeMoneyOf(data) / 2, 5000);
      return deposit;
    }
    case 1:
      return billPaid(data, kRent, centsAround(random, heldIn(data, kRent), 10000), random);
    case 2:
      return billPaid(data, kCar, centsAround(random, heldIn(data, kCar), 5000), random);
    default: {
      const int item = n % 8 == 3 ? kGroc : kMisc;
      return stepOn(StepKind::Spending, item, centsAround(random, heldIn(data, item), 3000));
    }
  }
}

int recordForever(const std::filesystem::path& dir) {
  console::ScriptedBackend keys;
  console::Console con{{}, &keys};
  core::Suite suite(con, budget::kBudgetProfile);
  suite.dataDir = dir;
  suite.session.sessionDate = "12-24-26";
  budget::recoverInterruptedStep(dir);
  core::stopOnError(core::readBudgetData(dir, suite.data));
  std::mt19937 random(std::random_device{}());
  // Now and then the most recent step is taken back, as the session menu
  // does it: a reversing transaction and BUDGDATA as before the step.
  for (int n = static_cast<int>(random() % 4);; ++n) {
    if (random() % 6 == 0) {
      static_cast<void>(budget::takeBackLatestStep(suite));
      continue;
    }
    budget::recordBudgetStep(suite, nextStep(suite.data, random, n));
  }
}

const char* outcomeName(budget::Recovery outcome) {
  switch (outcome) {
    case budget::Recovery::NoRecord:
      return "none";
    case budget::Recovery::Dropped:
      return "dropped";
    case budget::Recovery::Finished:
      return "finished";
    case budget::Recovery::AlreadySaved:
      return "saved";
    case budget::Recovery::SavedElsewhere:
      return "elsewhere";
    case budget::Recovery::Applied:
      return "applied";
    case budget::Recovery::SetAside:
      return "aside";
    case budget::Recovery::Waiting:
      return "waiting";
  }
  return "none";
}

int checkAgreement(const std::filesystem::path& dir) {
  std::puts(outcomeName(budget::recoverInterruptedStep(dir)));
  core::BudgetData data;
  core::stopOnError(core::readBudgetData(dir, data));
  core::JournalReading reading;
  std::uint64_t length = 0;
  core::stopOnError(core::readJournalFile(dir, reading, length));
  if (reading.problem) core::stopProgram(core::problemText(reading.problem));
  const core::ItemAccountNames envelopes = core::itemAccountNames(data, budget::kEnvelopePrefix);
  const core::ItemAccountNames loans = core::itemAccountNames(data, budget::kLoanPrefix);
  for (int i = 1; i <= core::listedItemCount(data); ++i) {
    const auto slot = static_cast<size_t>(i);
    if (reading.centsOf(envelopes[slot]) != budget::journalCentsOf(itemOf(data, i).reserveHeld))
      core::stopProgram(envelopes[slot] + ": the journal and BUDGDATA differ");
    if (-reading.centsOf(loans[slot]) != budget::journalOwedCentsOf(data, i))
      core::stopProgram(loans[slot] + ": the journal and BUDGDATA's balance differ");
  }
  if (reading.checkingCents() != budget::journalCentsOf(data.checkingBalance)) {
    std::fprintf(stderr, "checking: the journal holds %lld cents, BUDGDATA %lld\n",
                 static_cast<long long>(reading.checkingCents()),
                 static_cast<long long>(budget::journalCentsOf(data.checkingBalance)));
    return 1;
  }
  if (std::filesystem::exists(dir / budget::kRedoFileName))
    core::stopProgram("the record is still there");
  return 0;
}

// Each item's envelope account and the cents of its reserveHeld, and each
// time-payment item's loan and the cents it owes (as a loan's balance, below 0).
int printEnvelopes(const std::filesystem::path& dir) {
  core::BudgetData data;
  core::stopOnError(core::readBudgetData(dir, data));
  const core::ItemAccountNames names = core::itemAccountNames(data, budget::kEnvelopePrefix);
  const core::ItemAccountNames loans = core::itemAccountNames(data, budget::kLoanPrefix);
  for (int i = 1; i <= data.itemCount && i <= core::kItemSlots; ++i) {
    std::printf("%s %lld\n", names[static_cast<size_t>(i)].c_str(),
                static_cast<long long>(budget::journalCentsOf(itemOf(data, i).reserveHeld)));
    if (budget::isTimePaymentItem(data, i))
      std::printf("%s %lld\n", loans[static_cast<size_t>(i)].c_str(),
                  static_cast<long long>(-budget::journalOwedCentsOf(data, i)));
  }
  return 0;
}

int run(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: step_loop DIR [--init | --check]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  if (argc > 2 && std::strcmp(argv[2], "--init") == 0) {
    core::BudgetData data = weeklyBudget();
    data.backupMode = 4;                   // BUDGDATA.BAK beside it: a copy without a prompt
    data.incomes[1] = {"JOB", 0, 0, 500};  // the deposits' source, declared with the journal
    core::stopOnError(core::writeDataFile(dir, data));
    return 0;
  }
  if (argc > 2 && std::strcmp(argv[2], "--check") == 0) return checkAgreement(dir);
  if (argc > 2 && std::strcmp(argv[2], "--envelopes") == 0) return printEnvelopes(dir);
  return recordForever(dir);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const core::ProgramStop& stop) {
    std::fprintf(stderr, "step_loop: %s\n", stop.message.c_str());
    return 1;
  }
}
