// Whole income-and-savings passes walked as a user would, from the menu (or
// from the start of the pass) to the save, with the data file on disk.

#include <gtest/gtest.h>

#include <string>

#include "income_savings/pass_walk_test_support.h"
#include "income_savings/purserep_program.h"

namespace purserep {
namespace {

using testing::kEndSessionFromRow10;
using testing::kEndSessionFromRow13;
using testing::kEndSessionFromRow7;
using testing::PassWalk;

// First lines of the two explanation boxes, as they stand on row 9 from column 11; searching the
// screens for them tells whether a box was shown.
constexpr std::string_view kIncomeBoxLine = "You will now be asked to list the code for each source of";
constexpr std::string_view kSavingsBoxLine = "If you have no savings, press enter at each prompt. If you";
// The message after a first pass, on rows 24 and 25 from column 20. Its lines have 58 and 51
// characters, so 3 and 10 blanks fill the 61 columns up to the edge.
constexpr std::string_view kNextStep1 = "Your next step is to choose option that loads BUDGET. Then";
constexpr std::string_view kNextStep2 = "choose the Deposit option from menu. Press any key.";

std::string blanks(int count) { return std::string(static_cast<size_t>(count), ' '); }

// The savings of an initiate pass: 500.00 in savings, 120.00 of it in the
// reserve account TAX, the other four accounts skipped, no changes.
void typeSavingsEntry(PassWalk& f) {
  // Keys are taken in order, so these must match the questions one for one: the total, code and
  // amount of account 1, empty codes for accounts 2 to 5, then N to the savings changes. An empty
  // code brings no amount question. The free savings become 500 - 120 = 380.
  f.line("500");
  f.line("TAX");
  f.line("120");
  for (int account = 2; account <= 5; ++account) f.line("");
  f.type("N");
}

// The first pass over a new data set: two incomes (300.00 weekly, 520.00 a
// year), the report (310.00 against 170.00), the savings and the balance.
void typeFirstPass(PassWalk& f) {
  f.type("\r");  // the menu opens on Initiate Income/Savings Data
  f.type("x");   // the income explanation
  f.line("JOB");
  f.line("300");
  f.type("W");
  f.line("BONUS");
  // The yearly 520.00 is stored as 10.00 a week (520 / 52), which with the 300.00 of JOB makes the
  // 310.00 of the report.
  f.line("520");
  f.type("A");
  f.line("D");   // no third source
  f.type("N");   // income changes
  f.type("xx");  // the report and the free-amount explanation
  f.type("x");   // the savings explanation
  typeSavingsEntry(f);
  f.line("250.50");
  f.type("N");   // the balance is right
  f.type("x");   // the next-step message
}

// Runs two sessions on one data file: the first has to explain, point to BUDGET and store; the
// second has to leave out the explanations and write the same file again.
TEST(IncomeSavingsPass, FirstPassOnANewDataSetExplainsPointsToBudgetAndIsStored) {
  PassWalk f;
  f.saveToDisk();
  typeFirstPass(f);
  f.type(kEndSessionFromRow13);
  runPurserep(f.run, false);
  // A key left over would mean that an expected question never came.
  EXPECT_EQ(f.typed.keysLeft(), 0u);

  // screenWith gives the position of the first recorded screen with the text at that place, or -1,
  // so comparing two results compares their order in time. A code prompt that never came would be
  // -1 and fail the comparison as well.
  const int incomeBox = f.screenWith(9, 11, kIncomeBoxLine);
  const int firstCode = f.screenWith(24, 1, "Enter Source # 1 . If none, press <ENTER>.");
  ASSERT_NE(incomeBox, -1) << f.dump();
  EXPECT_LT(incomeBox, firstCode);
  const int savingsBox = f.screenWith(9, 11, kSavingsBoxLine);
  const int totalSavings = f.screenWith(24, 20, "Total Savings? ? ");
  ASSERT_NE(savingsBox, -1);
  EXPECT_LT(savingsBox, totalSavings);

  const int message = f.screenWith(24, 20, kNextStep1);
  ASSERT_NE(message, -1);
  EXPECT_EQ(f.textOn(message, 24, 20, 61), std::string(kNextStep1) + blanks(61 - 58));
  EXPECT_EQ(f.textOn(message, 25, 20, 61), std::string(kNextStep2) + blanks(61 - 51));
  EXPECT_EQ(f.fg(message, 25, 20), core::colourValue(f.run.suite, core::promptFg));
  EXPECT_EQ(f.textOn(message, 22, 34, 33), "Checking Account Balance=  250.50");

  // Searching from the message on skips the menu that opened the session.
  const int menu = f.screenWith(5, 38, "MENU", message);
  ASSERT_NE(menu, -1);
  EXPECT_TRUE(f.highlightedOn(menu, 13)) << "the option that loads BUDGET";
  EXPECT_FALSE(f.highlightedOn(menu, 7));

  // Checks what was read from the file, not what is still in memory.
  const core::BudgetData back = f.readBack();
  EXPECT_EQ(back.incomeSavingsInitiated, 1);
  EXPECT_EQ(back.incomes[1].incomeCode, "JOB");
  EXPECT_EQ(back.incomes[1].incomeFigure, 300.0f);
  EXPECT_EQ(back.incomes[2].incomeCode, "BONUS");
  EXPECT_EQ(back.incomes[2].incomeFigure, 10.0f);
  EXPECT_EQ(back.incomes[3].incomeCode, "");
  EXPECT_EQ(back.totalSavings, 500.0f);
  EXPECT_EQ(back.reserves[1].reserveCode, "TAX");
  EXPECT_EQ(back.reserves[5].reserveCode, "-----");
  EXPECT_EQ(back.totalReserves, 120.0f);
  EXPECT_EQ(back.freeSavings, 380.0f);
  EXPECT_EQ(back.checkingBalance, 250.5f);
  // The balance entered here is also the starting balance, so the change begins at 0.
  EXPECT_EQ(back.checkingStartBalance, 250.5f);
  EXPECT_EQ(back.checkingChange, 0.0f);
  EXPECT_EQ(back.items[1].budgetFigure, 100.0f) << "the items are only read";

  // A second initiate pass with the same answers: no explanation, no
  // message, the menu opens on its first line, and the file is the same.
  const std::string afterFirst = f.fileText();
  // Drops the screens of the first session, where the searches below would otherwise find the
  // boxes and the message.
  f.typed.screens.clear();
  f.type("\r");
  f.line("D");  // the entry resumes at source 3
  // Adjacent literals join into one string: N to the income changes, then one key for the report
  // and one for the free-amount page. An explanation box appearing here would take a key meant for
  // a later question and shift the rest.
  f.type("N" "xx");
  typeSavingsEntry(f);
  f.line("250.50");
  f.type("N");
  f.type(kEndSessionFromRow7);
  runPurserep(f.run, false);
  EXPECT_EQ(f.typed.keysLeft(), 0u);
  EXPECT_EQ(f.screenWith(9, 11, kIncomeBoxLine), -1);
  EXPECT_EQ(f.screenWith(9, 11, kSavingsBoxLine), -1);
  EXPECT_EQ(f.screenWith(24, 20, kNextStep1), -1);
  const int saved = f.screenWith(24, 20, "Now Saving Data.");
  ASSERT_NE(saved, -1);
  const int secondMenu = f.screenWith(5, 38, "MENU", saved);
  ASSERT_NE(secondMenu, -1);
  EXPECT_TRUE(f.highlightedOn(secondMenu, 7));
  // Compares the whole text, so a figure or a line altered by the second save shows.
  EXPECT_EQ(f.fileText(), afterFirst);
}

TEST(IncomeSavingsPass, DisplayPassEntersSavingsThatWereNeverEntered) {
  PassWalk f(core::MenuCode::DisplayIncome);
  f.enteredBefore(300);
  // Blank reserve records together with a zero total make the savings look never entered, which is
  // what makes a display pass ask for them.
  for (int a = 1; a <= core::kReserveAccounts; ++a) f.data().reserves[static_cast<size_t>(a)] = {};
  f.data().totalSavings = 0;
  f.saveToDisk();
  f.type("N" "xx");
  f.line("40");
  // Five empty codes reserve nothing, so the full 40.00 stays free.
  for (int account = 1; account <= 5; ++account) f.line("");
  f.type("N");
  runIncomeSavingsPass(f.run);
  EXPECT_EQ(f.typed.keysLeft(), 0u);
  EXPECT_NE(f.screenWith(24, 20, "Total Savings? ? "), -1);
  EXPECT_EQ(f.screenWith(24, 20, "What is current Balance"), -1) << "a display pass asks no balance";
  EXPECT_EQ(f.screenWith(9, 11, kSavingsBoxLine), -1);
  EXPECT_EQ(f.text(22, 2, 16), "Totrsrv     0.00");
  EXPECT_EQ(f.text(24, 2, 16), "Totfree    40.00");
  const core::BudgetData back = f.readBack();
  EXPECT_EQ(back.totalSavings, 40.0f);
  EXPECT_EQ(back.freeSavings, 40.0f);
  for (int a = 1; a <= core::kReserveAccounts; ++a)
    EXPECT_EQ(back.reserves[static_cast<size_t>(a)].reserveCode, "-----") << a;
}

TEST(IncomeSavingsPass, EveryCycleConvertsTheIncomeAndSavesItsOwnLayout) {
  // 300.00 a week becomes 300 for W, 600 for B and S, and 1290 for M (300 x 4.3). Less the 170.00
  // of expenses this gives the free amounts, for M 1290 - 170 = 1120. B and S have the same
  // figures but not the same number of lines in the file.
  const struct {
    const char* cycle;
    float weekly300;  // 300.00 received weekly, for one period of the cycle
    const char* free;
    size_t lines;
  } cases[] = {
      {"W", 300, "  130.00", 1340},
      {"B", 600, "  430.00", 1340},
      {"S", 600, "  430.00", 1210},
      {"M", 1290, " 1120.00", 1130},
  };
  for (const auto& c : cases) {
    PassWalk f(core::MenuCode::InitiateIncome, c.cycle);
    // Marks the data set as initiated so that no explanation box appears; the keys below have none
    // for it. The sources are still empty, so the entry begins at source 1.
    f.data().incomeSavingsInitiated = 1;
    f.line("JOB");
    f.line("300");
    f.type("W");
    f.line("D");
    f.type("N" "xx");
    typeSavingsEntry(f);
    f.line("10");
    f.type("N");
    runIncomeSavingsPass(f.run);
    EXPECT_EQ(f.typed.keysLeft(), 0u) << c.cycle;
    const int report = f.screenWith(24, 1, "To continue, press any key");
    ASSERT_NE(report, -1) << c.cycle;
    // The label takes 35 characters and the figure 8, hence the width of 43 and the leading blanks
    // in the table.
    EXPECT_EQ(f.textOn(report, 20, 26, 43), "Total Income Minus Total Expenses =" + std::string(c.free)) << c.cycle;
    const std::string text = f.fileText();
    size_t lineEnds = 0;
    // Counts CR LF pairs, stepping 2 past each hit so that the next search starts behind the pair.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++lineEnds;
    EXPECT_EQ(lineEnds, c.lines) << c.cycle;
    const core::BudgetData back = f.readBack();
    EXPECT_EQ(back.programType, c.cycle);
    EXPECT_EQ(back.incomes[1].incomeFigure, c.weekly300) << c.cycle;
    EXPECT_EQ(back.reserves[1].reserveAmount, 120.0f) << c.cycle;
    EXPECT_EQ(back.checkingBalance, 10.0f) << c.cycle;
  }
}

// Income 100.00 against 170.00 of expenses: the advice page, 70 dollars short.
struct ShortOfMoney : PassWalk {
  explicit ShortOfMoney(core::MenuCode menuCode = core::MenuCode::DisplayIncome)
      : PassWalk(menuCode) {
    // The data is set before it is saved, so the shortfall is on disk too and a test can compare
    // the file before and after.
    enteredBefore(100);
    saveToDisk();
  }
};

TEST(IncomeSavingsPass, ReviseBudgetAnswerGoesBackToTheMenuWithoutSaving) {
  ShortOfMoney f;
  const std::string before = f.fileText();
  f.type("{DOWN}\r");  // Display Income and Savings
  // One key passes the report; the advice page then comes instead of the free-amount page and
  // takes a whole line as its answer.
  f.type("N" "x");
  f.line("B");
  f.type(kEndSessionFromRow7);
  runPurserep(f.run, false);
  EXPECT_EQ(f.typed.keysLeft(), 0u);
  const int advice = f.screenWith(3, 30, "Welcome to Quandry Alley");
  ASSERT_NE(advice, -1);
  EXPECT_EQ(f.textOn(advice, 5, 1, 49), "You have budgeted $  70.00 more than your income.");
  EXPECT_NE(f.screenWith(5, 38, "MENU", advice), -1);
  EXPECT_EQ(f.screenWith(24, 20, "Now Saving Data"), -1);
  EXPECT_EQ(f.fileText(), before);
}

TEST(IncomeSavingsPass, ReviseIncomeAnswerRestartsThePassAsInitiate) {
  ShortOfMoney f;
  f.type("N" "x");
  f.line("I");
  f.line("GIFT");  // the entry resumes at the first empty source
  // The 100.00 joins the 100.00 of JOB, so 200 - 170 = 30 is now free and the pass goes on to the
  // savings.
  f.line("100");
  f.type("W");
  f.line("D");
  f.type("N" "xx");  // 200.00 against 170.00 now
  typeSavingsEntry(f);
  f.line("75");  // the initiate pass asks the balance
  f.type("N");
  // Runs the pass without the menu, so no keys are queued to choose an option or to end the
  // session.
  runIncomeSavingsPass(f.run);
  EXPECT_EQ(f.typed.keysLeft(), 0u);
  EXPECT_EQ(f.run.suite.menuCode, core::MenuCode::InitiateIncome);
  const int advice = f.screenWith(3, 30, "Welcome to Quandry Alley");
  // Searching from the advice page on proves that source 2 was asked after the restart.
  EXPECT_NE(f.screenWith(24, 1, "Enter Source # 2 . If none, press <ENTER>.", advice), -1);
  const core::BudgetData back = f.readBack();
  EXPECT_EQ(back.incomes[1].incomeCode, "JOB");
  EXPECT_EQ(back.incomes[2].incomeCode, "GIFT");
  EXPECT_EQ(back.incomes[2].incomeFigure, 100.0f);
  EXPECT_EQ(back.checkingBalance, 75.0f);
}

TEST(IncomeSavingsPass, DecliningToReviseBringsTheReportBackInTheNormalColour) {
  ShortOfMoney f;
  f.type("N" "x");
  f.line("N");
  f.type("N");  // savings changes
  runIncomeSavingsPass(f.run);
  EXPECT_EQ(f.typed.keysLeft(), 0u);
  const int report = f.screenWith(24, 1, "To continue, press any key");
  const int savings = f.screenWith(24, 20, "Any Savings changes (Y/N)? (Z=Menu)");
  ASSERT_NE(report, -1);
  ASSERT_NE(savings, -1);
  EXPECT_EQ(f.textOn(report, 20, 61, 8), "  -70.00");
  // Column 68 is the last of the figure's 8 columns, 61 to 68. The figure has the marker colour
  // while the report waits for its key and must be back in the normal colour at the savings
  // question.
  EXPECT_EQ(f.fg(report, 20, 68), f.markerFg());
  EXPECT_EQ(f.textOn(savings, 20, 61, 8), "  -70.00");
  EXPECT_EQ(f.fg(savings, 20, 68), f.normalFg());
  // Columns 24 to 80 must come back exactly as they were before the advice page covered the
  // screen.
  for (int row = 1; row <= 21; ++row)
    EXPECT_EQ(f.textOn(savings, row, 24, 57), f.textOn(report, row, 24, 57)) << "row " << row;
  EXPECT_EQ(f.screenWith(23, 1, "The flashing figure"), -1);
  EXPECT_EQ(f.readBack().incomes[1].incomeFigure, 100.0f);
}

TEST(IncomeSavingsPass, IncomeEqualToTheExpensesIsAFreeAmountOfNothing) {
  PassWalk f(core::MenuCode::DisplayIncome);
  // Equal amounts are the boundary: no advice page may come, and the 0.00 is explained like a
  // positive free amount, which is why two keys follow the N.
  f.enteredBefore(170);
  f.type("N" "xx" "N");
  runIncomeSavingsPass(f.run);
  EXPECT_EQ(f.typed.keysLeft(), 0u);
  EXPECT_EQ(f.screenWith(3, 30, "Welcome to Quandry Alley"), -1);
  const int power = f.screenWith(23, 1, "The flashing figure is your Power.");
  ASSERT_NE(power, -1);
  EXPECT_EQ(f.textOn(power, 25, 1, 67),
            "financial status. May you use it wisely. Press any key to continue.");
  EXPECT_EQ(f.textOn(power, 20, 61, 8), "    0.00");
  EXPECT_EQ(f.fg(power, 20, 68), f.markerFg());
  EXPECT_EQ(f.fg(power, 23, 1), core::colourValue(f.run.suite, core::promptFg));
  const int savings = f.screenWith(24, 20, "Any Savings changes", power);
  ASSERT_NE(savings, -1);
  // By the next question the figure has its normal colour again and the last line of the
  // explanation is gone from row 25.
  EXPECT_EQ(f.fg(savings, 20, 68), f.normalFg());
  EXPECT_EQ(f.textOn(savings, 25, 1, 80), blanks(80));
}

TEST(IncomeSavingsPass, ReserveCorrectedThroughSavingsChangesUpdatesBothTotals) {
  PassWalk f(core::MenuCode::DisplayIncome);
  f.enteredBefore(300);
  f.type("N" "xx");
  f.type("Y{DOWN}R");  // from Totsvgs down to the amount of account 1
  f.line("200");
  f.type("D");
  f.type("N");  // asked again after the editor
  runIncomeSavingsPass(f.run);
  EXPECT_EQ(f.typed.keysLeft(), 0u);
  // The new amount replaces the old one in the reserve total and leaves 500 - 200 = 300 free.
  EXPECT_EQ(f.text(16, 2, 16), "1 TAX     200.00");
  EXPECT_EQ(f.text(22, 2, 16), "TOTRSRV   200.00");
  EXPECT_EQ(f.text(24, 2, 16), "Totfree   300.00");
  const core::BudgetData back = f.readBack();
  EXPECT_EQ(back.reserves[1].reserveAmount, 200.0f);
  EXPECT_EQ(back.totalReserves, 200.0f);
  EXPECT_EQ(back.freeSavings, 300.0f);
}

TEST(IncomeSavingsPass, YesToTheBalanceChangeAsksTheBalanceAgain) {
  PassWalk f(core::MenuCode::InitiateIncome);
  f.enteredBefore(300);
  f.line("D");  // no second source
  f.type("N" "xx");
  typeSavingsEntry(f);
  f.line("250");
  f.type("Y");
  f.line("80");
  f.type("N");
  runIncomeSavingsPass(f.run);
  EXPECT_EQ(f.typed.keysLeft(), 0u);
  const int first = f.screenWith(24, 20, "What is current Balance of Checking Account? ? ");
  // Starts one screen past the first hit, or the same prompt would be found twice.
  const int again = f.screenWith(24, 20, "What is current Balance of Checking Account? ? ", first + 1);
  const int asked = f.screenWith(24, 20, "Any change in Checking Account Balance? (Y/N) ");
  ASSERT_NE(first, -1);
  ASSERT_NE(again, -1);
  EXPECT_EQ(f.textOn(asked, 22, 34, 33), "Checking Account Balance=  250.00");
  // The old balance line is wiped from column 20 to the edge before the question comes again, so
  // 250.00 does not stand above the new prompt.
  EXPECT_EQ(f.textOn(again, 22, 20, 61), blanks(61));
  EXPECT_EQ(f.textOn(again, 22, 2, 16), "Totrsrv   120.00") << "the block on the left stays";
  EXPECT_EQ(f.text(22, 34, 33), "Checking Account Balance=   80.00");
  const core::BudgetData back = f.readBack();
  EXPECT_EQ(back.checkingBalance, 80.0f);
  // The starting balance has to follow the corrected 80.00 and not stay at 250.00.
  EXPECT_EQ(back.checkingStartBalance, 80.0f);
  EXPECT_EQ(back.checkingChange, 0.0f);
}

TEST(IncomeSavingsPass, MenuAnswerNoInsideACorrectedAmountReloadsTheLastSave) {
  PassWalk f(core::MenuCode::DisplayIncome);
  f.enteredBefore(300);
  f.saveToDisk();
  const std::string before = f.fileText();
  f.type("{DOWN}\r");
  f.type("Y" "R");
  f.line("WAGES");  // stored in memory; the amount cell is next
  f.type("R");
  // Z is typed at a prompt opened from the changes editor; the N after it declines the save, so
  // the WAGES held in memory has to be dropped.
  f.line("Z");
  f.type("N");
  f.type(kEndSessionFromRow7);
  runPurserep(f.run, false);
  EXPECT_EQ(f.typed.keysLeft(), 0u);
  const int question = f.screenWith(24, 1, "Save data? (Y/N)");
  ASSERT_NE(question, -1);
  // WAGES on the screen proves that the code had been changed in memory, so the JOB found at the
  // end must come from the reload.
  EXPECT_EQ(f.textOn(question, 4, 4, 5), "WAGES");
  const int loading = f.screenWith(24, 1, "Loading last-saved data", question);
  ASSERT_NE(loading, -1);
  EXPECT_NE(f.screenWith(5, 38, "MENU", loading), -1);
  EXPECT_EQ(f.run.suite.data.incomes[1].incomeCode, "JOB") << "read again from the file";
  EXPECT_EQ(f.run.suite.data.incomes[1].incomeFigure, 300.0f);
  // The program must have used up the NotSaved signal by the time the session ends.
  EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::None);
  EXPECT_EQ(f.fileText(), before);
}

// A pass left by Z while a correction was running (the savings editor
// opened with E from an entry prompt, or the income editor of the income
// changes) leaves nothing behind: the next pass's income entry skips an
// empty source as always.
TEST(IncomeSavingsPass, PassLeftByZDuringACorrectionLeavesTheNextPassAsUsual) {
  const struct {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture and work on the fixture passed
    // to them.
    void (*type)(PassWalk&);
  } cases[] = {
      {"E at a reserve code, then Z at the savings changes",
       [](PassWalk& f) {
         f.type("N" "xx");
         f.line("500");
         f.line("E");
         // D closes the savings editor that E opened over the code prompt of account 1; that code
         // is asked again, so five empty codes still follow.
         f.type("D");
         for (int account = 1; account <= 5; ++account) f.line("");
         f.type("Z" "N");
       }},
      {"Z in the editor of the income changes", [](PassWalk& f) { f.type("Y" "Z" "N"); }},
  };
  for (const auto& c : cases) {
    PassWalk f(core::MenuCode::InitiateIncome);
    f.enteredBefore(300);
    f.saveToDisk();
    f.type("\r");
    f.line("D");
    c.type(f);
    f.type("{DOWN}{DOWN}{DOWN}\r");  // from Create Budget to Initiate Income/Savings Data
    // A leftover would show here: with changeMode still at IncomeChanges, enterIncomeCode returns
    // after an empty code instead of stepping on to source 3.
    f.line("");                       // source 2 left empty
    // The keys end at the prompt of source 3, so the program has to be still waiting.
    EXPECT_FALSE(f.runUntilKeysEnd([&] { runPurserep(f.run, false); })) << c.name;
    // The reload after the declined save divides the two passes, so a prompt found from there on
    // belongs to the second.
    const int secondPass = f.screenWith(24, 1, "Loading last-saved data");
    ASSERT_NE(secondPass, -1) << c.name;
    EXPECT_NE(f.screenWith(24, 1, "Enter Source # 3 . If none, press <ENTER>.", secondPass), -1)
        << c.name << "\n" << f.dump();
  }
}

}  // namespace
}  // namespace purserep
