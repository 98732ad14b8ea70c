/*
 * Drives runReviewStep with scripted keys through its loop: the "Any changes?" question, the
 * correction editor, then the redraw of the table, which runs only when an item is named MISC.
 * Each test fills the data set, queues the whole key script and runs the step; a true result means
 * it returned, a false one that it was still waiting when the keys ran out. Text written over the
 * drawn table shows whether a redraw happened.
 */
#include <gtest/gtest.h>

#include <string>

#include "budget_init/budget_table.h"
#include "budget_init/tally_test_support.h"
#include "core/colour_roles.h"
#include "core/screen_text.h"

namespace tallyset {
namespace {

using test_support::TallyFixture;

// Items 1..count named I1, I2, ..., the list ending at itemCount.
struct ReviewFixture : TallyFixture {
  // The two numbers are separate so that an item can stand just past the end of the list, as with
  // (13, 12).
  ReviewFixture(int count, int itemCount) : TallyFixture("W") {
    run.suite.menuCode = core::MenuCode::DisplayBudget;
    run.suite.data.itemCount = static_cast<std::int16_t>(itemCount);
    for (int i = 1; i <= count; ++i) {
      it(i).itemCode = "I" + std::to_string(i);
      it(i).frequency = "M";
      it(i).payment = static_cast<float>(i);
    }
  }
};

TEST(ReviewStep, NoChangesEndsTheStep) {
  ReviewFixture f(12, 12);
  f.it(12).itemCode = "MISC";
  drawBudgetTable(f.run);
  f.keys.type("xN");  // other keys are ignored
  ASSERT_TRUE(f.step(runReviewStep));
  EXPECT_EQ(f.run.w.reviewMode, ReviewMode::Off);
  EXPECT_EQ(f.run.suite.data.budgetRevised, 0);
  EXPECT_EQ(f.trimmedRow(24), "");
}

TEST(ReviewStep, ChangesOpenTheEditorOnTheFirstCodeAndRedrawTheTable) {
  ReviewFixture f(12, 12);
  f.it(12).itemCode = "MISC";
  drawBudgetTable(f.run);
  f.keys.type("Y");
  // False is the wanted result: with only Y queued the editor is still waiting, so the screen
  // shows it as it opens, with the marker at row 4, column 3.
  EXPECT_FALSE(f.step(runReviewStep));
  EXPECT_EQ(f.trimmedRow(24), "Use Arrow keys to move Cursor. R=Ready to correct. D=Done  Z=Menu");
  EXPECT_EQ(f.text(4, 3, 1), ">");
  EXPECT_EQ(f.run.w.reviewMode, ReviewMode::Reviewing);
  EXPECT_EQ(f.run.suite.data.budgetRevised, 1);

  ReviewFixture g(12, 12);
  g.it(12).itemCode = "MISC";
  drawBudgetTable(g.run);
  // Row 10 belongs to item 7 (row - 3), so only a redraw can bring I7 back over this text.
  core::showAt(g.run.suite, 10, 1, "left by a field step");
  // Y opens the editor, D ends it, and N answers the question that the loop asks again after the
  // redraw.
  g.keys.type("YDN");
  ASSERT_TRUE(g.step(runReviewStep)) << g.dump();
  EXPECT_TEXT_AT(g, 10, 1, " 7 I7 ") << "the table was drawn again";
  EXPECT_EQ(g.run.w.reviewMode, ReviewMode::Off);
  EXPECT_EQ(g.run.suite.data.itemCount, 12);
  EXPECT_EQ(g.it(12).itemCode, "MISC");
}

TEST(ReviewStep, WithoutMiscTheScreenIsLeftAsItIs) {
  ReviewFixture f(12, 12);
  drawBudgetTable(f.run);
  core::showAt(f.run.suite, 10, 1, "left by a field step");
  // keepMiscLast finds no MISC and returns false, so runBudgetEntry is skipped and the loop goes
  // straight back to the question.
  f.keys.type("YDN");
  ASSERT_TRUE(f.step(runReviewStep));
  EXPECT_TEXT_AT(f, 10, 1, "left by a field step");
}

TEST(ReviewStep, MiscFollowedByAnItemChangesPlacesWithItOncePerPass) {
  // The search for MISC stops at itemCount, 12, but the look at the following slot goes one
  // further: item 13, outside the list until then, changes places with MISC and itemCount rises to
  // 13.
  ReviewFixture f(13, 12);
  auto& misc = f.it(12);
  misc.itemCode = "MISC";
  misc.frequency = "W";
  misc.payment = 25;
  misc.budgetFigure = 25;
  misc.reserveHeld = 80;
  misc.dueWeekFlag[5] = 1;
  misc.dueMonthFlag[12] = 1;
  misc.itemAuxNumber = 7;  // carried: stays with its slot
  auto& extra = f.it(13);
  extra.itemCode = "EXTRA";
  extra.frequency = "Q";
  extra.interestRate = 0.1f;
  extra.escrow = 3;
  extra.balance = 400;
  extra.arrears = -9;
  extra.itemSpare = 2;
  extra.dueWeekFlag[2] = 1;
  extra.dueMonthFlag[3] = 1;
  drawBudgetTable(f.run);
  f.keys.type("YDN");
  ASSERT_TRUE(f.step(runReviewStep)) << f.dump();

  EXPECT_EQ(f.run.suite.data.itemCount, 13);
  const auto& now12 = f.it(12);
  const auto& now13 = f.it(13);
  EXPECT_EQ(now12.itemCode, "EXTRA");
  EXPECT_EQ(now12.frequency, "Q");
  EXPECT_FLOAT_EQ(now12.interestRate, 0.1f);
  EXPECT_FLOAT_EQ(now12.escrow, 3);
  EXPECT_FLOAT_EQ(now12.balance, 400);
  EXPECT_FLOAT_EQ(now12.arrears, -9);
  EXPECT_FLOAT_EQ(now12.itemSpare, 2);
  EXPECT_EQ(now12.dueWeekFlag[2], 1);
  EXPECT_EQ(now12.dueWeekFlag[5], 0);
  EXPECT_EQ(now12.dueMonthFlag[3], 1);
  EXPECT_EQ(now12.dueMonthFlag[12], 0);
  EXPECT_EQ(now12.itemAuxNumber, 7);
  EXPECT_EQ(now13.itemCode, "MISC");
  EXPECT_EQ(now13.frequency, "W");
  EXPECT_FLOAT_EQ(now13.payment, 25);
  EXPECT_FLOAT_EQ(now13.budgetFigure, 25);
  EXPECT_FLOAT_EQ(now13.reserveHeld, 80);
  EXPECT_EQ(now13.dueWeekFlag[5], 1);
  EXPECT_EQ(now13.dueMonthFlag[12], 1);
  EXPECT_EQ(now13.itemAuxNumber, 0);
  // The redrawn table shows both items.
  EXPECT_TEXT_AT(f, 15, 1, "12 EXTRA");
  EXPECT_TEXT_AT(f, 16, 1, "13 MISC ");
}

TEST(ReviewStep, TheListNeverGrowsPastItsLastSlot) {
  // MISC in slot 37 still has a neighbour to change places with, but itemCount is already 38 and
  // the guard on the increment keeps it there.
  ReviewFixture f(38, 38);
  f.it(37).itemCode = "MISC";
  drawBudgetTable(f.run);
  f.keys.type("YDN");
  ASSERT_TRUE(f.step(runReviewStep));
  EXPECT_EQ(f.it(38).itemCode, "MISC");
  EXPECT_EQ(f.it(37).itemCode, "I38");
  EXPECT_EQ(f.run.suite.data.itemCount, 38);
}

TEST(ReviewStep, ZLeavesWithTheSaveQuestion) {
  {
    ReviewFixture f(12, 12);
    f.keys.type("ZN");
    ASSERT_TRUE(f.step(runReviewStep));
    EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::NotSaved);
  }
  {
    // Z in the editor: the next budget flow is not taken for a redraw.
    ReviewFixture f(12, 12);
    f.keys.type("YZN");
    ASSERT_TRUE(f.step(runReviewStep));
    EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::NotSaved);
    EXPECT_EQ(f.run.w.reviewMode, ReviewMode::Off);
  }
}

}  // namespace
}  // namespace tallyset
