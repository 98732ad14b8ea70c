/*
 * Drives the spending step with scripted keys and checks the screen, the budget in memory and the
 * files it writes. Most checks let the keys run out on purpose: the step then stops at the
 * question it was waiting on, and that screen is examined. Each further call starts the step from
 * the list again, so the item number has to be queued anew. One test calls the item rule directly,
 * without a screen.
 */
#include "budget_session/spending_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "budget_session/item_rows.h"
#include "budget_session/session_test_fixture.h"

namespace budget {
namespace {

using test_support::SessionFixture;

TEST(SpendingScreen, ListsOnlyTheEnvelopesMoneyIsSpentFrom) {
  SessionFixture f;
  f.item(4).reserveHeld = 120;
  // False means the keys ran out while the step waited, here at its first question with nothing
  // typed.
  EXPECT_FALSE(f.step(runSpendingStep));
  EXPECT_EQ(f.trimmedRow(1), "SPENDING  Session 01-08-27");
  EXPECT_EQ(f.trimmedRow(2), "No Code     Share Envelope");
  EXPECT_EQ(f.trimmedRow(3), " 4 GROC    120.00   120.00");
  EXPECT_EQ(f.trimmedRow(4), " 5 MISC     20.00     0.00");
  EXPECT_EQ(f.trimmedRow(5), "");
  EXPECT_EQ(f.trimmedRow(22), "Checking   1000.00");
  EXPECT_EQ(f.trimmedRow(24), "Number of the envelope spent from? (D=Done)");
  f.keys.line("1");  // CAR is a bill, not an envelope to spend from
  EXPECT_FALSE(f.step(runSpendingStep));
  EXPECT_EQ(f.trimmedRow(24), "Your entry, 1 is not the number of an item listed. Press any key");
}

TEST(SpendingScreen, AFigureWiderThanItsMaskMovesTheRestOfTheRowRight) {
  SessionFixture f;
  f.item(4).budgetFigure = 12345.67f;
  f.item(4).reserveHeld = -5;
  EXPECT_FALSE(f.step(runSpendingStep));
  EXPECT_EQ(f.trimmedRow(3), " 4 GROC   %12345.67    -5.00");
  // The share normally fills columns 11 to 17 and the envelope 19 to 26. The overflowing share
  // takes 9 characters instead of 7, so the envelope moves by two to 21 to 28, and its whole width
  // is in the marker colour, blanks included.
  for (int column = 21; column <= 28; ++column) EXPECT_TRUE(f.inMarkerColour(3, column)) << column;
}

TEST(SpendingScreen, TheAmountIsTakenFromTheEnvelopeAndRecorded) {
  SessionFixture f;
  f.item(4).reserveHeld = 120;
  f.keys.line("4");
  f.keys.line("");  // no amount offered: Enter alone is refused
  EXPECT_FALSE(f.step(runSpendingStep));
  EXPECT_EQ(f.trimmedRow(24), "Please type an amount (0 to 99999.99). Press any key");
  f.keys.line("4");
  f.keys.line("135.5");
  EXPECT_FALSE(f.step(runSpendingStep));
  EXPECT_EQ(f.trimmedRow(24), "Record   135.50 spent from GROC? (Y/N)");
  EXPECT_EQ(f.trimmedRow(25), "GROC's envelope lacks 15.50: that much comes from free money");
  // The run above stopped at the Y/N question without recording, so the envelope still holds 120
  // and the same amount can be entered again.
  f.keys.line("4");
  f.keys.line("135.5");
  f.keys.type("Y");
  f.keys.line("D");
  ASSERT_TRUE(f.step(runSpendingStep));
  EXPECT_FLOAT_EQ(f.item(4).reserveHeld, 0);
  // Of the 135.50 spent, 120 empties the envelope and 15.50 comes from free money, which is kept
  // as negative arrears. Checking drops by the whole amount, from 1000 to 864.50.
  EXPECT_FLOAT_EQ(f.item(4).arrears, -15.5f) << "behind by what free money gave";
  EXPECT_FLOAT_EQ(f.savedData().items[4].reserveHeld, 0);
  EXPECT_FLOAT_EQ(f.savedData().checkingBalance, 864.5f);
  EXPECT_EQ(f.trimmedRow(3), " 4 GROC    120.00     0.00");
}

// GAS, GROC and MISC count whatever their frequency. Other codes count when they are indefinite
// (I) or paid once per budget period, and for a cycle of S that frequency is T, not S.
TEST(SpendingScreen, WhichItemsAreSpentFrom) {
  const struct {
    const char* cycle;
    const char* code;
    const char* frequency;
    bool spent;
  } cases[] = {
      {"W", "GAS", "M", true},    {"M", "GROC", "M", true},   {"M", "MISC", "I", true},
      {"W", "LUNCH", "W", true},  {"B", "LUNCH", "B", true},  {"S", "LUNCH", "T", true},
      {"M", "LUNCH", "I", true},  {"W", "LUNCH", "B", false}, {"S", "LUNCH", "S", false},
      {"M", "PHONE", "M", false}, {"W", "PHONE", "M", false}, {"W", "INS", "A", false},
  };
  for (const auto& c : cases) {
    core::BudgetData data = core::freshDataSet(c.cycle);
    test_support::setItem(data.items[1], c.code, c.frequency, 10, 10);
    data.itemCount = 1;
    EXPECT_EQ(isSpendingItem(data, 1), c.spent) << c.cycle << " " << c.code << " " << c.frequency;
  }
  core::BudgetData data = core::freshDataSet("W");
  test_support::setItem(data.items[1], "-----", "-", 0, 0);
  data.itemCount = 1;
  EXPECT_FALSE(isSpendingItem(data, 1)) << "an item entered blank";
  data = core::freshDataSet("S");
  test_support::setItem(data.items[1], "LOAN", "T", 250, 250);
  data.itemCount = 1;
  // Makes item 1 a time payment. Without this its frequency T would match the cycle S, as it does
  // for LUNCH in the table.
  data.timePaymentCount = 1;
  EXPECT_FALSE(isSpendingItem(data, 1)) << "a loan of the budget's period: paid through Pay Bills";
  // Only one item is in use, so number 39 must be refused too.
  EXPECT_FALSE(isSpendingItem(data, 39));
}

TEST(SpendingScreen, NothingIsRecordedFor0OrN) {
  SessionFixture f;
  // The fixture has already written the file, so comparing its bytes at the end shows whether any
  // step saved it again.
  const std::string before = testing_support::readFile(f.dir / "BUDGDATA");
  f.keys.line("4");
  f.keys.line("0");
  EXPECT_FALSE(f.step(runSpendingStep));
  EXPECT_EQ(f.trimmedRow(24), "An amount of 0 records nothing. Press any key");
  f.keys.line("4");
  f.keys.line("0");
  // Dismisses the notice about the amount of 0; the step then goes on to the refusal with N and to
  // D.
  f.keys.type(" ");
  f.keys.line("4");
  f.keys.line("12");
  f.keys.type("N");
  f.keys.line("D");
  ASSERT_TRUE(f.step(runSpendingStep));
  EXPECT_EQ(testing_support::readFile(f.dir / "BUDGDATA"), before);
  EXPECT_FALSE(std::filesystem::exists(f.dir / "BUDGLOG.journal")) << "no $0.00 transaction";
}

}  // namespace
}  // namespace budget
