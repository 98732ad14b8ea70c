/*
 * Plays scripted keystrokes into runBudgetEntry and checks what the entry leaves behind in the
 * item data, the session and the screen text. Each test builds a fixture for a budget cycle and a
 * menu option, queues its keys in the order the prompts will take them, and then runs one step. A
 * step expected to be true covers an entry that ran to its return. One expected to be false stops
 * at a prompt once the keys are used up, so the test can inspect that prompt, the marker and the
 * current item. Key order is therefore part of each test: one prompt more or less shifts every
 * later answer.
 */
#include <gtest/gtest.h>

#include <string>

#include "budget_init/budget_entry.h"
#include "budget_init/tally_test_support.h"
#include "core/colour_roles.h"
#include "core/masks.h"

namespace tallyset {
namespace {

using test_support::TallyFixture;

constexpr const char* kCodePrompt = "Enter code (5 letters or less). If none, press <ENTER>.";

// A run of the given menu option on a fresh data set of the cycle; the
// income-and-savings pass is done, so the arrears question brings no help.
struct EntryFixture : TallyFixture {
  EntryFixture(const char* cycle, core::MenuCode menuCode) : TallyFixture(cycle) {
    run.suite.menuCode = menuCode;
    run.suite.session.sessionMonth = 1;
    run.suite.data.incomeSavingsInitiated = 1;
  }
  // An item typed as code, then the amounts, then the frequency line.
  void typeItem(std::initializer_list<const char*> lines) {
    // Each string is one answer ended with ENTER. Questions answered by a single key, such as the
    // due week, need keys.type instead, so an item with such a question is split over several
    // calls.
    for (const char* line : lines) keys.line(line);
  }
  // A complete list of count items ending in MISC.
  void completeList(int count) {
    // Only slots 1 to count are filled, so completeList(5) gives I1 to I4 and MISC. Tests that
    // need an unfinished list then overwrite MISC with a plain code and raise itemCount, which
    // leaves vacant slots after the filled ones.
    run.suite.data.itemCount = static_cast<std::int16_t>(count);
    for (int i = 1; i <= count; ++i) {
      it(i).itemCode = i == count ? "MISC" : "I" + std::to_string(i);
      it(i).frequency = "M";
    }
  }
};

TEST(CreateBudget, AWeeklyBudgetFromAFreshDataSet) {
  EntryFixture f("W", core::MenuCode::CreateBudget);
  f.keys.line("2");   // two time-payment accounts
  f.keys.type(" 2");  // past the week screen; the second week of the month
  // A time-payment item is asked for code, interest, escrow, balance, payment and frequency, in
  // that order. The count of 2 makes this so for items 1 and 2; from item 3 on, the payment
  // follows the code directly.
  f.typeItem({"mort", ".08", "50", "90000", "700", "M"});
  f.keys.type(" N");  // item 1's due week brings the two arrears help pages
  f.keys.type("1");   // due in week 1
  f.keys.line("0");  // not behind
  f.typeItem({"car", ".1", "0", "5000", "250", "W"});
  f.typeItem({"rent", "600", "M"});
  f.keys.type("3");
  f.keys.line("0");
  // For a quarterly or annual item the due month is typed as a line, followed by the arrears
  // answer. The 2 here is the due month and the 0 means not behind.
  f.typeItem({"ins", "300", "Q", "2", "0"});
  f.typeItem({"tax", "1200", "A", "6", "0"});
  f.keys.line("");  // item 6 left blank
  f.typeItem({"groc", "100", "W"});
  // Weekly items in a weekly budget take no due date and no arrears answer. The temporary string
  // behind c_str() lives until the end of the full expression, so the pointer stays valid for the
  // whole typeItem call.
  for (int i = 8; i <= 11; ++i) f.typeItem({("I" + std::to_string(i)).c_str(), "10", "W"});
  f.keys.line("misc");
  f.keys.type("Y");
  f.keys.line("50");  // MISC: no frequency prompt, no arrears question
  ASSERT_TRUE(f.step(runBudgetEntry)) << f.dump();
  // A key left over would show that an expected prompt was never asked, even if the entry
  // finished.
  EXPECT_EQ(f.keys.keysLeft(), 0u);

  const auto& data = f.run.suite.data;
  EXPECT_EQ(data.timePaymentCount, 2);
  EXPECT_EQ(data.itemCount, 12);
  EXPECT_EQ(f.run.suite.session.weekOfMonth, 2);
  // Item 6 keeps its place in the list as dashes with the frequency \"-\", so later items are not
  // renumbered. MISC ends up with W although no frequency was typed for it.
  const char* codes[] = {"MORT", "CAR", "RENT", "INS", "TAX", "-----", "GROC", "I8", "I9", "I10", "I11", "MISC"};
  const char* letters[] = {"M", "W", "M", "Q", "A", "-", "W", "W", "W", "W", "W", "W"};
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(f.it(i).itemCode, codes[i - 1]) << i;
    EXPECT_EQ(f.it(i).frequency, letters[i - 1]) << i;
  }
  EXPECT_FLOAT_EQ(f.it(1).interestRate, 0.08f);
  EXPECT_FLOAT_EQ(f.it(1).balance, 90000);
  EXPECT_EQ(f.it(1).dueWeekFlag[1], 1);
  EXPECT_EQ(f.it(3).dueWeekFlag[3], 1);
  // A quarterly item first due in month 2 falls due every third month: 2, 5, 8 and 11.
  for (int m : {2, 5, 8, 11}) EXPECT_EQ(f.it(4).dueMonthFlag[static_cast<size_t>(m)], 1) << m;
  EXPECT_EQ(f.it(5).dueMonthFlag[6], 1);
  EXPECT_FLOAT_EQ(f.it(12).payment, 50);
  EXPECT_TRUE(core::isVacantSlot(f.it(13)));

  // The table as the entry left it: each value through its mask at its column.
  EXPECT_TEXT_AT(f, 4, 1, " 1 MORT  .080  50.00   90000.00   700.00 M");
  // Item i of the left half stands on screen row i + 3, so item 2 is on row 5.
  EXPECT_TEXT_AT(f, 5, 1, " 2 CAR   .100   0.00    5000.00   250.00 W");
  EXPECT_TEXT_AT(f, 6, 1, " 3 RENT");
  EXPECT_TEXT_AT(f, 6, 33, "  600.00 M");
  EXPECT_TEXT_AT(f, 9, 1, " 6 -----");
  EXPECT_TEXT_AT(f, 9, 23, "     0.00     0.00 -");
  EXPECT_TEXT_AT(f, 15, 1, "12 MISC");
  EXPECT_TEXT_AT(f, 15, 33, "   50.00 W");
  EXPECT_EQ(f.trimmedRow(16), "");
  // Arrears start at column 44, after the masks for number, code, interest, escrow, balance,
  // payment and frequency with a space between each. The expected text comes from the stored
  // value, so this checks the display and not the computed amount.
  for (int i : {1, 3, 4, 5}) {
    EXPECT_TEXT_AT(f, i + 3, 44, core::formatMask(f.it(i).arrears, "######.##")) << "arrears of item " << i;
  }
}

TEST(CreateBudget, TheHelpLineFollowsTheTimePaymentAccounts) {
  EntryFixture f("W", core::MenuCode::CreateBudget);
  f.keys.line("1");
  f.keys.type(" 1");
  EXPECT_FALSE(f.step(runBudgetEntry));
  EXPECT_EQ(f.trimmedRow(23), "Enter all Time-Payment Accounts 1st.  D=Done  E=Error  Z=Menu  H=Help");
  EXPECT_EQ(f.cell(23, 1).bg, f.colour(core::helpLineBg));
  EXPECT_EQ(f.trimmedRow(24), kCodePrompt);

  EntryFixture g("W", core::MenuCode::CreateBudget);
  g.keys.line("1");
  g.keys.type(" 1");
  g.typeItem({"loan", "0", "0", "100", "20", "W", "rent"});
  EXPECT_FALSE(g.step(runBudgetEntry));
  EXPECT_EQ(g.trimmedRow(23), "Enter other items to be budgeted .  D=Done  E=Error  Z=Menu  H=Help");
  // Column 32 is the gap just before the payment cell, where the marker stands while a payment is
  // asked.
  EXPECT_TEXT_AT(g, 24, 1, "Enter payment required when due. ") << "item 2 starts with the payment";
  EXPECT_EQ(g.text(5, 32, 1), ">");
}

TEST(CreateBudget, AMonthlyBudgetAsksNoWeek) {
  EntryFixture f("M", core::MenuCode::CreateBudget);
  f.keys.line("0");
  f.typeItem({"rent", "600", "M", "0"});  // a monthly item: straight on to the arrears
  EXPECT_FALSE(f.step(runBudgetEntry));
  EXPECT_EQ(f.run.suite.session.weekOfMonth, 0);
  EXPECT_TEXT_AT(f, 2, 1, "#  CODE   INT  ESCROW   BALANCE  PAYMENT FRQ ARREARS  ");
  EXPECT_EQ(f.it(1).frequency, "M");
  for (int w = 1; w <= 5; ++w) EXPECT_EQ(f.it(1).dueWeekFlag[static_cast<size_t>(w)], 0);
  EXPECT_EQ(f.trimmedRow(24), kCodePrompt);
  EXPECT_TEXT_AT(f, 5, 1, " 2>");
  EXPECT_EQ(f.run.w.currentItem, 2);
}

TEST(CreateBudget, ATwiceMonthlyBudgetAsksThePaydayWithoutTheWeekScreen) {
  EntryFixture f("S", core::MenuCode::CreateBudget);
  f.keys.line("1");
  EXPECT_FALSE(f.step(runBudgetEntry));
  EXPECT_EQ(f.trimmedRow(24), "Is this the 1st or 2nd payday of the month? (1 or 2) (Z=Menu)");
  // Blank rows show that the week screen was not drawn, which is why the second run types its
  // payday without a leading space.
  for (int row = 1; row <= 22; ++row) EXPECT_EQ(f.trimmedRow(row), "") << row;

  EntryFixture g("S", core::MenuCode::CreateBudget);
  g.keys.line("1");
  g.keys.type("2");
  EXPECT_FALSE(g.step(runBudgetEntry));
  EXPECT_EQ(g.run.suite.session.paydayNumber, 2);
  EXPECT_EQ(g.run.suite.data.timePaymentCount, 1);
  EXPECT_EQ(g.trimmedRow(24), kCodePrompt);
}

TEST(CreateBudget, ZAtTheCountOrTheWeekLeavesAtOnce) {
  EntryFixture f("W", core::MenuCode::CreateBudget);
  f.keys.line("Z");
  // Z raises the save question, and N answers it with no. The count is a typed line, while the
  // week question below takes Z as a single key.
  f.keys.type("N");
  ASSERT_TRUE(f.step(runBudgetEntry));
  EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::NotSaved);

  EntryFixture g("B", core::MenuCode::CreateBudget);
  g.keys.line("3");
  g.keys.type(" ZN");
  ASSERT_TRUE(g.step(runBudgetEntry));
  EXPECT_EQ(g.run.suite.menuReturn, core::MenuReturn::NotSaved);
  EXPECT_EQ(g.run.suite.session.weekOfMonth, 0);
}

TEST(CreateBudget, DoneWithoutMiscAsksTheSameCodeAgain) {
  EntryFixture f("W", core::MenuCode::CreateBudget);
  f.keys.line("0");
  f.keys.type(" 1");
  f.keys.line("d");
  // D at a code prompt is refused while MISC is missing: one key clears the reminder and item 1 is
  // asked again. At a later field of an item, D does end the entry.
  f.keys.type(" ");  // past the MISC reminder
  EXPECT_FALSE(f.step(runBudgetEntry));
  EXPECT_EQ(f.trimmedRow(24), kCodePrompt);
  EXPECT_EQ(f.run.w.currentItem, 1);
  EXPECT_EQ(f.run.w.miscMissing, 0);
  EXPECT_EQ(f.text(4, 3, 1), ">");
}

TEST(CreateBudget, ErrorAtAPromptCorrectsAnEarlierItemAndAsksAgain) {
  EntryFixture f("W", core::MenuCode::CreateBudget);
  f.keys.line("0");
  f.keys.type(" 1");
  f.typeItem({"home", "100", "W"});
  f.keys.line("e");
  // Inside the editor H is the scan code of the up arrow, not Help. It moves the marker from item
  // 2's code at row 5 to item 1's at row 4, where R opens the field.
  f.keys.type("HR");  // up to item 1's code, correct it
  f.keys.line("house");
  f.keys.type("D");
  EXPECT_FALSE(f.step(runBudgetEntry)) << f.dump();
  EXPECT_EQ(f.it(1).itemCode, "HOUSE");
  EXPECT_TEXT_AT(f, 4, 1, " 1 HOUSE");
  EXPECT_EQ(f.trimmedRow(24), kCodePrompt);
  // The correction makes item 1 current for a while, so the saved item and row must be restored or
  // the entry would go on in the wrong slot.
  EXPECT_EQ(f.run.w.currentItem, 2);
  EXPECT_EQ(f.run.w.entryRow, 5);
  EXPECT_EQ(f.text(5, 3, 1), ">");
  EXPECT_EQ(f.text(4, 3, 1), " ");
  EXPECT_EQ(f.trimmedRow(23), "Enter other items to be budgeted .  D=Done  E=Error  Z=Menu  H=Help");
}

TEST(CreateBudget, DoneAtALaterFieldEndsTheEntryWithoutAStaleMiscReminder) {
  EntryFixture f("W", core::MenuCode::CreateBudget);
  f.keys.line("0");
  f.keys.type(" 1");
  f.typeItem({"rent", "D"});
  f.keys.type(" ");  // past the MISC reminder
  ASSERT_TRUE(f.step(runBudgetEntry)) << f.dump();
  EXPECT_EQ(f.it(1).itemCode, "RENT");
  // D at the payment prompt stores no payment, but the code typed before it is kept.
  EXPECT_FLOAT_EQ(f.it(1).payment, 0);
  EXPECT_EQ(f.run.w.miscMissing, 0);
}

TEST(CreateBudget, ABlankLastSlotEndsTheEntry) {
  EntryFixture f("W", core::MenuCode::CreateBudget);
  f.completeList(3);
  f.it(2) = core::BudgetItem{};
  f.it(2).itemCode = "-----";
  f.it(2).frequency = "0";
  f.it(3).itemCode = "LAST";
  f.keys.line("0");
  f.keys.type(" 1");
  // The entry starts at vacant slot 2 and goes on to slot 3, the last by itemCount, although that
  // one is filled. The second blank line replaces LAST with dashes, and passing the last slot ends
  // the entry without MISC.
  f.keys.line("");
  f.keys.line("");
  ASSERT_TRUE(f.step(runBudgetEntry)) << f.dump();
  EXPECT_EQ(f.it(2).frequency, "-");
  EXPECT_EQ(f.it(3).itemCode, "-----");
}

TEST(CreateBudget, ACompleteBudgetTakesTheNewCountAndWeekAndOnlyDrawsTheTable) {
  EntryFixture f("B", core::MenuCode::CreateBudget);
  f.completeList(12);
  f.keys.line("4");
  f.keys.type(" 3");
  // Drawing meets no vacant slot and returns 13, one past itemCount, so there is no item left to
  // ask.
  ASSERT_TRUE(f.step(runBudgetEntry)) << f.dump();
  EXPECT_EQ(f.run.suite.data.timePaymentCount, 4);
  EXPECT_EQ(f.run.suite.session.weekOfMonth, 3);
  EXPECT_TEXT_AT(f, 15, 1, "12 MISC");
}

TEST(DisplayBudget, ACompleteShortListIsDrawnWithoutAPrompt) {
  EntryFixture f("W", core::MenuCode::DisplayBudget);
  f.completeList(12);
  ASSERT_TRUE(f.step(runBudgetEntry));
  EXPECT_EQ(f.run.suite.session.weekOfMonth, 0) << "no week question in Display";
  EXPECT_TEXT_AT(f, 15, 1, "12 MISC");
  EXPECT_EQ(f.trimmedRow(24), "");
}

TEST(DisplayBudget, ATwiceMonthlyBudgetAsksThePayday) {
  EntryFixture f("S", core::MenuCode::DisplayBudget);
  f.completeList(12);
  f.keys.type("1");
  ASSERT_TRUE(f.step(runBudgetEntry));
  EXPECT_EQ(f.run.suite.session.paydayNumber, 1);
  EXPECT_TEXT_AT(f, 15, 1, "12 MISC");
}

TEST(DisplayBudget, TheEntryResumesAtTheFirstVacantSlot) {
  EntryFixture f("W", core::MenuCode::DisplayBudget);
  f.completeList(5);
  // With room for 38 items and five filled, drawing stops at slot 6, and that is where the entry
  // resumes.
  f.run.suite.data.itemCount = 38;
  f.it(5).itemCode = "I5";
  EXPECT_FALSE(f.step(runBudgetEntry));
  EXPECT_TEXT_AT(f, 9, 1, " 6>");
  EXPECT_EQ(f.trimmedRow(24), kCodePrompt);
  EXPECT_EQ(f.run.w.firstEntryItem, 6);

  EntryFixture g("W", core::MenuCode::DisplayBudget);  // a vacant slot in the right half
  g.completeList(24);
  g.run.suite.data.itemCount = 38;
  g.it(24).itemCode = "I24";
  EXPECT_FALSE(g.step(runBudgetEntry));
  // The right half begins with item 20 on row 4, so item 25 is on row 9.
  EXPECT_TEXT_AT(g, 9, 54, "25>");
  EXPECT_EQ(g.trimmedRow(24), kCodePrompt);
}

TEST(DisplayBudget, AnAddedItemNeedsTheWeekBeforeItsArrears) {
  // Display asks no week in a weekly budget; the due week's arrears then ask it.
  EntryFixture f("W", core::MenuCode::DisplayBudget);
  f.completeList(5);
  f.run.suite.data.itemCount = 38;
  f.it(5).itemCode = "I5";
  f.typeItem({"rent", "600", "M"});
  f.keys.type("2");  // due week
  EXPECT_FALSE(f.step(runBudgetEntry));
  EXPECT_EQ(f.trimmedRow(24), "Which Week of the month? (1-5) (Z=Menu)");
  // The due week is already stored when the session's week is asked, since weekOfMonth is still 0
  // and the arrears depend on it.
  EXPECT_EQ(f.it(6).dueWeekFlag[2], 1);
}

TEST(AddedItem, OnlyThePreparedSlotIsEntered) {
  EntryFixture f("W", core::MenuCode::AddDelete);
  f.completeList(12);
  f.run.w.redoFlag = RedoFlag::LeftRowPrepared;
  // savedItem names the slot to enter, and redoFlag tells which half it is in: item 5 is on the
  // left, item 22 below on the right.
  f.run.w.savedItem = 5;
  f.keys.type("3");  // the week question comes first
  f.typeItem({"new", "10", "W"});
  ASSERT_TRUE(f.step(runBudgetEntry)) << f.dump();
  EXPECT_EQ(f.run.suite.session.weekOfMonth, 3);
  EXPECT_EQ(f.it(5).itemCode, "NEW");
  EXPECT_EQ(f.it(6).itemCode, "I6");
  EXPECT_EQ(f.keys.keysLeft(), 0u);

  EntryFixture g(
      "M",
      core::MenuCode::AddDelete);  // no question in a monthly budget; a blank code ends the entry
  g.completeList(12);
  g.run.w.redoFlag = RedoFlag::RightRowPrepared;
  g.run.w.savedItem = 22;
  g.run.suite.data.itemCount = 25;
  for (int i = 13; i <= 25; ++i) g.it(i).itemCode = "J" + std::to_string(i);
  g.run.w.addingItem = 1;
  g.keys.line("");
  ASSERT_TRUE(g.step(runBudgetEntry)) << g.dump();
  EXPECT_EQ(g.it(22).itemCode, "-----");
  // In a normal entry a blank code moves on to the next item; for an added item it must stop
  // there, or J23 would be overwritten.
  EXPECT_EQ(g.it(23).itemCode, "J23") << "the next item is not asked in its place";
  EXPECT_EQ(g.keys.keysLeft(), 0u);
}

TEST(AddedItem, WithoutAPreparedSlotTheTableIsOnlyRedrawn) {
  EntryFixture f("W", core::MenuCode::AddDelete);
  f.completeList(12);
  f.it(4) = core::BudgetItem{};
  f.it(4).itemCode = "-----";
  f.it(4).frequency = "0";
  ASSERT_TRUE(f.step(runBudgetEntry));
  EXPECT_TEXT_AT(f, 6, 1, " 3 I3");
  // Drawing ends at vacant slot 4, so row 7 stays empty even though items 5 to 12 are filled, and
  // no prompt is opened for the gap.
  EXPECT_EQ(f.trimmedRow(7), "");
}

}  // namespace
}  // namespace tallyset
