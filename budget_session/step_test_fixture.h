#pragma once
// A small weekly budget and its steps, for the tests of the journal and of
// the recording.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "budget_session/money_steps.h"
#include "budget_session/session_journal.h"
#include "core/fresh_data_set.h"

namespace budget_fixture {

using budget::BudgetStep;
using budget::StepKind;

enum Item { kCar = 1, kRent, kGroc, kMisc };

inline core::BudgetItem& itemOf(core::BudgetData& data, int i) {
  return data.items[static_cast<size_t>(i)];
}

inline void setItem(core::BudgetData& data, int i, std::string code, std::string frequency,
                    float payment, float figure, float reserve, float arrears = 0) {
  core::BudgetItem& item = itemOf(data, i);
  item.itemCode = std::move(code);
  item.frequency = std::move(frequency);
  item.payment = payment;
  item.budgetFigure = figure;
  item.reserveHeld = reserve;
  item.arrears = arrears;
}

// A weekly budget with money already in two envelopes: a car loan whose
// code holds a blank, rent, groceries and MISC.
inline core::BudgetData weeklyBudget() {
  core::BudgetData data = core::freshDataSet("W");
  data.itemCount = 4;
  data.timePaymentCount = 1;
  setItem(data, kCar, "CAR 1", "M", 300, 75.01f, 150);
  itemOf(data, kCar).interestRate = .12f;
  itemOf(data, kCar).escrow = 20;
  itemOf(data, kCar).balance = 10000;
  setItem(data, kRent, "RENT", "M", 800, 200.01f, 800);
  setItem(data, kGroc, "GROC", "W", 100, 100, 0);
  setItem(data, kMisc, "MISC", "W", 20, 20, 0);
  data.checkingBalance = 1000;
  return data;
}

// The pay of the week shared out, the free rest put into MISC.
inline BudgetStep payday() {
  BudgetStep step;
  step.amount = 500;
  step.source = "JOB";
  step.setAside[kCar] = 75.01f;
  step.setAside[kRent] = 200.01f;
  step.setAside[kGroc] = 100;
  step.setAside[kMisc] = 124.98f;
  return step;
}

inline BudgetStep stepOn(StepKind kind, int item, float amount) {
  BudgetStep step;
  step.kind = kind;
  step.item = item;
  step.amount = amount;
  return step;
}

// Pay shared out, rent paid, groceries bought, the car paid, MISC overspent.
inline std::vector<BudgetStep> aWeekOfSteps() {
  return {payday(), stepOn(StepKind::Payment, kRent, 800),
          stepOn(StepKind::Spending, kGroc, 45.55f), stepOn(StepKind::Payment, kCar, 310.2f),
          stepOn(StepKind::Spending, kMisc, 130)};
}

// Steps applied to the data set and appended to the journal in dir, as the
// recording does; returns the data set after them.
inline core::BudgetData recordSteps(const std::filesystem::path& dir,
                                    const std::vector<BudgetStep>& steps,
                                    core::BudgetData data = weeklyBudget()) {
  bool opening = true;
  for (const BudgetStep& step : steps) {
    const std::string text =
        budget::journalTextOf({data, step, "2026-12-24", budget::newStepId(), opening});
    EXPECT_TRUE(budget::appendToJournal(dir, text));
    budget::applyBudgetStep(data, step);
    opening = false;
  }
  return data;
}

}  // namespace budget_fixture
