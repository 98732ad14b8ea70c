// Arrears computed from amounts near the top of the single-precision range
// stay amounts the data file can store: an amount behind that would run past
// the largest single is held at the largest single of its sign.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "budget_init/budget_compute.h"
#include "budget_init/tally_test_support.h"

namespace tallyset {
namespace {

using test_support::TallyFixture;

TEST(ArrearsRange, PeriodicArrearsOfTheLargestPaymentAreHeldAtTheLargestAmount) {
  // Annual, due in the session month, week 5 of a weekly budget: twelve
  // monthly shares of a twelfth of the payment and four weeks' figures on top.
  const float figure = budgetFigureFor("W", "A", FLT_MAX, 0);
  EXPECT_EQ(periodicArrears("A", FLT_MAX, figure, 1, 1, 4), -FLT_MAX);
  // Quarterly in a twice-monthly budget on the second payday.
  EXPECT_EQ(periodicArrears("Q", FLT_MAX, budgetFigureFor("S", "Q", FLT_MAX, 0), 1, 1, 1), -FLT_MAX);
  // Below the top nothing is limited: 2 shares of 100.01 and one week of 25.00.
  EXPECT_FLOAT_EQ(periodicArrears("Q", 300, 25, 1, 2, 1), -225.02f);
}

TEST(ArrearsRange, MonthlyArrearsAndTheAmountBehindStayStorable) {
  TallyFixture f("W");
  f.run.suite.session.weekOfMonth = 2;
  f.run.w.entryRow = 5;
  f.run.w.entryColumn = 43;
  // A weeks-behind table read from the file may hold any 16-bit number.
  f.run.suite.data.weeksBehindTable[2][3] = -32768;
  f.it(2).budgetFigure = 1e35f;
  computeMonthlyItemArrears(f.run, 2, 3);
  EXPECT_EQ(f.it(2).arrears, -FLT_MAX);
  // An amount behind that reads as more than any single.
  f.it(2).arrears = -FLT_MAX;
  subtractBehindAmount(f.run, 2, "99999999999999999999999999999999999999999");
  EXPECT_EQ(f.it(2).arrears, -FLT_MAX);
  subtractBehindAmount(f.run, 2, "-5");
  EXPECT_TRUE(std::isfinite(f.it(2).arrears));
}

}  // namespace
}  // namespace tallyset
