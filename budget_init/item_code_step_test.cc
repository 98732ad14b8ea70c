/*
 * Runs enterItemCode against scripted keys and checks the stored item, the entry position and the
 * screen text. A test places the entry at an item, queues the keys and calls the step: true means
 * the step ended, false that the keys ran out while it was still asking, which leaves the current
 * prompt or message on the screen to be examined. In the expected positions a left-half item
 * stands on row item + 3 and a right-half item on row item - 16, so item 2 is on row 5 and item 25
 * on row 9.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "budget_init/entry_steps_test_fixture.h"
#include "budget_init/item_steps.h"
#include "core/keys.h"
#include "core/masks.h"

namespace tallyset {
namespace {

using steps_test::StepRun;

// Must match the prompt in the step letter for letter, since the tests compare it with row 24 to
// see that the code is asked again.
const std::string kCodePrompt = "Enter code (5 letters or less). If none, press <ENTER>.";

// From the left code column, 3 + 6 = 9 is the interest; from the right one, 56 + 6 = 62 is the
// payment. Item 20 lies inside the 25 time payments and still skips interest, because only the
// left half has that field.
TEST(ItemCode, StoresTheCodeInCapitalsAndMovesTheMarkerToTheNextField) {
  const struct {
    int item, timePayments;
    const char* typed;
    int nextColumn;
  } cases[] = {
      {2, 3, "mortg", 9},   // a time-payment item goes on to its interest
      {5, 3, "PHONE", 32},  // any other left-half item goes on to its payment
      {20, 25, "car", 62},  // the right half has no interest: payment
  };
  for (const auto& c : cases) {
    StepRun s;
    s.run.suite.data.timePaymentCount = static_cast<std::int16_t>(c.timePayments);
    s.at(c.item, 3);
    // Taken before the step runs, because storing the code moves entryColumn on to the next field.
    const int codeColumn = s.run.w.entryColumn;
    s.keys.line(c.typed);
    ASSERT_TRUE(s.step(enterItemCode)) << c.typed;
    const std::string upper = core::upperCase(c.typed);
    EXPECT_EQ(s.it(c.item).itemCode, upper);
    EXPECT_EQ(s.text(s.run.w.entryRow, codeColumn, 6), " " + core::formatText(upper)) << "marker erased";
    EXPECT_EQ(s.run.w.entryColumn, c.nextColumn) << c.typed;
  }
}

// Six characters are one too many. The first run ends at the wait for a key, with the message
// still showing; the second supplies that key and ends at the repeated prompt, with the slot still
// blank.
TEST(ItemCode, ACodeOverFiveCharactersIsRefusedWithABeep) {
  StepRun s;
  s.at(2, 3);
  s.keys.line("LONGER");
  EXPECT_FALSE(s.step(enterItemCode));
  EXPECT_EQ(s.text(24, 1, 55), "Your entry, LONGER, is over 5 characters. Press any key");
  EXPECT_EQ(s.keys.beeps(), 1);

  StepRun again;
  again.at(2, 3);
  again.keys.line("LONGER");
  again.keys.type("x");
  EXPECT_FALSE(again.step(enterItemCode)) << "the prompt again";
  EXPECT_EQ(again.text(24, 1, static_cast<int>(kCodePrompt.size())), kCodePrompt);
  EXPECT_EQ(again.it(2).itemCode, "-----");
}

// Holds whether the line input drops the quote or the step removes it afterwards; either way three
// letters are left.
TEST(ItemCode, TheCodeNeverHoldsADoubleQuote) {
  StepRun s;
  s.at(2, 3);
  s.keys.line("GA\"S");
  ASSERT_TRUE(s.step(enterItemCode));
  EXPECT_EQ(s.it(2).itemCode, "GAS");
}

// The small letters matter: the step compares with "MISC", so the answer has to be in capitals by
// then. The Y is taken without <ENTER>.
TEST(ItemCode, MiscConfirmedMakesTheItemTheLastOne) {
  StepRun s;
  s.at(12, 3);
  s.keys.line("misc");
  s.keys.type("Y");
  ASSERT_TRUE(s.step(enterItemCode));
  EXPECT_EQ(s.it(12).itemCode, "MISC");
  EXPECT_EQ(s.run.suite.data.itemCount, 12);
}

TEST(ItemCode, MiscDeniedBringsThePromptBackWithItemCountThirtyEight) {
  // Each stage of the dialogue in its own run, stopped where the keys end.
  const auto upTo = [](std::string_view keys) {
    auto s = std::make_unique<StepRun>();
    s->at(12, 3);
    s->keys.type(keys);
    EXPECT_FALSE(s->step(enterItemCode)) << keys;
    return s;
  };
  auto asked = upTo("MISC\r");
  EXPECT_EQ(asked->text(24, 1, 35), "Is this your last Code entry? (Y/N)");
  EXPECT_EQ(asked->run.suite.data.itemCount, 12) << "follows MISC as soon as it is typed";

  auto denied = upTo("MISC\rN");
  EXPECT_EQ(denied->text(24, 1, 67),
            "Please entitle your LAST account 'Misc'. To continue, press any key");

  auto again = upTo("MISC\rNx");
  EXPECT_EQ(again->text(24, 1, static_cast<int>(kCodePrompt.size())), kCodePrompt);
  // A denial sets the count to the number of item slots, not back to what it was before MISC was
  // typed.
  EXPECT_EQ(again->run.suite.data.itemCount, 38);
  EXPECT_EQ(again->it(12).itemCode, "-----");
}

// Item 2 is within the 3 time payments, so interest and escrow are cleared as well as the fields
// other left-half items have.
TEST(ItemCode, AnEmptyCodeMakesABlankItemAndMovesToTheNextItem) {
  StepRun s;
  s.run.suite.data.timePaymentCount = 3;
  s.at(2, 3);
  auto& it = s.it(2);
  it.interestRate = .1f;
  it.escrow = 5;
  it.balance = 900;
  it.payment = 40;
  it.budgetFigure = 10;
  it.arrears = -7;
  s.keys.line("");
  ASSERT_TRUE(s.step(enterItemCode));
  EXPECT_EQ(it.itemCode, "-----");
  EXPECT_EQ(it.frequency, "-");
  EXPECT_EQ(it.interestRate, 0);
  EXPECT_EQ(it.escrow, 0);
  EXPECT_EQ(it.balance, 0);
  EXPECT_EQ(it.payment, 0);
  EXPECT_EQ(it.budgetFigure, 0);
  EXPECT_EQ(it.arrears, -7) << "arrears stay";
  EXPECT_EQ(s.text(5, 3, 40), " ----- .000   0.00       0.00     0.00 -");
  EXPECT_EQ(s.run.w.entryRow, 6);
  EXPECT_EQ(s.run.w.entryColumn, 3);
  EXPECT_EQ(s.text(6, 1, 2), " 3");
}

// Item 19 is on row 22, the last of the left half, so the entry jumps to the top of the right half
// instead of going one row down.
TEST(ItemCode, AnEmptyCodeOnTheLastLeftRowGoesOnToItemTwenty) {
  StepRun s;
  s.at(19, 3);
  s.keys.line("");
  ASSERT_TRUE(s.step(enterItemCode));
  EXPECT_EQ(s.run.w.entryRow, 4);
  EXPECT_EQ(s.run.w.entryColumn, 56);
  EXPECT_EQ(s.text(4, 54, 2), "20");
}

// A right-half row shows no interest, escrow or balance, so only code, payment and frequency are
// rewritten.
TEST(ItemCode, AnEmptyCodeInTheRightHalf) {
  StepRun s;
  s.at(25, 3);
  s.keys.line("");
  ASSERT_TRUE(s.step(enterItemCode));
  EXPECT_EQ(s.text(9, 56, 17), " -----     0.00 -");
  EXPECT_EQ(s.run.w.entryRow, 10);
  EXPECT_EQ(s.text(10, 54, 2), "26");
}

// The step clears the flag and returns before moving on, so item 6 keeps row 9 and its code
// column.
TEST(ItemCode, AnEmptyCodeOfAnAddedItemStaysOnItsRow) {
  StepRun s;
  s.at(6, 3);
  s.run.w.addingItem = 1;
  s.keys.line("");
  ASSERT_TRUE(s.step(enterItemCode));
  EXPECT_EQ(s.run.w.addingItem, 0);
  EXPECT_EQ(s.run.w.entryRow, 9);
  EXPECT_EQ(s.run.w.entryColumn, 3);
}

// Without the flag the column would move on to 9 or 32, depending on the time-payment count.
TEST(ItemCode, ACorrectedCodeKeepsTheMarkerColumn) {
  StepRun s;
  s.at(6, 3);
  s.run.w.correctingField = 1;
  s.keys.line("rent");
  ASSERT_TRUE(s.step(enterItemCode));
  EXPECT_EQ(s.it(6).itemCode, "RENT");
  EXPECT_EQ(s.run.w.correctingField, 0);
  EXPECT_EQ(s.run.w.entryColumn, 3);
}

// D is handled as a command before anything is stored, so it does not become the item's code.
TEST(ItemCode, DoneWithoutMiscLastReturnsWithMiscMissing) {
  StepRun s;
  s.at(6, 3);
  s.keys.line("d");
  s.keys.type("x");
  ASSERT_TRUE(s.step(enterItemCode));
  EXPECT_EQ(s.run.w.miscMissing, 1);
  EXPECT_EQ(s.it(6).itemCode, "-----");
}

// No keys are queued, so the step stops at its first prompt with help line and marker in place.
// Item 2 is the first one past a single time payment.
TEST(ItemCode, AnOtherItemShowsTheOtherItemsHelpLine) {
  StepRun s;
  s.run.suite.data.timePaymentCount = 1;
  s.at(2, 3);
  EXPECT_FALSE(s.step(enterItemCode));
  EXPECT_EQ(s.text(23, 1, 67), "Enter other items to be budgeted .  D=Done  E=Error  Z=Menu  H=Help");
  EXPECT_EQ(s.text(5, 3, 1), ">");
  EXPECT_EQ(s.cell(5, 3).bg, s.colour(core::markerBg));
}

}  // namespace
}  // namespace tallyset
