// Every PURSEREP prompt fed what a careless or hostile hand types: lines far
// longer than the row, control characters, double quotes, UTF-8 bytes and
// amounts at the edges of single precision. The pass must go on, refuse
// with its own message, keep the screen in place and save a data file that
// reads back.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "income_savings/pass_walk_test_support.h"
#include "income_savings/purserep_program.h"

namespace purserep {
namespace {

using testing::PassWalk;

const std::string kLetters300(300, 'A');
const std::string kDigits300(300, '9');
const std::string kAtSingleMax = "340282350000000000000000000000000000000";  // rounds to the largest single
const std::string kPastSingleMax = "3402823500000000000000000000000000000000";
const std::string kBelowSingleMin = "0.0000000000000000000000000000000000000000000001";
const std::string kControls = "\x01\x02\x1b\t\x0b";  // never taken into a typed line
const std::string kE = "\xc3\xa9";                    // an e with an accent, typed in UTF-8

constexpr float kLargest = std::numeric_limits<float>::max();

std::string trimRight(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::string isInError(const std::string& entry) { return "Your entry, " + entry + " is in error. Press any key"; }
std::string isTooLong(const std::string& entry) {
  return "Your entry, " + entry + ", is over 5 characters. Press any key.";
}
std::string notAFrequency(const std::string& key) {
  return "Your entry was " + key + ". Please enter W,B,T,M,Q,S,or A. Press any key.";
}

// Every refusal shown from (24, column), in order: the text on row 24, and
// its rest on row 25 when the message did not fit on row 24.
std::vector<std::string> refusalsShown(const PassWalk& f, int column) {
  std::vector<std::string> shown;
  for (int n = 0; n < static_cast<int>(f.typed.screens.size()); ++n) {
    const std::string onRow24 = trimRight(f.textOn(n, 24, column, 81 - column));
    if (!onRow24.starts_with("Your entry")) continue;
    const bool complete = onRow24.ends_with("Press any key") || onRow24.ends_with("Press any key.");
    shown.push_back(complete ? onRow24 : onRow24 + trimRight(f.textOn(n, 25, 1, 80)));
  }
  return shown;
}

// The screen never scrolls: wherever the income block shows, its banner is
// still on row 1 and its heading on row 2.
void expectIncomeBlockInPlace(const PassWalk& f) {
  for (int n = 0; n < static_cast<int>(f.typed.screens.size()); ++n) {
    if (f.textOn(n, 2, 2, 16) != "# SOURCE  AMOUNT") continue;
    ASSERT_EQ(f.textOn(n, 1, 2, 16), "ESTIMATED INCOME") << "screen " << n;
  }
}

// Keys a Y/N question and the editors must pass over without a word: six
// strays, then 300 letters that answer nothing.
const std::vector<std::string> kStrayKeys = {"\x01", "\"", "\xc3", "\x1b", console::kUp, std::string(1, '\0')};
constexpr int kIgnoredKeyCount = 6 + 300;

void typeIgnoredKeys(PassWalk& f) {
  for (const std::string& key : kStrayKeys) f.typed.key(key);
  f.type(std::string(300, 'x'));
}

// From the first screen showing the text on, the screen stayed as it was
// while the ignored keys were read.
void expectUnmovedWhileIgnoring(const PassWalk& f, int row, int column, std::string_view text) {
  const int first = f.screenWith(row, column, text);
  ASSERT_NE(first, -1) << text;
  for (int n = first + 1; n < first + kIgnoredKeyCount; ++n)
    ASSERT_EQ(f.typed.screens.at(static_cast<size_t>(n)).cells,
              f.typed.screens.at(static_cast<size_t>(first)).cells)
        << text << ", key " << n - first;
}

// The data file read back and written again gives the same text: nothing
// typed has shifted a value out of its line.
void expectFileReadsBack(const PassWalk& f) {
  core::BudgetData back;
  const core::Status read = core::readBudgetData(f.dir.path(), back);
  ASSERT_TRUE(read.ok) << read.message;
  EXPECT_EQ(core::formatBudgetData(back), f.fileText());
}

TEST(HostileTyping, IncomePromptsRefuseWithTheirMessagesAndStoreOnlyWhatFits) {
  PassWalk f(core::MenuCode::InitiateIncome);
  f.data().incomeSavingsInitiated = 1;
  f.line(kLetters300);  // source 1: 38 letters fit behind the prompt
  f.type("x");
  f.line("J" + kControls + "O\"B");
  f.line(kDigits300);  // 51 nines: past single precision
  f.type("x");
  f.line("1" + kE);
  f.type("x");
  f.line("-5");
  f.type("x");
  f.line(kPastSingleMax);
  f.type("x");
  f.line(kAtSingleMax);
  f.type("W");
  f.line(kE + "t" + kE);  // source 2: five bytes
  f.line(kBelowSingleMin);
  for (const std::string& key : {std::string("\x01"), std::string("\""), std::string("\xc3"), console::kUp}) {
    f.typed.key(key);
    f.type("x");
  }
  f.type("A");
  f.line(kE + kE + kE);  // source 3: six bytes
  f.type("x");
  f.line("a,b");
  f.line("52");
  f.type("w");
  f.line("D");
  typeIgnoredKeys(f);
  f.type("N" "xx");
  f.line("500");
  for (int account = 1; account <= 5; ++account) f.line("");
  f.type("N");
  f.line("10");
  f.type("N");
  ASSERT_TRUE(f.runUntilKeysEnd([&] { runIncomeSavingsPass(f.run); })) << f.dump();
  EXPECT_EQ(f.typed.keysLeft(), 0u);

  const std::vector<std::string> expected = {
      isTooLong(std::string(38, 'A')),
      isInError(std::string(51, '9')),
      isInError("1" + kE),
      isInError("-5"),
      isInError(kPastSingleMax),
      notAFrequency("\x01"),
      notAFrequency("\""),
      notAFrequency("\xc3"),
      notAFrequency(console::kUp),
      isTooLong(kE + kE + kE),
  };
  EXPECT_EQ(refusalsShown(f, 1), expected);

  // The long line stops at column 80 and never runs onto row 25.
  const int tooLong = f.screenWith(24, 1, "Your entry, AAAA");
  ASSERT_GT(tooLong, 0);
  EXPECT_EQ(f.textOn(tooLong - 1, 24, 43, 38), std::string(38, 'A'));
  EXPECT_EQ(f.textOn(tooLong - 1, 25, 1, 80), std::string(80, ' '));
  // Once the key is pressed the message is gone from both rows.
  const int askedAgain = f.screenWith(24, 1, "Enter Source # 1 .", tooLong);
  EXPECT_EQ(f.textOn(askedAgain, 25, 1, 80), std::string(80, ' '));
  const int amountAgain = f.screenWith(24, 1, "Enter amount of Source:  1 ?", f.screenWith(24, 1, "Your entry, 999"));
  EXPECT_EQ(f.textOn(amountAgain, 25, 1, 80), std::string(80, ' '));
  expectIncomeBlockInPlace(f);
  expectUnmovedWhileIgnoring(f, 24, 1, "Any Income changes (Y/N)? (Z=Menu)");

  EXPECT_EQ(f.data().incomes[1].incomeCode, "JOB");
  EXPECT_EQ(f.data().incomes[1].incomeFigure, kLargest);
  EXPECT_EQ(f.data().incomes[2].incomeCode, kE + "t" + kE);
  EXPECT_EQ(f.data().incomes[2].incomeFigure, 0.0f);
  EXPECT_EQ(f.data().incomes[3].incomeCode, "a,b");
  EXPECT_EQ(f.data().incomes[3].incomeFigure, 52.0f);
  expectFileReadsBack(f);
  const core::BudgetData back = f.readBack();
  EXPECT_EQ(back.incomes[2].incomeCode, kE + "t" + kE);
  EXPECT_EQ(back.incomes[3].incomeCode, "a,b");
  EXPECT_GT(back.incomes[1].incomeFigure, 3.4e38f);
}

TEST(HostileTyping, SavingsPromptsAndTheBalanceRefuseWithTheirMessages) {
  PassWalk f(core::MenuCode::InitiateIncome);
  f.enteredBefore(300);
  f.line("D");
  f.type("N" "xx");
  f.line(kDigits300);  // Total Savings: 44 nines, past single precision
  f.type("x");
  f.line(kLetters300);
  f.type("x");
  f.line("1" + kE);
  f.type("x");
  f.line(kPastSingleMax);
  f.type("x");
  f.line(kAtSingleMax);
  f.line(kLetters300);  // reserve code 1: 29 letters fit
  f.type("x");
  f.line(kE + kE + kE);
  f.type("x");
  f.line("a,1\"");
  f.line("12,5");  // reserve amount 1
  f.type("x");
  f.line(kE);
  f.type("x");
  f.line(kDigits300);  // 31 nines fit
  f.line(kControls + "\xff\x80");  // reserve code 2: the control characters are not taken
  f.line("");
  f.line(kControls);  // reserve code 3: nothing taken, the account is skipped
  for (int account = 4; account <= 5; ++account) f.line("");
  typeIgnoredKeys(f);
  f.type("N");
  f.line(kLetters300);  // the balance: 14 letters fit
  f.type("x");
  f.line("D");
  f.line(kControls);
  f.line(kDigits300);
  typeIgnoredKeys(f);
  f.type("N");
  ASSERT_TRUE(f.runUntilKeysEnd([&] { runIncomeSavingsPass(f.run); })) << f.dump();
  EXPECT_EQ(f.typed.keysLeft(), 0u);

  EXPECT_EQ(refusalsShown(f, 1), (std::vector<std::string>{
                                     isInError(std::string(44, '9')),
                                     isInError(std::string(44, 'A')),
                                     isInError("1" + kE),
                                     isInError(kPastSingleMax),
                                     isInError("12,5"),
                                     isInError(kE),
                                 }));
  EXPECT_EQ(refusalsShown(f, 20), (std::vector<std::string>{
                                      isTooLong(std::string(29, 'A')),
                                      isTooLong(kE + kE + kE),
                                      isInError(std::string(14, 'A')),
                                  }));
  // A refusal carried on to row 25 leaves nothing there once the key is pressed.
  const int totalAgain =
      f.screenWith(24, 20, "Total Savings? ? ", f.screenWith(24, 1, "Your entry, AAAA"));
  ASSERT_NE(totalAgain, -1);
  EXPECT_EQ(f.textOn(totalAgain, 25, 1, 80), std::string(80, ' '));
  const int codeAgain =
      f.screenWith(24, 20, "Enter code of Reserve acct # 1 ", f.screenWith(24, 20, "Your entry, AAAA"));
  ASSERT_NE(codeAgain, -1);
  EXPECT_EQ(f.textOn(codeAgain, 25, 1, 19), std::string(19, ' '));
  const int balanceAgain = f.screenWith(24, 20, "What is current Balance",
                                        f.screenWith(24, 20, isInError(std::string(14, 'A'))));
  ASSERT_NE(balanceAgain, -1);
  EXPECT_EQ(f.textOn(balanceAgain, 24, 67, 14), std::string(14, ' '));
  expectUnmovedWhileIgnoring(f, 24, 20, "Any Savings changes (Y/N)? (Z=Menu)");
  expectUnmovedWhileIgnoring(f, 24, 20, "Any change in Checking Account Balance? (Y/N) ");

  const core::BudgetData& data = f.data();
  EXPECT_EQ(data.totalSavings, kLargest);
  EXPECT_EQ(data.reserves[1].reserveCode, "a,1");
  EXPECT_EQ(data.reserves[1].reserveAmount, 1e31f);
  EXPECT_EQ(data.reserves[2].reserveCode, "\xff\x80");
  EXPECT_EQ(data.reserves[3].reserveCode, "-----");
  EXPECT_EQ(data.totalReserves, 1e31f);
  EXPECT_EQ(data.freeSavings, kLargest - 1e31f);
  EXPECT_EQ(data.checkingBalance, 99999999999999.0f);
  EXPECT_EQ(f.text(14, 2, 7), "Totsvgs");
  expectFileReadsBack(f);
  EXPECT_EQ(f.readBack().reserves[1].reserveCode, "a,1");
  EXPECT_EQ(f.readBack().reserves[2].reserveCode, "\xff\x80");
}

TEST(HostileTyping, ReviseQuestionTakesOnlyItsLettersAndNeverScrolls) {
  PassWalk f(core::MenuCode::DisplayIncome);
  f.enteredBefore(100);  // 70.00 short
  f.type("N" "x");
  const std::vector<std::string> wrong = {kLetters300, kControls, "\"", kE, "yes", "B ", "bi", "N\x01" "o"};
  for (const std::string& answer : wrong) f.line(answer);
  f.line("n");
  typeIgnoredKeys(f);  // savings changes
  f.type("N");
  ASSERT_TRUE(f.runUntilKeysEnd([&] { runIncomeSavingsPass(f.run); })) << f.dump();
  EXPECT_EQ(f.typed.keysLeft(), 0u);

  const int page = f.screenWith(3, 30, "Welcome to Quandry Alley");
  ASSERT_NE(page, -1);
  const int back = f.screenWith(24, 20, "Any Savings changes");
  for (int n = page; n < back; ++n) {
    if (f.textOn(n, 19, 1, 27) != "Do you wish to revise your ") continue;
    ASSERT_EQ(f.textOn(n, 3, 30, 24), "Welcome to Quandry Alley") << "screen " << n;
    ASSERT_EQ(f.textOn(n, 1, 1, 80), std::string(80, ' '));
  }
  // Each wrong answer gets a new "? " a row further down, down to row 25,
  // where the reading stays; the long answer stops at column 80.
  const int longAnswer = f.screenWith(21, 1, "? ", page);
  ASSERT_NE(longAnswer, -1);
  EXPECT_EQ(f.textOn(longAnswer, 20, 1, 80), "? " + std::string(78, 'A'));
  EXPECT_EQ(f.textOn(longAnswer - 1, 21, 1, 80), std::string(80, ' '));
  const int last = back - 1;  // the screen as the final answer was read
  EXPECT_EQ(trimRight(f.textOn(last, 24, 1, 80)), "? yes");
  EXPECT_EQ(trimRight(f.textOn(last, 25, 1, 80)), "? n");
  EXPECT_EQ(f.fg(back, 20, 68), f.normalFg()) << "the report came back";
  EXPECT_EQ(f.textOn(back, 20, 61, 8), "  -70.00");
  expectFileReadsBack(f);
}

TEST(HostileTyping, SaveQuestionAndTheIncomeEditorPassOverStrayKeys) {
  PassWalk f(core::MenuCode::DisplayIncome);
  f.enteredBefore(300);
  f.saveToDisk();
  f.type("Y");  // income changes: the editor
  typeIgnoredKeys(f);
  f.type("p" "D");
  f.type("Z");  // income changes asked again: Z, the save question
  typeIgnoredKeys(f);
  f.type("Y");
  ASSERT_TRUE(f.runUntilKeysEnd([&] { runIncomeSavingsPass(f.run); })) << f.dump();
  EXPECT_EQ(f.typed.keysLeft(), 0u);
  EXPECT_NE(f.screenWith(24, 1, "Now Saving Data"), -1);
  expectUnmovedWhileIgnoring(f, 24, 1, "Use Arrow keys to move Cursor.");
  expectUnmovedWhileIgnoring(f, 24, 1, "Save data? (Y/N)");
  expectFileReadsBack(f);
}

TEST(HostileTyping, SavingsEditorAndThePrintOfferPassOverStrayKeys) {
  PassWalk f(core::MenuCode::DisplayIncome);
  f.enteredBefore(300);
  f.run.suite.session.printEnabled = 1;  // handed over by the budget-session program
  f.type("N" "xx");
  f.type("Y");  // savings changes: the editor
  typeIgnoredKeys(f);
  f.type("p" "D" "N");
  typeIgnoredKeys(f);  // the print offer
  f.type("Y");
  typeIgnoredKeys(f);  // only D answers the printer request
  f.type("d" "x");
  ASSERT_TRUE(f.runUntilKeysEnd([&] { runIncomeSavingsPass(f.run); })) << f.dump();
  EXPECT_EQ(f.typed.keysLeft(), 0u);
  expectUnmovedWhileIgnoring(f, 24, 20, "Arrow keys move cursor. R=Ready to correct.");
  expectUnmovedWhileIgnoring(f, 24, 20, "Do you want to print this page? (Y/N)");
  expectUnmovedWhileIgnoring(f, 24, 20, "When printer is ON, press SHIFT D.");
  EXPECT_NE(f.screenWith(24, 20, "To print page press SHIFT and PRTSC, and then press any key"), -1);
  EXPECT_EQ(f.run.suite.session.pageCounter, 1);
  expectFileReadsBack(f);
}

}  // namespace
}  // namespace purserep
