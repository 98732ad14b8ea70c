#pragma once
// A scripted TALLYSET run for the tests of the field steps: a fresh data set
// of the given cycle, the default colours, a temporary data directory, and
// the marker placed on an item.

#include <string>
#include <string_view>

#include "budget_init/tally_run.h"
#include "console/scripted_backend.h"
#include "core/colour_roles.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace tallyset::steps_test {

struct StepRun {
  explicit StepRun(std::string_view cycle = "W") {
    run.suite.session.colours = core::defaultColourSettings();
    run.suite.data = core::freshDataSet(cycle);
    run.suite.dataDir = dir.path();
    run.suite.menuCode = 1;
    run.suite.session.sessionMonth = 1;
    run.suite.session.weekOfMonth = 1;
    run.suite.session.paydayNumber = 1;
  }

  // The marker on item i at a marker column of its half of the table
  // (left-half columns are given; the right half adds 30 to code, payment,
  // frequency and arrears columns as the table does: 3->56, 32->62, 41->71, 43->73).
  void at(int i, int leftColumn) {
    run.w.currentItem = static_cast<std::int16_t>(i);
    if (i <= 19) {
      run.w.entryRow = static_cast<std::int16_t>(i + 3);
      run.w.entryColumn = static_cast<std::int16_t>(leftColumn);
    } else {
      run.w.entryRow = static_cast<std::int16_t>(i - 16);
      run.w.entryColumn = static_cast<std::int16_t>(leftColumn == 3 ? 56 : leftColumn + 30);
    }
  }

  core::BudgetItem& it(int i) { return item(run, i); }

  // Runs a step; true when it returned, false when the script ran out of
  // keys while it waited (the screen then shows what was asked).
  template <class Step>
  bool step(Step stepFunction) {
    try {
      stepFunction(run);
      return true;
    } catch (const console::ScriptEnded&) {
      return false;
    }
  }

  std::string text(int row, int column, int length) const {
    return console::rowText(con.screen, row, column, column + length - 1);
  }
  // The screen text at (row, column) as long as the expected text.
  std::string shownAt(int row, int column, std::string_view expected) const {
    return text(row, column, static_cast<int>(expected.size()));
  }
  std::string row(int rowNumber) const { return console::rowText(con.screen, rowNumber); }
  const console::Cell& cell(int row, int column) const { return console::cellAt(con.screen, row, column); }
  int colour(core::ColourIndex index) const { return core::colourValue(run.suite, index); }
  std::string dump() const {
    std::string all;
    for (int r = 1; r <= console::kRows; ++r) all += std::to_string(r) + "|" + row(r) + "\n";
    return all;
  }

  console::ScriptedBackend keys;
  console::Console con{{}, &keys};
  testing_support::TempDir dir;
  TallyRun run{con};
};

}  // namespace tallyset::steps_test

// The exact text at (row, column) of a StepRun's screen.
#define EXPECT_SHOWN(stepRun, row, column, expected) \
  EXPECT_EQ((stepRun).shownAt(row, column, expected), std::string_view(expected))
