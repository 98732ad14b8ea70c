/*
 * Drives the income block with scripted keys and checks the 80-column screen, the stored incomes
 * and the work values it leaves behind. A test sets up a fixture with a program type and a menu
 * option, queues keys, and runs one block function until it returns or the keys run out. A true
 * result means the function returned; false means it was still waiting for a key, so the screen
 * can be read as it stands at that prompt. Sources count from 1 and source n is drawn on row n +
 * 3.
 */
#include <string>

#include <gtest/gtest.h>

#include "income_savings/income_block.h"
#include "income_savings/purse_test_support.h"

namespace purserep {
namespace {

using testing::PurseFixture;

const std::string kBlank80(80, ' ');

// Writes straight into the data set, past the prompts and their checks, and draws nothing. The
// source number is the index itself, as in incomeSource(), so source 1 is incomes[1].
void setSource(PurseFixture& f, int source, const std::string& code, float figure) {
  auto& income = f.run.suite.data.incomes[static_cast<size_t>(source)];
  income.incomeCode = code;
  income.incomeFigure = figure;
}

// A data set that has been through a pass, with sources 1 to `count` entered.
void enterSources(PurseFixture& f, int count) {
  // This flag is what keeps the first-time explanation box away; without it the first queued key
  // would be spent on closing the box. The figures are 10, 20, 30 and so on, so two sources total
  // 30 and five total 150.
  f.run.suite.data.incomeSavingsInitiated = 1;
  for (int source = 1; source <= count; ++source)
    setSource(f, source, "SRC" + std::to_string(source), 10.0f * static_cast<float>(source));
}

// With a one-digit source number the text is exactly 42 characters long, which is the width the
// tests read from row 24.
std::string codePrompt(int source) {
  return "Enter Source # " + std::to_string(source) + " . If none, press <ENTER>.";
}

TEST(ShowEstimatedIncome, NewDataSetShowsTheExplanationBeforeTheFirstCode) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  // No key is queued, so the run stops inside the explanation box and the checks below see it
  // still open.
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));

  EXPECT_EQ(f.text(1, 2, 16), "ESTIMATED INCOME");
  EXPECT_EQ(f.text(9, 11, 57), "You will now be asked to list the code for each source of");
  EXPECT_EQ(f.text(16, 11, 56), "amount to a budget figure according to the type program ");
  EXPECT_EQ(f.text(17, 11, 60), "you are running (W,B,S, or M). (To continue, press any key.)");
  EXPECT_EQ(f.cell(9, 8).bg, 4);   // shadow in fixed red
  EXPECT_EQ(f.cell(19, 71).bg, 4);
  EXPECT_EQ(f.cell(8, 10).bg, 7);  // box background of the colour settings
  EXPECT_EQ(f.row(24), kBlank80) << "no code prompt before the key";
}

TEST(ShowEstimatedIncome, ScreenComesBackAfterTheExplanationKey) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  f.keys.type(" ");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));

  // Columns 8 to 73 of rows 8 to 19 take in the box together with its shadow, so a restore that
  // missed the shadow's edge would fail here.
  for (int row = 8; row <= 19; ++row) EXPECT_EQ(f.text(row, 8, 66), std::string(66, ' ')) << row;
  EXPECT_EQ(f.cell(9, 8).bg, 1) << "the shadow is gone";
  EXPECT_EQ(f.text(24, 1, 42), codePrompt(1));
  EXPECT_EQ(f.text(23, 1, 23), "E=Error  Z=Menu  H=Help");
  EXPECT_EQ(f.cell(4, 3).ch, '>');
  EXPECT_EQ(f.cell(4, 3).fg, 30);  // blinking marker colour
}

// The flag alone decides: no source is entered here, yet the box stays away and the first code is
// asked at once.
TEST(ShowEstimatedIncome, SecondPassShowsNoExplanation) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  f.run.suite.data.incomeSavingsInitiated = 1;
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
  EXPECT_EQ(f.text(24, 1, 42), codePrompt(1));
  EXPECT_EQ(f.text(9, 11, 10), std::string(10, ' '));
}

TEST(ShowEstimatedIncome, EmptyCodeLeavesTheRowEmptyAndAsksTheNextCode) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  // Sources 1 and 2 are already filled, so entry begins at source 3 and the one empty line below
  // answers that prompt.
  enterSources(f, 2);
  f.keys.line("");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));

  EXPECT_EQ(f.text(4, 2, 16), "1 SRC1     10.00");
  EXPECT_EQ(f.text(6, 2, 16), "3 -----     0.00");
  // ENTER alone stores the dashes as the code, so a source answered with none differs from one not
  // yet asked, whose code is an empty string.
  EXPECT_EQ(f.run.suite.data.incomes[3].incomeCode, "-----");
  EXPECT_EQ(f.text(24, 1, 42), codePrompt(4)) << "no amount prompt for source 3";
  // Source 4 sits on row 7, and the marker in column 3 follows its number directly.
  EXPECT_EQ(f.text(7, 2, 2), "4>");
  EXPECT_EQ(f.cell(6, 3).ch, ' ');
}

// Source 6 is the last, so its empty answer ends the entry without D: the total is drawn, the
// prompt rows are cleared and the function returns.
TEST(ShowEstimatedIncome, EmptyCodeForSourceSixEndsTheEntryWithTheTotal) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  enterSources(f, 5);
  f.keys.line("");
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); })) << f.dump();

  EXPECT_EQ(f.text(9, 2, 16), "6 -----     0.00");
  EXPECT_EQ(f.text(10, 1, 20), "          ~~~~~~~   ");
  EXPECT_EQ(f.text(11, 1, 20), " TOTAL     150.00   ");
  EXPECT_EQ(f.text(12, 2, 16), std::string(16, '~'));
  EXPECT_EQ(f.run.w.totalIncome, 150.0f);
  EXPECT_EQ(f.row(24), kBlank80);
  EXPECT_EQ(f.row(23), kBlank80);
  EXPECT_EQ(f.cell(23, 1).bg, 3) << "help line colour";
}

TEST(ShowEstimatedIncome, DisplayOptionShowsAllSixRowsWithoutEntry) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  enterSources(f, 2);
  setSource(f, 3, "-----", 0);
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
  EXPECT_EQ(f.text(2, 2, 16), "# SOURCE  AMOUNT");
  EXPECT_EQ(f.text(5, 2, 16), "2 SRC2     20.00");
  EXPECT_EQ(f.text(6, 2, 16), "3 -----     0.00");
  // Source 6 was not given a code, so its code cell is blank while the amount still shows 0.00;
  // the dashes on row 6 appear only because they are stored.
  EXPECT_EQ(f.text(9, 2, 16), "6           0.00");
  // On this path the rule above the total starts in column 10, one column further left than after
  // entry, where it starts in column 11.
  EXPECT_EQ(f.text(10, 10, 8), "~~~~~~~~");
  EXPECT_EQ(f.text(11, 2, 16), "TOTAL      30.00");
}

TEST(ShowEstimatedIncome, AmountZeroSkipsTheFrequency) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  f.run.suite.data.incomeSavingsInitiated = 1;
  f.keys.line("pay");
  // Zero is the same for any budget period, so the amount is taken without a frequency and the
  // next code is asked.
  f.keys.line("0");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
  EXPECT_EQ(f.text(4, 2, 16), "1 pay       0.00");
  EXPECT_EQ(f.run.suite.data.incomes[1].incomeCode, "pay") << "lower case kept";
  EXPECT_EQ(f.text(24, 1, 42), codePrompt(2));
}

TEST(ShowEstimatedIncome, AmountPromptAndFrequencyQuestion) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  f.run.suite.data.incomeSavingsInitiated = 1;
  f.keys.line("PAY");
  f.keys.line("1000");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
  EXPECT_EQ(f.text(24, 1, 73),
            "How often received? Weekly, Biweekly, Twice monthly, Monthly, Quarterly, ");
  EXPECT_EQ(f.text(25, 1, 22), "Semiannually, Annually");
  // These columns hold the first letters of the listed answers, the keys to press: W, B, T, M and
  // Q here, then S and A at columns 1 and 15 of row 25.
  for (int column : {21, 29, 39, 54, 63}) {
    EXPECT_EQ(f.cell(24, column).fg, 30) << column;  // marker colour
    EXPECT_EQ(f.cell(24, column).bg, 1) << column;
  }
  EXPECT_EQ(f.cell(24, 22).fg, 14);  // the rest in the prompt colour
  EXPECT_EQ(f.cell(25, 1).fg, 30);
  EXPECT_EQ(f.cell(25, 15).fg, 30);
  // The marker stays on the amount cell during this question, because the amount is not complete
  // until its frequency is known.
  EXPECT_EQ(f.cell(4, 9).ch, '>');
}

TEST(ShowEstimatedIncome, AmountPromptText) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  f.run.suite.data.incomeSavingsInitiated = 1;
  f.keys.line("PAY");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
  EXPECT_EQ(f.text(24, 1, 30), "Enter amount of Source:  1 ?  ");
  EXPECT_EQ(f.text(4, 2, 8), "1 PAY  >");
}

TEST(ShowEstimatedIncome, UnlistedFrequencyKeyIsRefused) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  f.run.suite.data.incomeSavingsInitiated = 1;
  f.keys.line("PAY");
  f.keys.line("1000");
  // The refusal shows the key as a capital X. No further key is queued, so the message is still up
  // when the run stops.
  f.keys.type("x");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
  EXPECT_EQ(f.text(24, 1, 63),
            "Your entry was X. Please enter W,B,T,M,Q,S,or A. Press any key.");
  EXPECT_EQ(f.row(25), kBlank80);
}

TEST(ShowEstimatedIncome, FrequencyAskedAgainAfterRefusalAndLowerCaseTaken) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  f.run.suite.data.incomeSavingsInitiated = 1;
  f.keys.line("PAY");
  f.keys.line("1000");
  // The x is refused, the space closes the message and m answers the repeated question. Monthly
  // pay in a weekly budget gives 1000 x 100 / 4.3 + 0.5 = 23256.3, rounded down to 23256 cents, or
  // 232.56.
  f.keys.type("x m");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
  EXPECT_EQ(f.text(4, 2, 16), "1 PAY     232.56");
  EXPECT_EQ(f.run.suite.data.incomes[1].incomeFigure, 232.56f);
  EXPECT_EQ(f.text(24, 1, 42), codePrompt(2));
  EXPECT_EQ(f.row(25), kBlank80);
}

TEST(ShowEstimatedIncome, DoneAfterTwoSourcesClosesTheBlock) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  f.run.suite.data.incomeSavingsInitiated = 1;
  f.keys.line("PAY");
  f.keys.line("100");
  f.keys.type("W");
  f.keys.line("RENT");
  f.keys.line("50");
  // Biweekly pay counts half in a weekly budget: 50 becomes 25.00, and with the weekly 100 kept as
  // entered the total is 125.00.
  f.keys.type("B");
  f.keys.line("d");
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); })) << f.dump();

  EXPECT_EQ(f.text(4, 2, 16), "1 PAY     100.00");
  EXPECT_EQ(f.text(5, 2, 16), "2 RENT     25.00");
  EXPECT_EQ(f.text(6, 2, 16), "3>              ") << "D leaves the marker where it stood";
  EXPECT_EQ(f.text(10, 11, 7), "~~~~~~~");
  EXPECT_EQ(f.text(11, 2, 16), "TOTAL     125.00");
  EXPECT_EQ(f.run.w.totalIncome, 125.0f);
  // D stores nothing for the source being asked, unlike ENTER, which would have left the dashes
  // here.
  EXPECT_EQ(f.run.suite.data.incomes[3].incomeCode, "");
}

TEST(ShowEstimatedIncome, CodeOverFiveCharactersIsRefused) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  f.run.suite.data.incomeSavingsInitiated = 1;
  f.keys.line("SALARY");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
  EXPECT_EQ(f.text(24, 1, 56), "Your entry, SALARY, is over 5 characters. Press any key.");
  // The length is checked before the code is stored, so a refused entry leaves the source as it
  // was.
  EXPECT_EQ(f.run.suite.data.incomes[1].incomeCode, "");
}

TEST(ShowEstimatedIncome, AmountPastSinglePrecisionIsRefused) {
  PurseFixture f("M", core::MenuCode::InitiateIncome);
  f.run.suite.data.incomeSavingsInitiated = 1;
  f.keys.line("PAY");
  f.keys.line(std::string(40, '9'));  // beyond any single
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
  EXPECT_EQ(f.text(24, 1, 12 + 40 + 27),
            "Your entry, " + std::string(40, '9') + " is in error. Press any key");
}

TEST(ShowEstimatedIncome, FigurePastSinglePrecisionIsRefusedAndAskedAgain) {
  PurseFixture f("M", core::MenuCode::InitiateIncome);
  f.run.suite.data.incomeSavingsInitiated = 1;
  f.keys.line("PAY");
  f.keys.line("300000000000000000000000000000000000000");  // 3e38: fits, its monthly figure does not
  // Weekly pay in a monthly budget is multiplied by about 4.3, so 3e38 becomes about 1.29e39,
  // above the single-precision limit of about 3.4e38. convertIncomeAmount() then returns infinity,
  // which is refused; the space closes the message and the amount is asked again.
  f.keys.type("W ");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
  EXPECT_EQ(f.text(24, 1, 30), "Enter amount of Source:  1 ?  ");
  EXPECT_EQ(f.run.suite.data.incomes[1].incomeFigure, 0.0f);
}

TEST(ShowEstimatedIncome, HelpAtTheAmountPromptShowsTheBoxAndAsksAgain) {
  // The first round stops with the box open to check its text; the second adds the closing key to
  // check that the screen and the prompt come back.
  for (bool keyPressed : {false, true}) {
    PurseFixture f("W", core::MenuCode::InitiateIncome);
    f.run.suite.data.incomeSavingsInitiated = 1;
    f.keys.line("PAY");
    f.keys.line("h");
    if (keyPressed) f.keys.type(" ");
    EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
    if (keyPressed) {
      EXPECT_EQ(f.text(10, 11, 29), std::string(29, ' '));
      EXPECT_EQ(f.text(24, 1, 30), "Enter amount of Source:  1 ?  ");
    } else {
      EXPECT_EQ(f.text(10, 11, 29), "income. The code may be up to");
      EXPECT_EQ(f.row(24), kBlank80);
    }
  }
}

TEST(ShowEstimatedIncome, ErrorAtTheFrequencyRepeatsTheAmountOfThatSource) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  f.run.suite.data.incomeSavingsInitiated = 1;
  f.keys.line("PAY");
  f.keys.line("100");
  f.keys.type("e");  // opens the editor on row 4, column 9
  // D closes the editor. As it was opened from column 9, finishEditor() sets AskAmountAgain, and
  // the prompt starts over at the amount rather than at the frequency.
  f.keys.type("D");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
  EXPECT_EQ(f.text(24, 1, 30), "Enter amount of Source:  1 ?  ");
  EXPECT_EQ(f.cell(4, 9).ch, '>');
  // The request has been used up by now; left set, it could send a later prompt back as well.
  EXPECT_EQ(f.run.w.editorReturn, EditorReturn::None);
  // The 100 typed before E was dropped, since a figure is stored only once its frequency has been
  // answered.
  EXPECT_EQ(f.run.suite.data.incomes[1].incomeFigure, 0.0f);
}

TEST(ShowEstimatedIncome, MenuKeyAtTheCodePromptReturnsAtOnce) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  f.run.suite.data.incomeSavingsInitiated = 1;
  f.keys.line("z");
  // The N answers the save question that Z brings up through applyIncomeCommand().
  f.keys.type("N");
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
  EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::NotSaved);
  EXPECT_EQ(f.text(11, 2, 5), "     ") << "no total after Z";
}

TEST(ShowIncomeExplanation, FirstTimeBoxIsNotShownDuringSavingsChanges) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  f.run.w.changeMode = ChangeMode::SavingsChanges;
  f.run.w.entryRow = 14;
  // The call returns with no key queued, which shows that it neither drew the box nor waited for a
  // key.
  ASSERT_TRUE(f.runUntilKeysEnd([&] { showIncomeExplanation(f.run, false); }));
  EXPECT_EQ(f.row(8), kBlank80);

  f.keys.type(" ");
  f.run.w.entryRow = 4;
  ASSERT_TRUE(f.runUntilKeysEnd([&] { showIncomeExplanation(f.run, true); }));
  EXPECT_EQ(f.keys.keysLeft(), 0u) << "asked for with H: shown and a key read";
  EXPECT_EQ(f.row(8), kBlank80) << "and the screen put back";
}

TEST(AskIncomeChanges, AnswerNLeavesChangeModeAtZero) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  f.run.w.changeMode = ChangeMode::IncomeChanges;
  // The x is neither Y nor N and is passed over; the lower-case n is then taken as the answer.
  f.keys.type("xn");
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return askIncomeChanges(f.run); }));
  EXPECT_EQ(f.run.w.changeMode, ChangeMode::None);
  EXPECT_EQ(f.row(24), kBlank80);
}

TEST(AskIncomeChanges, QuestionText) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return askIncomeChanges(f.run); }));
  EXPECT_EQ(f.text(24, 1, 35), "Any Income changes (Y/N)? (Z=Menu) ");
}

TEST(AskIncomeChanges, CorrectedAmountGivesTheNewTotal) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  enterSources(f, 2);
  // Draws the block and its total first, as the question works on a block already on the screen.
  // The display option reads no keys, so none need to be queued yet.
  static_cast<void>(showEstimatedIncome(f.run));
  ASSERT_EQ(f.text(11, 2, 16), "TOTAL      30.00");
  // The marker starts on the code of source 1; the right arrow moves it to the amount, and R asks
  // for that amount and its frequency again.
  f.keys.type("y{RIGHT}R");
  f.keys.line("300");
  f.keys.type("W");
  f.keys.type("D");
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return askIncomeChanges(f.run); })) << f.dump();

  EXPECT_EQ(f.text(4, 2, 16), "1 SRC1    300.00");
  EXPECT_EQ(f.text(11, 2, 16), "TOTAL     320.00");
  EXPECT_EQ(f.run.w.totalIncome, 320.0f);
  // The call returns after the editor closes, with this mode still set and the question row blank;
  // answering N leaves the mode at None instead.
  EXPECT_EQ(f.run.w.changeMode, ChangeMode::IncomeChanges) << "the question is asked again";
  EXPECT_EQ(f.row(24), kBlank80);
  EXPECT_EQ(f.cell(4, 9).ch, ' ');
}

TEST(AskIncomeChanges, EmptyCodeInTheEditorClearsOnlyThatSource) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  enterSources(f, 3);
  static_cast<void>(showEstimatedIncome(f.run));
  f.keys.type("Y{DOWN}R");
  // The empty line answers the code prompt that R opened on source 2. Dashes and a zero figure
  // replace SRC2, and the sources below keep their rows instead of moving up.
  f.keys.line("");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return askIncomeChanges(f.run); }));
  EXPECT_EQ(f.text(5, 2, 16), "2>-----     0.00");
  EXPECT_EQ(f.text(6, 2, 16), "3 SRC3     30.00");
  EXPECT_EQ(f.cell(5, 3).ch, '>') << "the marker stays on the code";
  // The editor is still open and waiting, with its help text drawn again over the row the code
  // prompt had used.
  EXPECT_EQ(f.text(24, 1, 65),
            "Use Arrow keys to move Cursor. R=Ready to correct. D=Done  Z=Menu");
}

}  // namespace
}  // namespace purserep
