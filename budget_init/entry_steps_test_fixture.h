#pragma once
// A scripted TALLYSET run for the tests of the field steps: the budget-entry
// fixture with a session under way (month 1, week 1, payday 1) and the
// marker placed on an item.

#include <cstdint>
#include <string_view>

#include "budget_init/table_geometry.h"
#include "budget_init/tally_test_support.h"

namespace tallyset::steps_test {

struct StepRun : test_support::TallyFixture {
  explicit StepRun(std::string_view cycle = "W") : TallyFixture(cycle) {
    run.suite.session.sessionMonth = 1;
    run.suite.session.weekOfMonth = 1;
    run.suite.session.paydayNumber = 1;
  }

  // The marker on item i at a marker column of its half of the table
  // (left-half columns are given; in the right half the code is at 56 and
  // payment, frequency and arrears are 30 columns further right: 62, 71, 73).
  void at(int i, int leftColumn) {
    run.w.currentItem = static_cast<std::int16_t>(i);
    run.w.entryRow = static_cast<std::int16_t>(rowOfItem(i));
    run.w.entryColumn =
        static_cast<std::int16_t>(isLeftHalfItem(i) ? leftColumn : rightColumnOf(leftColumn));
  }
  static int rightColumnOf(int leftColumn) {
    return leftColumn == kCodeColumn ? kRightCodeColumn
                                     : leftColumn + (kRightPaymentColumn - kPaymentColumn);
  }
};

}  // namespace tallyset::steps_test

// The exact text at (row, column) of a StepRun's screen.
#define EXPECT_SHOWN(stepRun, row, column, expected) \
  EXPECT_EQ((stepRun).shownAt(row, column, expected), std::string_view(expected))
