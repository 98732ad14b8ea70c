/*
 * Checks when the entry steps show help by themselves around their prompts. A test puts the marker
 * on an item and column, may type keys, and runs one step. With a full answer the step returns
 * true and the help area is examined afterwards; without one it returns false and the screen stays
 * as it was while the step waited for a key.
 */
#include <gtest/gtest.h>

#include <string>

#include "budget_init/entry_steps_test_fixture.h"
#include "budget_init/item_steps.h"
#include "core/screen_text.h"

namespace tallyset {
namespace {

using steps_test::StepRun;

using StepFunction = FieldStep;

// The help area (rows 8 to 19) is cleared after the answer exactly when the
// step showed its automatic help before the prompt; a text left in the
// area tells the two apart.
TEST(AutomaticHelp, TheStepsOfTheFirstItemClearTheirHelpAfterTheAnswer) {
  // Item 20 shares row 4 with item 1 but is not on the left half, so its cases show that the row
  // alone does not bring the help. A correction suppresses it even on item 1.
  const struct {
    const char* step;
    StepFunction stepFunction;
    int item, column, correcting, incomeSavingsInitiated;
    const char* keys;
    bool cleared;
  } cases[] = {
      {"code", enterItemCode, 1, 3, 0, 0, "ABC\r", true},
      {"code, item 2", enterItemCode, 2, 3, 0, 0, "ABC\r", false},
      {"code, correcting", enterItemCode, 1, 3, 1, 0, "ABC\r", false},
      {"code, item 20 on row 4", enterItemCode, 20, 3, 0, 0, "ABC\r", false},
      {"interest", enterInterestRate, 1, 9, 0, 0, ".1\r", true},
      {"interest, item 2", enterInterestRate, 2, 9, 0, 0, ".1\r", false},
      {"escrow", enterEscrow, 1, 14, 0, 0, "5\r", true},
      {"balance", enterBalance, 1, 22, 0, 0, "5\r", true},
      {"balance, correcting", enterBalance, 1, 22, 1, 0, "5\r", false},
      {"payment", enterPayment, 1, 32, 0, 0, "5\r", true},
      {"payment, item 20 on row 4", enterPayment, 20, 32, 0, 0, "5\r", false},
      {"frequency", enterFrequency, 1, 41, 0, 0, "W\r", true},
      {"frequency, item 2", enterFrequency, 2, 41, 0, 0, "W\r", false},
      {"arrears", enterArrears, 1, 43, 0, 0, "0\r", true},
      // The arrears help is shown only before the first income-and-savings
      // pass, but its area is cleared all the same.
      {"arrears, income and savings done", enterArrears, 1, 43, 0, 1, "0\r", true},
      {"arrears, item 20 on row 4", enterArrears, 20, 43, 0, 0, "0\r", false},
  };
  for (const auto& c : cases) {
    // A weekly budget, because in a monthly one the first arrears page waits for a key before the
    // prompt.
    StepRun s("W");
    s.run.suite.data.timePaymentCount = 3;
    s.run.suite.data.incomeSavingsInitiated = static_cast<std::int16_t>(c.incomeSavingsInitiated);
    s.at(c.item, c.column);
    s.run.w.correctingField = static_cast<std::int16_t>(c.correcting);
    core::showAt(s.run.suite, 12, 11, "TABLE TEXT");
    s.keys.type(c.keys);
    ASSERT_TRUE(s.step(c.stepFunction)) << c.step;
    EXPECT_EQ(s.shownAt(12, 11, "TABLE TEXT") != "TABLE TEXT", c.cleared) << c.step;
  }
}

// At column 43 of the first item the arrears step would clear the area after its answer; the due
// month step asks at the same place and must leave the table text standing.
TEST(AutomaticHelp, TheDueMonthHasNone) {
  StepRun s("M");
  s.at(1, 43);
  s.it(1).frequency = "A";
  core::showAt(s.run.suite, 12, 11, "TABLE TEXT");
  s.keys.line("5");
  ASSERT_TRUE(s.step(enterDueMonth));
  EXPECT_SHOWN(s, 12, 11, "TABLE TEXT");
}


// The help box while the first item's prompt waits for its answer.
bool helpBoxShown(const StepRun& s) { return s.cell(8, 10).bg == s.colour(core::helpBoxBg); }

TEST(AutomaticHelp, TheBoxStandsWhileTheFirstItemsPromptWaits) {
  StepRun first("W");
  first.at(1, 3);
  EXPECT_FALSE(first.step(enterItemCode));
  EXPECT_TRUE(helpBoxShown(first));
  EXPECT_SHOWN(first, 9, 11, "CODE means the abbreviated name of this account limited to 5");
  EXPECT_SHOWN(first, 24, 1, "Enter code (5 letters or less). If none, press <ENTER>.");

  StepRun second("W");
  second.at(2, 3);
  EXPECT_FALSE(second.step(enterItemCode));
  EXPECT_FALSE(helpBoxShown(second));

  // Column 32 of item 1 has automatic help in ordinary entry; the correctingField of 1 alone takes
  // it away.
  StepRun correcting("W");
  correcting.at(1, 32);
  correcting.run.w.correctingField = 1;
  EXPECT_FALSE(correcting.step(enterPayment));
  EXPECT_FALSE(helpBoxShown(correcting));
}

TEST(AutomaticHelp, AfterAskedForHelpTheFirstItemsHelpIsAutomaticAgain) {
  StepRun s("W");
  s.at(1, 3);
  s.keys.type("H\r ");  // the asked-for help ends with a key
  // The prompt comes round again after the help and finds no more keys, so the step returns false
  // with the automatic box redrawn.
  EXPECT_FALSE(s.step(enterItemCode));
  EXPECT_TRUE(helpBoxShown(s));
  EXPECT_SHOWN(s, 24, 1, "Enter code (5 letters or less). If none, press <ENTER>.");
}

TEST(AutomaticHelp, TheArrearsHelpIsTheNoteOrInAMonthlyBudgetTheFirstPage) {
  StepRun weekly("W");
  weekly.at(1, 43);
  EXPECT_FALSE(weekly.step(enterArrears));
  EXPECT_SHOWN(weekly, 11, 11, "The current arrears value (above) is the arrears just for the");
  EXPECT_SHOWN(weekly, 24, 1, "How much are you behind on this item? (Enter '0' if none)");
  // The step shows the note by moving entryColumn to the note column for a moment; it must be back
  // at 43, since the arrears cell is drawn at entryColumn + 1.
  EXPECT_EQ(weekly.run.w.entryColumn, 43);

  StepRun monthly("M");
  monthly.at(1, 43);
  EXPECT_FALSE(monthly.step(enterArrears)) << "the first page waits for a key";
  EXPECT_SHOWN(monthly, 10, 11, "Ideally, when starting a budget, one has the money to bring");

  StepRun initiated("W");
  initiated.run.suite.data.incomeSavingsInitiated = 1;
  initiated.at(1, 43);
  EXPECT_FALSE(initiated.step(enterArrears));
  EXPECT_FALSE(helpBoxShown(initiated));
}

}  // namespace
}  // namespace tallyset
