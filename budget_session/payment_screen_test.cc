/*
 * Runs the Pay bills step against scripted keys, then checks the screen rows, the items in memory
 * and the saved BUDGDATA file. When the script runs out of keys, the step stops where it was
 * waiting and `f.step` returns false, so the rows show the question reached; D makes it return
 * true. A later call starts again from the item list, which is why tests type the item number and
 * amount anew to get one question further. Item n stands on screen row n + 2.
 */
#include "budget_session/payment_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "budget_session/session_test_fixture.h"

namespace budget {
namespace {

using test_support::SessionFixture;

// The session date 01-08-27 is the second Friday of January, so the week is 2: CAR is due then,
// while RENT waits for week 1.
TEST(PaymentScreen, TheBillsDueThisPeriodAreMarked) {
  SessionFixture f;
  EXPECT_FALSE(f.step(runPaymentStep));
  const char* rows[] = {
      "PAY BILLS  Session 01-08-27",      "No Code   Payment Envelope F Due",
      " 1 CAR     300.00     0.00 M DUE", " 2 RENT    800.00     0.00 M",
      " 3 INS     150.00     0.00 Q DUE", " 4 GROC    120.00     0.00 W",
      " 5 MISC     20.00     0.00 W",
  };
  // `rows` counts from 0 and the screen from 1, so `rows[2]`, the first item, is compared with row
  // 3.
  for (int r = 0; r < 7; ++r) EXPECT_EQ(f.trimmedRow(r + 1), rows[r]) << f.dump();
  EXPECT_EQ(f.trimmedRow(22), "Checking   1000.00   Bills due this period are marked DUE");
  EXPECT_EQ(f.trimmedRow(23), "D=Done  Z=Menu  H=Help");
  EXPECT_EQ(f.trimmedRow(24), "Number of the item paid? (D=Done)");
  // Rows 3 and 5 are CAR and INS. The code field takes columns 4 to 8, coloured to its end even
  // where a short code leaves blanks, and DUE takes columns 30 to 32.
  for (int row : {3, 5}) {
    for (int column : {4, 8, 30, 32})
      EXPECT_TRUE(f.inMarkerColour(row, column)) << row << "," << column;
  }
  for (int column : {4, 30}) EXPECT_FALSE(f.inMarkerColour(4, column)) << "RENT is due in week 1";
  EXPECT_FALSE(f.inMarkerColour(3, 12)) << "only the code and DUE stand out";
}

// A figure too wide for its column is shown whole behind a % sign. 123456.78 ends two columns
// further right than 0.00 would, so DUE moves from column 30 to 32, and the marker colour has to
// move with it instead of staying at fixed columns.
TEST(PaymentScreen, AFigureWiderThanItsMaskMovesTheRestOfTheRowRight) {
  SessionFixture f;
  f.item(1).reserveHeld = 123456.78f;
  f.item(2).payment = 123456.78f;
  EXPECT_FALSE(f.step(runPaymentStep));
  EXPECT_EQ(f.trimmedRow(3), " 1 CAR     300.00 %123456.78 M DUE");
  EXPECT_EQ(f.trimmedRow(4), " 2 RENT  %123456.78     0.00 M");
  for (int column = 32; column <= 34; ++column) EXPECT_TRUE(f.inMarkerColour(3, column)) << column;
}

TEST(PaymentScreen, AnUnknownWeekIsAskedBeforeTheBillsDueAreMarked) {
  SessionFixture f;
  // 0 stands for a week not known yet; the marks depend on the week, so it is asked before the
  // list can be drawn.
  f.run.suite.session.weekOfMonth = 0;  // handed over by a program started cold
  EXPECT_FALSE(f.step(runPaymentStep));
  EXPECT_EQ(f.trimmedRow(24), "Which Week of the month? (1-5) Enter = 2, from 01-08-27 (Z=Menu)")
      << "the second Friday of the month";
  // The week is taken from a single key, without Enter. Choosing 1 over the offered 2 moves the
  // DUE mark from CAR to RENT.
  f.keys.type("1");
  EXPECT_FALSE(f.step(runPaymentStep));
  EXPECT_EQ(f.run.suite.session.weekOfMonth, 1);
  EXPECT_EQ(f.trimmedRow(3), " 1 CAR     300.00     0.00 M");
  EXPECT_EQ(f.trimmedRow(4), " 2 RENT    800.00     0.00 M DUE");
}

TEST(PaymentScreen, ATimePaymentShowsItsSplitAndIsRecorded) {
  SessionFixture f;
  f.keys.line("1");
  EXPECT_FALSE(f.step(runPaymentStep));
  EXPECT_EQ(f.trimmedRow(24), "Amount paid to CAR? (Enter =   300.00)");
  // The run above ended at the amount question, so the item number is typed again. The empty line
  // is Enter alone, which takes the offered 300.00.
  f.keys.line("1");
  f.keys.line("");
  EXPECT_FALSE(f.step(runPaymentStep));
  // The 300.00 paid covers 60.00 of interest first; the remaining 240.00 lowers the balance from
  // 6000.00 to 5760.00.
  EXPECT_EQ(f.trimmedRow(22),
            "Interest   60.00  Escrow    0.00  Principal   240.00  Balance after   5760.00");
  EXPECT_EQ(f.trimmedRow(24), "Record   300.00 paid to CAR? (Y/N)");
  EXPECT_EQ(f.trimmedRow(25), "CAR's envelope lacks 300.00: that much comes from free money");
  f.keys.line("1");
  f.keys.line("");
  f.keys.type("Y");
  EXPECT_FALSE(f.step(runPaymentStep));
  EXPECT_FLOAT_EQ(f.item(1).reserveHeld, 0) << "the shortfall came from free money";
  EXPECT_FLOAT_EQ(f.item(1).arrears, -300) << "and the item is behind by it";
  EXPECT_FLOAT_EQ(f.item(1).balance, 5760);
  // Checking falls by the whole payment, 1000 - 300, whether the money came from the envelope or
  // from free money.
  EXPECT_FLOAT_EQ(f.run.suite.data.checkingBalance, 700);
  // Read back from the file, which shows that the payment was saved as it was recorded, without
  // leaving the step.
  const core::BudgetData saved = f.savedData();
  EXPECT_FLOAT_EQ(saved.items[1].balance, 5760);
  EXPECT_FLOAT_EQ(saved.checkingBalance, 700);
  // The list again: the bill paid for its due date, with the date.
  EXPECT_EQ(f.trimmedRow(3), " 1 CAR     300.00     0.00 M PAID 01-08");
  for (int column : {4, 30}) EXPECT_FALSE(f.inMarkerColour(3, column)) << column;
  EXPECT_EQ(f.trimmedRow(24), "Number of the item paid? (D=Done)");
}

TEST(PaymentScreen, AnotherAmountForABillWithoutSplit) {
  // 500 against RENT's 800 leaves 300 open, so the step first asks whether the bill is settled.
  // Paying the offered amount, as the CAR test does, goes straight to the Record question.
  SessionFixture f;
  f.keys.line("2");
  f.keys.line("500");
  EXPECT_FALSE(f.step(runPaymentStep));
  EXPECT_EQ(f.trimmedRow(22), "Checking   1000.00   Bills due this period are marked DUE")
      << "no split for an item that is not a time-payment account";
  EXPECT_EQ(f.trimmedRow(24), "Paid 500.00 of RENT's bill of 800.00. Is the bill settled? (Y/N)");
  EXPECT_EQ(f.trimmedRow(25),
            "Y = a smaller bill: settled, the rest stays ahead  N = 300.00 still owed");
  EXPECT_EQ(f.trimmedRow(23), "Y=Yes  N=No  Z=Menu  H=Help");
  f.keys.line("2");
  f.keys.line("500");
  f.keys.type("N");
  EXPECT_FALSE(f.step(runPaymentStep));
  EXPECT_EQ(f.trimmedRow(24), "Record   500.00 paid to RENT? (Y/N)");
  f.keys.line("2");
  f.keys.line("500");
  // N answers that the bill is not settled, Y then records the payment. The two questions take one
  // key each, so no Enter stands between them.
  f.keys.type("NY");
  f.keys.line("D");
  ASSERT_TRUE(f.step(runPaymentStep));
  EXPECT_FLOAT_EQ(f.item(2).reserveHeld, 0);
  // RENT has no loan balance to pay down, so the payment leaves this at 0.
  EXPECT_FLOAT_EQ(f.item(2).balance, 0);
  EXPECT_FLOAT_EQ(f.savedData().checkingBalance, 500);
}

TEST(PaymentScreen, NRecordsNothingAndANumberNotListedIsRefused) {
  SessionFixture f;
  const std::string before = testing_support::readFile(f.dir / "BUDGDATA");
  f.keys.line("3");
  f.keys.line("");
  f.keys.type("N");
  // Each refusal waits for a key before the question returns, hence the blank typed after every
  // entry. With five items listed, 0 and 6 are the numbers just outside the list.
  for (const char* typed : {"9", "0", "x", "1.5"}) {
    f.keys.line(typed);
    f.keys.type(" ");
  }
  f.keys.line("6");
  EXPECT_FALSE(f.step(runPaymentStep));
  EXPECT_EQ(f.trimmedRow(24), "Your entry, 6 is not the number of an item listed. Press any key");
  f.keys.line("D");
  ASSERT_TRUE(f.step(runPaymentStep));
  EXPECT_FLOAT_EQ(f.item(3).reserveHeld, 0);
  // The file is compared as a whole, so a save that changed any byte of it would show up here.
  EXPECT_EQ(testing_support::readFile(f.dir / "BUDGDATA"), before);
}

// Paid short with the rest still owed: the bill OWES the rest, which is what
// Pay Bills offers next; paid, the bill is PAID.
TEST(PaymentScreen, WhatIsStillOwedIsShownAndOfferedNext) {
  SessionFixture f;
  f.run.suite.session.weekOfMonth = 1;  // RENT's week
  // The envelope holds the full bill, so paying 500 leaves 300 in it, enough for the rest owed;
  // that keeps arrears at 0, unlike the unfunded CAR payment.
  f.item(2).reserveHeld = 800;
  f.saveDataFile();
  f.keys.line("2");
  f.keys.line("500");
  f.keys.type("NY");
  // The item is chosen again within the same run, so the amount question shows what is offered
  // after the first payment.
  f.keys.line("2");
  EXPECT_FALSE(f.step(runPaymentStep));
  EXPECT_EQ(f.trimmedRow(4), " 2 RENT    800.00   300.00 M OWES 300.00");
  EXPECT_TRUE(f.inMarkerColour(4, 4)) << "still to be paid";
  EXPECT_EQ(f.trimmedRow(24), "Amount paid to RENT? (Enter =   300.00)");
  EXPECT_FLOAT_EQ(f.item(2).arrears, 0) << "the envelope still holds the rest owed";
  // The step is recorded: a new run of the screen pays the rest.
  f.keys.line("2");
  f.keys.line("");
  f.keys.type("Y");
  EXPECT_FALSE(f.step(runPaymentStep));
  EXPECT_EQ(f.trimmedRow(4), " 2 RENT    800.00     0.00 M PAID 01-08");
  EXPECT_FLOAT_EQ(f.item(2).arrears, 0);
}

TEST(PaymentScreen, AnAmountOf0RecordsNothingAndZSaysTheBillWasNotPaid) {
  SessionFixture f;
  const std::string before = testing_support::readFile(f.dir / "BUDGDATA");
  f.keys.line("2");
  f.keys.line("0");
  EXPECT_FALSE(f.step(runPaymentStep));
  EXPECT_EQ(f.trimmedRow(24), "An amount of 0 records nothing. Press any key");
  f.keys.line("2");
  f.keys.line("0");
  f.keys.type(" ");
  f.keys.line("2");
  f.keys.line("");
  // Z leaves the payment at its Y/N question and Y answers "Save data?". Even with that save the
  // file stays the same, because no payment was recorded before it.
  f.keys.type("ZY");
  EXPECT_FALSE(f.step(runPaymentStep));
  EXPECT_EQ(f.trimmedRow(24), "Saved. The payment to RENT was not recorded. Press any key");
  EXPECT_EQ(testing_support::readFile(f.dir / "BUDGDATA"), before);
}

}  // namespace
}  // namespace budget
