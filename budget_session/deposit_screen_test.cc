/*
 * Plays typed keys into the deposit step and checks the screen rows, the budget in memory, the
 * saved data and the journal. A step call returns false when the keys run out at a question, which
 * leaves that question on the screen to be checked, and true when the step has ended. The next
 * call starts again at the first question, so a test that goes further has to type the earlier
 * answers again. Expected figures rest on the fixture's weekly budget: five items with 405.37 set
 * aside in all, PAY at 500 and 1000 in checking.
 */
#include "budget_session/deposit_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "budget_session/session_journal.h"
#include "budget_session/session_test_fixture.h"

namespace budget {
namespace {

using test_support::SessionFixture;

// The envelopes of items 1..5 after a step.
void expectEnvelopes(const core::BudgetData& data, const float (&expected)[5]) {
  // Item numbers start at 1 and the array at 0, hence the i - 1.
  for (int i = 1; i <= 5; ++i)
    EXPECT_FLOAT_EQ(data.items[static_cast<size_t>(i)].reserveHeld, expected[i - 1])
        << "item " << i;
}

TEST(DepositScreen, OffersTheIncomeAndSharesItOutByTheShares) {
  // With no keys typed the step stops at its first question, before a total can be drawn.
  SessionFixture f;
  EXPECT_FALSE(f.step(runDepositStep));
  EXPECT_EQ(f.trimmedRow(24), "Amount from PAY? (Enter =    500.00)");
  EXPECT_EQ(f.trimmedRow(22), "") << "no totals before the deposit is known";
  f.keys.type("\r");
  EXPECT_FALSE(f.step(runDepositStep));
  const char* rows[] = {
      "DEPOSIT  Session 01-08-27",           "No Code    Share Set aside  Arrears",
      " 1 CAR     69.23     69.23     0.00", " 2 RENT   184.61    184.61     0.00",
      " 3 INS     11.53     11.53     0.00", " 4 GROC   120.00    120.00     0.00",
      " 5 MISC    20.00     20.00     0.00",
  };
  // rows[0] is screen row 1, so the items start in row 3 and item n stands in row n + 2.
  for (int r = 0; r < 7; ++r) EXPECT_EQ(f.trimmedRow(r + 1), rows[r]) << f.dump();
  // 69.23 + 184.61 + 11.53 + 120 + 20 = 405.37, and 500 - 405.37 leaves 94.63.
  EXPECT_EQ(f.trimmedRow(22), "Deposit    500.00  Set aside    405.37  Free rest     94.63");
  EXPECT_EQ(f.trimmedRow(23), "D=Done  E=Error  Z=Menu  H=Help");
  EXPECT_EQ(f.trimmedRow(24), "Set aside as shown? D=Done  E=Error (correct)");

  f.keys.type("\rDN");  // the deposit, done, the free rest stays free
  ASSERT_TRUE(f.step(runDepositStep)) << f.dump();
  EXPECT_EQ(f.trimmedRow(22), "Deposit    500.00  Set aside    405.37  Free rest     94.63")
      << "the page drawn again after the save";
  expectEnvelopes(f.run.suite.data, {69.23f, 184.61f, 11.53f, 120, 20});
  // Only the deposit moves the checking balance, 1000 + 500. The set-asides divide that money up
  // without taking it out of the account.
  EXPECT_FLOAT_EQ(f.run.suite.data.checkingBalance, 1500);
  const core::BudgetData saved = f.savedData();
  expectEnvelopes(saved, {69.23f, 184.61f, 11.53f, 120, 20});
  EXPECT_FLOAT_EQ(saved.checkingBalance, 1500);
}

// PAY every week and SIDE once a month: each is asked with what it brings
// as it arrives, SIDE's frequency the first time, and each is booked to its
// own income account.
TEST(DepositScreen, EachIncomeSourceIsAskedAndBookedToItsOwnAccount) {
  core::BudgetData data = test_support::weeklyBudget();
  data.incomes[2].incomeCode = "SIDE";
  data.incomes[2].incomeFigure = 93.02f;  // purserep's weekly share of 400 a month
  SessionFixture f(data);
  // Enter takes PAY's 500 as offered, and the keys run out at the question for SIDE.
  f.keys.line("");
  EXPECT_FALSE(f.step(runDepositStep));
  EXPECT_EQ(f.trimmedRow(24), "Amount from SIDE? (Enter =     93.02)")
      << "before its first deposit, its share of the period";
  EXPECT_EQ(f.trimmedRow(23), "Enter=the amount shown  D=Done (no more sources)  Z=Menu  H=Help");
  f.keys.line("");
  f.keys.line("400");
  EXPECT_FALSE(f.step(runDepositStep));
  EXPECT_EQ(f.trimmedRow(24), "How often does SIDE's money come in? (for the next deposits)");
  EXPECT_EQ(f.trimmedRow(25),
            "W=weekly B=biweekly T=twice monthly M=monthly Q=quarterly S=semiannual A=annual");
  f.keys.line("");
  f.keys.line("400");
  // M says that SIDE comes monthly, D accepts the set-asides and N leaves the free rest free.
  f.keys.type("MDN");
  ASSERT_TRUE(f.step(runDepositStep)) << f.dump();
  EXPECT_FLOAT_EQ(f.run.suite.data.checkingBalance, 1900);
  EXPECT_EQ(f.savedData().incomes[2].incomeExtra2, 4) << "monthly, kept for the next deposits";
  const std::string journal = testing_support::readFile(f.dir / "BUDGLOG.journal");
  // The text searched for starts at the bracket that closes the entry's id, so the date and id
  // before it do not matter. Free money gets the sum, 500 + 400 = 900, against one income line for
  // each source.
  EXPECT_NE(journal.find(") deposit from PAY, SIDE\n"
                         "    assets:checking:free  $900.00\n"
                         "    income:PAY            $-500.00\n"
                         "    income:SIDE           $-400.00\n"),
            std::string::npos)
      << journal;
}

// A week later PAY comes again and SIDE does not: SIDE is offered at 0,
// PAY at what it brought. A month after SIDE's deposit it is offered again.
TEST(DepositScreen, ASourceIsOfferedWhenItsMoneyHasComeAgain) {
  core::BudgetData data = test_support::weeklyBudget();
  data.incomes[2].incomeCode = "SIDE";
  data.incomes[2].incomeExtra2 = 4;
  SessionFixture f(data);
  // Stands for an earlier deposit, one week before the fixture's session of 01-08-27. PAY brought
  // 510 in it, not its usual 500, so an offer taken from the journal can be told from one taken
  // from the budget.
  ASSERT_TRUE(appendToJournal(f.dir.path(),
                              "2027-01-01 (00000000000000a1) deposit from PAY, SIDE\n"
                              "    assets:checking:free  $910.00\n"
                              "    income:PAY            $-510.00\n"
                              "    income:SIDE           $-400.00\n\n"));
  f.keys.line("");
  EXPECT_FALSE(f.step(runDepositStep));
  EXPECT_EQ(f.trimmedRow(24), "Amount from SIDE? (Enter =      0.00)");
  // Now 35 days after the entry, so a month has passed for SIDE. The runs before this one stopped
  // at a question and recorded nothing, so the journal still holds only the entry above.
  f.run.suite.session.sessionDate = "02-05-27";
  f.keys.line("");
  EXPECT_FALSE(f.step(runDepositStep));
  EXPECT_EQ(f.trimmedRow(24), "Amount from SIDE? (Enter =    400.00)");
  f.keys.line("");
  f.keys.line("D");
  EXPECT_FALSE(f.step(runDepositStep));
  // Five weeks at 510 make 2550. D at SIDE's question ends the sources, so its 400 is not in the
  // total.
  EXPECT_EQ(f.trimmedRow(22).substr(0, 18), "Deposit   2550.00 ") << "PAY five weeks on";
}

TEST(DepositScreen, TheFreeRestMayGoIntoMisc) {
  SessionFixture f;
  f.keys.type("\rD");
  EXPECT_FALSE(f.step(runDepositStep));
  EXPECT_EQ(f.trimmedRow(24), "Put the free rest of     94.63 into MISC? (Y/N)");
  EXPECT_EQ(f.trimmedRow(23), "Y=Yes  N=No  Z=Menu  H=Help") << "D and E do not apply here";
  f.keys.type("\rDY");
  ASSERT_TRUE(f.step(runDepositStep)) << f.dump();
  // MISC holds its own 20 and the free rest: 20 + 94.63 = 114.63.
  expectEnvelopes(f.run.suite.data, {69.23f, 184.61f, 11.53f, 120, 114.63f});
}

TEST(DepositScreen, WithPrintingOnTheSaveOffersToPrintThePage) {
  SessionFixture f;
  f.run.suite.session.printEnabled = 1;
  f.keys.type("\rDN");
  // The step has not ended, since it waits at the print question, yet the file read below already
  // holds the deposit.
  EXPECT_FALSE(f.step(runDepositStep));
  EXPECT_EQ(f.trimmedRow(24), "Do you want to print this page? (Y/N)");
  EXPECT_FLOAT_EQ(f.savedData().checkingBalance, 1500) << "saved before the offer";
}

TEST(DepositScreen, AShortDepositIsSaidPlainlyAndRecorded) {
  SessionFixture f;
  f.keys.line("300");
  EXPECT_FALSE(f.step(runDepositStep));
  EXPECT_EQ(f.trimmedRow(22),
            "Deposit    300.00  Set aside    405.37  Short by     105.37 from free money");
  // The figure's place follows from the text before it: "Deposit " and its figure end in column
  // 17, "Set aside" and its figure in 38, and "Short by" with its blanks in 50. The nine places of
  // the mask are then 51 to 59, and 61 is the first letter of "from".
  for (int column = 51; column <= 59; ++column) EXPECT_TRUE(f.inMarkerColour(22, column)) << column;
  EXPECT_FALSE(f.inMarkerColour(22, 61));
  f.keys.line("300");
  f.keys.type("D");  // no free rest: no MISC question
  ASSERT_TRUE(f.step(runDepositStep)) << f.dump();
  expectEnvelopes(f.run.suite.data, {69.23f, 184.61f, 11.53f, 120, 20});
  // 1000 + 300: the shortfall of 105.37 comes out of free money, not out of the account's balance.
  EXPECT_FLOAT_EQ(f.run.suite.data.checkingBalance, 1300);
}

TEST(DepositScreen, TheEditorCorrectsOneItemsSetAside) {
  SessionFixture f;
  f.keys.line("");
  f.keys.type("E{UP}{DOWN}R");  // up on the first item stays there
  EXPECT_FALSE(f.step(runDepositStep));
  EXPECT_EQ(f.trimmedRow(23), "Use Arrow keys to move Cursor. R=Ready to correct. D=Done  Z=Menu");
  EXPECT_EQ(f.trimmedRow(24), "Set aside for RENT? (Enter =   184.61)");
  EXPECT_EQ(f.text(4, 18, 1), ">");
  EXPECT_TRUE(f.inMarkerColour(4, 18));
  EXPECT_EQ(f.text(3, 18, 1), " ") << "the marker left the first item";

  f.keys.line("");
  f.keys.type("E{UP}{DOWN}R");
  f.keys.line("250");
  // From RENT three moves reach MISC, the fifth item in row 7; the other two have nowhere to go.
  f.keys.type("{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}");  // down on the last item stays there
  EXPECT_FALSE(f.step(runDepositStep));
  EXPECT_EQ(f.trimmedRow(4), " 2 RENT   184.61    250.00     0.00");
  EXPECT_EQ(f.trimmedRow(22), "Deposit    500.00  Set aside    470.76  Free rest     29.24");
  EXPECT_EQ(f.text(7, 18, 1), ">");

  f.keys.line("");
  f.keys.type("E{DOWN}R");
  f.keys.line("250");
  f.keys.type("DDN");  // the editor, the set-aside, no MISC
  ASSERT_TRUE(f.step(runDepositStep)) << f.dump();
  expectEnvelopes(f.run.suite.data, {69.23f, 250, 11.53f, 120, 20});
  // 250 set aside against a share of 184.61 is 65.39 more than the period asks for. CAR got
  // exactly its share and stays at 0.
  EXPECT_FLOAT_EQ(f.item(2).arrears, 65.39f) << "more than the share catches up";
  EXPECT_FLOAT_EQ(f.item(1).arrears, 0);
}

TEST(DepositScreen, ACorrectedRowIsDrawnAfreshWithNothingLeftOfTheWiderAmount) {
  SessionFixture f;
  f.keys.line("");
  f.keys.type("ER");
  f.keys.line("100000");
  f.keys.type("R");
  f.keys.line("5");
  EXPECT_FALSE(f.step(runDepositStep));
  // Compares the row untrimmed, so that a stray character after the arrears would fail the test
  // too.
  EXPECT_EQ(f.row(3).substr(0, 40), " 1 CAR     69.23 >    5.00     0.00     ") << f.dump();
}

TEST(DepositScreen, ARowPushedPastTheMiddleIsDrawnAfreshWhole) {
  core::BudgetData data = test_support::weeklyBudget();
  data.items[2].budgetFigure = 12345.67f;
  data.items[2].arrears = -12345.67f;
  SessionFixture f(data);
  f.keys.line("");
  f.keys.type("E{DOWN}R");
  f.keys.line("100000");
  f.keys.type("R");
  f.keys.line("5");
  EXPECT_FALSE(f.step(runDepositStep));
  // The share takes nine places instead of seven and pushes the rest two columns right. The
  // arrears, ten characters with their sign and the %, then end in column 39, and the blanks after
  // them are compared as well.
  EXPECT_EQ(f.row(4).substr(0, 45), " 2 RENT  %12345.67 >    5.00 %-12345.67      ") << f.dump();
}

TEST(DepositScreen, AFigureWiderThanItsMaskMovesTheRestOfTheRowRight) {
  core::BudgetData data = test_support::weeklyBudget();
  data.items[2].budgetFigure = 12345.67f;
  SessionFixture f(data);
  f.keys.line("");
  f.keys.type("ER");
  f.keys.line("99999.99");
  f.keys.type("{DOWN}");
  EXPECT_FALSE(f.step(runDepositStep));
  EXPECT_EQ(f.trimmedRow(3), " 1 CAR     69.23  99999.99     0.00");  // the largest typed
  // A share with five digits before the point does not fit ####.## and is printed whole behind a
  // %. The set-aside's mask has five places there, so 12345.67 fits it and gets no %.
  EXPECT_EQ(f.trimmedRow(4), " 2 RENT  %12345.67 >12345.67     0.00")
      << "the marker stands before the set-aside";
  EXPECT_TRUE(f.inMarkerColour(4, 20));
}

TEST(DepositScreen, TheSaveQuestionLeavesNoHelpLineBehindAfterTheSavingsScreens) {
  SessionFixture f;
  f.run.suite.session.keepRightPanel = 1;  // handed over after purserep's savings screens
  // The editor's help line has 65 characters; blanking only up to column 61 would leave "Menu"
  // standing in row 23.
  f.keys.type("\rEZ");
  EXPECT_FALSE(f.step(runDepositStep));
  EXPECT_EQ(f.trimmedRow(23), "") << "the editor's help line is longer than 61 columns";
  EXPECT_EQ(f.trimmedRow(24), "Save data? (Y/N)");
}

TEST(DepositScreen, RefusedEntriesAreSaidAndAskedAgain) {
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"abc", "Your entry, ABC is not an amount (0 to 99999.99). Press any key"},
      {"-5", "Your entry, -5 is not an amount (0 to 99999.99). Press any key"},
      {"12.345", "Your entry, 12.345 is not an amount (0 to 99999.99). Press any key"},
      {"100000", "Your entry, 100000 is not an amount (0 to 99999.99). Press any key"},
      {"e", "Your entry, E does not apply here. Press any key"},
  };
  // Each entry gets its own fixture. The first run stops at the refusal, the second answers it
  // with a blank and has to find the same question with the same offer. The messages show the
  // entry in capitals, whatever was typed.
  for (const auto& c : cases) {
    SessionFixture f;
    f.keys.line(c.typed);
    EXPECT_FALSE(f.step(runDepositStep));
    EXPECT_EQ(f.trimmedRow(24), c.message);
    f.keys.line(c.typed);
    f.keys.type(" ");
    EXPECT_FALSE(f.step(runDepositStep));
    EXPECT_EQ(f.trimmedRow(24), "Amount from PAY? (Enter =    500.00)") << c.typed;
  }
}

TEST(DepositScreen, HelpExplainsTheFieldAndPutsTheScreenBack) {
  SessionFixture f;
  f.keys.line("h");
  EXPECT_FALSE(f.step(runDepositStep));
  EXPECT_EQ(f.text(9, 12, 28), "AMOUNT FROM AN INCOME SOURCE");
  EXPECT_EQ(f.cell(9, 12).fg, f.colour(core::helpBoxFg));
  EXPECT_EQ(f.cell(9, 12).bg, f.colour(core::helpBoxBg));
  EXPECT_EQ(f.text(17, 12, 26), "Press any key to continue.");
  f.keys.line("h");
  f.keys.type(" ");
  EXPECT_FALSE(f.step(runDepositStep));
  // Five items fill rows 3 to 7, so row 9 is empty unless the box is on it.
  EXPECT_EQ(f.trimmedRow(9), "") << "the box is gone";
  EXPECT_EQ(f.trimmedRow(3), " 1 CAR     69.23     69.23     0.00");
  EXPECT_EQ(f.trimmedRow(24), "Amount from PAY? (Enter =    500.00)");
}

// Z and Y at the last question: what was saved stays, and the deposit
// under way is said not to be recorded.
TEST(DepositScreen, ZThenYSaysTheDepositWasNotRecorded) {
  SessionFixture f;
  f.keys.type("\rDZY");
  EXPECT_FALSE(f.step(runDepositStep));
  EXPECT_EQ(f.trimmedRow(24), "Saved. The deposit was not recorded. Press any key");
  // The last blank answers the message, and only then does the step end.
  f.keys.type("\rDZY ");
  ASSERT_TRUE(f.step(runDepositStep));
  EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::Saved);
  // A recorded deposit would have made this 1500.
  EXPECT_FLOAT_EQ(f.savedData().checkingBalance, 1000);
}

TEST(DepositScreen, ZAsksToSaveAndNLeavesTheDataAsSaved) {
  // Z typed at the amount, at the set-aside question, inside the editor.
  for (const char* keys : {"Z\r", "\rZ", "\rEZ"}) {
    // Z at the amount is part of a typed line and needs Enter, while the set-aside question and
    // the editor take it as a single key. Each way out is played three times: up to the save
    // question, up to the message after N, and past that message.
    SessionFixture f;
    const std::string before = testing_support::readFile(f.dir / "BUDGDATA");
    f.keys.type(keys);
    EXPECT_FALSE(f.step(runDepositStep));
    EXPECT_EQ(f.trimmedRow(24), "Save data? (Y/N)") << keys;
    f.keys.type(keys);
    f.keys.type("N");
    EXPECT_FALSE(f.step(runDepositStep)) << keys;
    EXPECT_EQ(f.trimmedRow(24), "The deposit was not recorded. Press any key") << keys;
    f.keys.type(keys);
    f.keys.type("N ");
    ASSERT_TRUE(f.step(runDepositStep)) << keys;
    EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::NotSaved);
    EXPECT_EQ(testing_support::readFile(f.dir / "BUDGDATA"), before) << "nothing written";
  }
}

}  // namespace
}  // namespace budget
