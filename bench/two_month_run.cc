// Two months of a household's weekly budget sessions, recorded as `budget`
// records them (each session started with the journal reconciled, each step
// through the redo record into BUDGDATA and BUDGLOG.journal), for the
// README's budget report (docs/budget_report.sh):
//   two_month_run DIR
// writes DIR/BUDGDATA and DIR/BUDGLOG.journal: eight Tuesday paydays from
// 2027-01-05, the pay shared out, RENT and the car loan paid in their week,
// groceries, gas and MISC spent as a household spends them.
#include <cstdio>
#include <filesystem>
#include <string>

#include "budget_session/journal_reconcile.h"
#include "budget_session/money_steps.h"
#include "budget_session/session_run.h"
#include "budget_session/step_recording.h"
#include "console/console.h"
#include "console/scripted_backend.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "core/program_stop.h"

namespace {

using budget::BudgetStep;
using budget::StepKind;

enum Item { kCar = 1, kRent, kGroc, kGas, kMisc };

void setItem(core::BudgetData& data, int i, const char* code, const char* frequency, float payment,
             float figure) {
  core::BudgetItem& item = data.items[static_cast<size_t>(i)];
  item.itemCode = code;
  item.frequency = frequency;
  item.payment = payment;
  item.budgetFigure = figure;
}

// A weekly budget: the car loan first (tallyset keeps the time-payment
// items first), then the rent and the three spending envelopes; one income
// source.
core::BudgetData household() {
  core::BudgetData data = core::freshDataSet("W");
  data.setupDone = 1;
  data.backupMode = 3;  // no copy: nothing to prompt for
  data.itemCount = 5;
  data.timePaymentCount = 1;
  setItem(data, kCar, "CAR 1", "M", 300, 69.24f);
  setItem(data, kRent, "RENT", "M", 800, 184.62f);
  setItem(data, kGroc, "GROC", "W", 120, 120);
  setItem(data, kGas, "GAS", "W", 40, 40);
  setItem(data, kMisc, "MISC", "W", 20, 20);
  core::BudgetItem& car = data.items[kCar];
  car.interestRate = .06f;
  car.balance = 8000;
  car.escrow = 20;
  car.dueWeekFlag[2] = 1;
  car.reserveHeld = 300;
  data.items[kRent].dueWeekFlag[1] = 1;
  data.items[kRent].reserveHeld = 800;  // January's rent put by
  data.incomes[1] = {"PAY", 0, 0, 650};
  data.checkingBalance = 1200;
  return data;
}

BudgetStep deposit(const core::BudgetData& data) {
  BudgetStep step;
  step.source = "PAY";
  step.amount = 650;
  for (int i = 1; i <= data.itemCount; ++i)
    step.setAside[static_cast<size_t>(i)] = data.items[static_cast<size_t>(i)].budgetFigure;
  // The free rest goes into MISC, as the deposit screen offers.
  float shared = 0;
  for (int i = 1; i <= data.itemCount; ++i) shared += step.setAside[static_cast<size_t>(i)];
  step.setAside[kMisc] += budget::roundToCent(650.0 - shared);
  return step;
}

BudgetStep outOf(StepKind kind, int item, float amount) {
  BudgetStep step;
  step.kind = kind;
  step.item = item;
  step.amount = amount;
  step.bill = amount;  // a bill is paid in full
  return step;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: two_month_run DIR\n");
    return 2;
  }
  try {
    const std::filesystem::path dir = argv[1];
    console::ScriptedBackend keys;
    console::Console con{{}, &keys};
    core::Suite suite(con, budget::kBudgetProfile);
    suite.dataDir = dir;
    suite.data = household();
    core::stopOnError(core::writeDataFile(dir, suite.data));
    // Tuesdays: 2027-01-05 to 2027-02-23.
    const char* dates[] = {"01-05-27", "01-12-27", "01-19-27", "01-26-27",
                           "02-02-27", "02-09-27", "02-16-27", "02-23-27"};
    const float groceries[] = {112.40f, 131.85f, 118.02f, 96.75f,
                               124.60f, 109.99f, 127.31f, 121.08f};
    const float gas[] = {38.50f, 0, 44.10f, 41.25f, 0, 39.90f, 52.00f, 36.80f};
    const float misc[] = {12.00f, 35.49f, 8.25f, 0, 22.10f, 15.00f, 0, 31.75f};
    for (int week = 0; week < 8; ++week) {
      suite.session.sessionDate = dates[week];
      core::stopOnError(core::readBudgetData(dir, suite.data));
      static_cast<void>(budget::reconcileJournal(suite));
      budget::recordBudgetStep(suite, deposit(suite.data));
      if (week % 4 == 0) budget::recordBudgetStep(suite, outOf(StepKind::Payment, kRent, 800));
      if (week % 4 == 1) budget::recordBudgetStep(suite, outOf(StepKind::Payment, kCar, 300));
      budget::recordBudgetStep(suite, outOf(StepKind::Spending, kGroc, groceries[week]));
      if (gas[week] > 0)
        budget::recordBudgetStep(suite, outOf(StepKind::Spending, kGas, gas[week]));
      if (misc[week] > 0)
        budget::recordBudgetStep(suite, outOf(StepKind::Spending, kMisc, misc[week]));
    }
    return 0;
  } catch (const core::ProgramStop& stop) {
    std::fprintf(stderr, "two_month_run: %s\n", stop.message.c_str());
    return 1;
  }
}
