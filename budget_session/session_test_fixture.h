#pragma once
// A scripted budget session for the screen tests: a weekly budget of five
// items in week 2 of January, the default colours and a temporary data
// directory holding its BUDGDATA. Header-only for the tests of the budget session.
//
//   1 CAR   M  time-payment: 300.00 due in week 2, balance 6000 at 12 %
//   2 RENT  M  800.00 due in week 1
//   3 INS   Q  150.00 due in January, April, July, October
//   4 GROC  W  120.00 every week
//   5 MISC  W   20.00 every week
// One income source, PAY, of 500.00 a week, known to arrive weekly.

#include <string>

#include "budget_session/session_run.h"
#include "console/scripted_backend.h"
#include "core/colour_roles.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace budget::test_support {

inline void setItem(core::BudgetItem& item, const char* code, const char* frequency, float payment,
                    float budgetFigure) {
  item.itemCode = code;
  item.frequency = frequency;
  item.payment = payment;
  item.budgetFigure = budgetFigure;
}

inline core::BudgetData weeklyBudget() {
  core::BudgetData data = core::freshDataSet("W");
  data.setupDone = 1;
  auto& items = data.items;
  setItem(items[1], "CAR", "M", 300, 69.23f);
  items[1].interestRate = .12f;
  items[1].balance = 6000;
  items[1].dueWeekFlag[2] = 1;
  setItem(items[2], "RENT", "M", 800, 184.61f);
  items[2].dueWeekFlag[1] = 1;
  setItem(items[3], "INS", "Q", 150, 11.53f);
  for (int month : {1, 4, 7, 10}) items[3].dueMonthFlag[static_cast<size_t>(month)] = 1;
  setItem(items[4], "GROC", "W", 120, 120);
  setItem(items[5], "MISC", "W", 20, 20);
  data.itemCount = 5;
  data.timePaymentCount = 1;
  data.incomes[1].incomeCode = "PAY";
  data.incomes[1].incomeFigure = 500;
  data.incomes[1].incomeExtra2 = 1;  // arrives weekly
  data.checkingBalance = 1000;
  return data;
}

struct SessionFixture {
  console::ScriptedBackend keys;
  console::Console con{{}, &keys};
  testing_support::TempDir dir;
  BudgetRun run{con};

  explicit SessionFixture(const core::BudgetData& data = weeklyBudget()) {
    run.suite.session.colours = core::defaultColourSettings();
    run.suite.dataDir = dir.path();
    run.suite.data = data;
    run.suite.session.sessionDate = "01-08-27";
    run.suite.session.sessionMonth = 1;
    run.suite.session.weekOfMonth = 2;
    run.printer.spooler = "no-such-spooler-here";
    run.printer.fallbackFile = dir / "PRINTOUT.TXT";
    saveDataFile();
  }

  void saveDataFile() {
    ASSERT_TRUE(core::writeDataFile(dir.path(), run.suite.data).ok) << "BUDGDATA written";
  }
  core::BudgetData savedData() const {
    core::BudgetData data;
    core::createTables(data, run.suite.data.programType);
    EXPECT_TRUE(core::readBudgetData(dir.path(), data).ok);
    return data;
  }

  // Runs a step; true when it returned, false when the queued keys ran out
  // while it waited (the screen then shows what was asked). A test that
  // looks at how the step ended keeps its outcome from inside a lambda.
  template <class Step>
  bool step(Step stepFunction) {
    try {
      static_cast<void>(stepFunction(run));
      return true;
    } catch (const console::ScriptEnded&) {
      return false;
    }
  }

  core::BudgetItem& item(int i) { return run.suite.data.items[static_cast<size_t>(i)]; }
  std::string row(int rowNumber) const { return testing_support::rowOf(con.screen, rowNumber); }
  std::string text(int rowNumber, int column, int length) const {
    return testing_support::textAt(con.screen, rowNumber, column, length);
  }
  std::string trimmedRow(int rowNumber) const {
    return testing_support::trimmedRowOf(con.screen, rowNumber);
  }
  const console::Cell& cell(int rowNumber, int column) const {
    return testing_support::cellOf(con.screen, rowNumber, column);
  }
  std::string dump() const { return testing_support::dumpScreen(con.screen); }
  int colour(core::ColourIndex index) const { return core::colourValue(run.suite, index); }
  bool inMarkerColour(int rowNumber, int column) const {
    return cell(rowNumber, column).fg == colour(core::markerFg) &&
           cell(rowNumber, column).bg == colour(core::markerBg);
  }
};

}  // namespace budget::test_support
