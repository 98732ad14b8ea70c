#pragma once
// A scripted TALLYSET run for the tests of the field steps: the budget-entry
// fixture with a session under way (month 1, week 1, payday 1) and the
// marker placed on an item.

#include <cstdint>
#include <string_view>

#include "budget_init/tally_test_support.h"

namespace tallyset::steps_test {

struct StepRun : test_support::TallyFixture {
  explicit StepRun(std::string_view cycle = "W") : TallyFixture(cycle) {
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
};

}  // namespace tallyset::steps_test

// The exact text at (row, column) of a StepRun's screen.
#define EXPECT_SHOWN(stepRun, row, column, expected) \
  EXPECT_EQ((stepRun).shownAt(row, column, expected), std::string_view(expected))
