/*
 * Drives the answer-handling functions of a budget entry step against a simulated screen and
 * keyboard, and checks what they leave in the working state that the entry loop reads. The pure
 * helpers are called directly. Functions that may wait for a key go through StepRun: step() comes
 * back false while a key is awaited, and true once keys typed before or between calls let the
 * function end. Screen text, colours, flags and outcomes are then compared, so the message wording
 * and column positions are fixed here to the character.
 */
#include "budget_init/answer_handling.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "budget_init/entry_steps_test_fixture.h"
#include "core/screen_text.h"

namespace tallyset {
namespace {

using steps_test::StepRun;

// 1 followed by 39 zeros: finite as a double but above the largest single, about 3.4e38, so a
// refusal comes from the single-precision limit and not from double overflow.
const std::string kDigits1e39 = "1" + std::string(39, '0');

// Blanks are skipped even between sign and digits, and reading stops at the first character that
// cannot continue the number: "12.5.3" ends at the second point, and "1e3" gives 1 because
// exponents are not read. With no digits the value is 0.
TEST(AnswerValue, ReadsTheLeadingNumberIgnoringBlanks) {
  const struct {
    const char* answer;
    double value;
  } cases[] = {
      {"1 200", 1200}, {"12.5.3", 12.5}, {"", 0},    {"100.", 100}, {".16", .16}, {"-5", -5},
      {"- 5", -5},     {"+7", 7},        {"$5", 0},  {"ABC", 0},    {"-", 0},     {".", 0},
      {"12A4", 12},    {"5-3", 5},       {"1e3", 1}, {" 0 ", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(answerValue(c.answer), c.value) << '"' << c.answer << '"';
}

TEST(AnswerValue, VeryLongDigitStringsDoNotFitAnAmount) {
  EXPECT_FALSE(fitsAmount(answerValue(kDigits1e39)));
  // 400 nines also exceed the double range, about 1.8e308, so this covers a value too large even
  // before it is narrowed to single.
  EXPECT_FALSE(fitsAmount(answerValue(std::string(400, '9'))));
  EXPECT_FALSE(fitsAmount(answerValue("-" + std::string(400, '9'))));
  EXPECT_TRUE(fitsAmount(answerValue("9999999")));
  // This is 1e-401, too small for a double; it has to come out as 0.
  EXPECT_DOUBLE_EQ(answerValue("." + std::string(400, '0') + "1"), 0);
}

TEST(NumericCheck, AcceptsDigitsPointsBlanksAndTheCommandLetters) {
  for (const char* answer : {"", "12", "1.2.3", "100.", " 5 ", ".16"}) {
    StepRun s;
    s.run.w.answer = answer;
    // Set beforehand so that finding Clear afterwards proves that an accepted answer resets an
    // earlier refusal.
    s.run.w.redoFlag = RedoFlag::AnswerRefused;
    ASSERT_TRUE(s.step(checkNumericAnswer)) << answer;
    EXPECT_EQ(s.run.w.redoFlag, RedoFlag::Clear) << answer;
  }
  for (const char* letter : {"D", "E", "Z", "H"}) {
    StepRun s;
    s.run.w.answer = letter;
    // The flag starts as refused to show that a command letter leaves it untouched, unlike an
    // accepted number, which clears it.
    s.run.w.redoFlag = RedoFlag::AnswerRefused;
    ASSERT_TRUE(s.step(checkNumericAnswer));
    EXPECT_EQ(s.run.w.redoFlag, RedoFlag::AnswerRefused) << letter << " passes unchecked";
  }
}

TEST(NumericCheck, RefusesOtherCharactersAndAmountsBeyondSinglePrecision) {
  // "-5" is refused here although answerValue reads it as -5, since the check takes no sign. The
  // last entry has digits only and fails on its size.
  for (const std::string& answer : {std::string("$5"), std::string("1,000"), std::string("-5"),
                                   std::string("X"), kDigits1e39}) {
    StepRun s;
    s.run.w.answer = answer;
    EXPECT_FALSE(s.step(checkNumericAnswer)) << "waits for a key";
    const std::string message = "Your entry, " + answer + " is in error. Press any key";
    // The longest case is 12 + 40 + 27 = 79 characters, which fits the 80-column row just because
    // the first refusal starts at column 1.
    EXPECT_EQ(s.text(24, 1, static_cast<int>(message.size())), message);
    EXPECT_EQ(s.cell(24, 1).fg, s.colour(core::promptFg));
    EXPECT_EQ(s.cell(24, 1).bg, s.colour(core::promptBg));

    s.keys.type(" ");
    ASSERT_TRUE(s.step(checkNumericAnswer));
    EXPECT_EQ(s.run.w.redoFlag, RedoFlag::AnswerRefused);
    // Columns 20 to 80 are 61 cells.
    EXPECT_EQ(s.text(24, 20, 61), std::string(61, ' ')) << "cleared from column 20 after the key";
  }
}

TEST(NumericCheck, ASecondRefusalWritesFromColumnTwenty) {
  StepRun s;
  // Exactly 19 characters, filling columns 1 to 19, so a message starting one column too early
  // would overwrite the last of them.
  core::showAt(s.run.suite, 24, 1, "KEPT LEFT PART     ");
  s.run.w.answer = "$5";
  s.run.w.redoFlag = RedoFlag::AnswerRefused;
  EXPECT_FALSE(s.step(checkNumericAnswer));
  EXPECT_EQ(s.text(24, 1, 19), "KEPT LEFT PART     ");
  EXPECT_EQ(s.text(24, 20, 41), "Your entry, $5 is in error. Press any key");
}

TEST(SpecialAnswer, DoneWithoutMiscLastShowsTheMessageAndSetsMiscMissing) {
  StepRun s;
  s.run.w.answer = "D";
  EXPECT_FALSE(s.step(handleSpecialAnswer));
  const std::string message =
      std::string("Your last budget entry must be 'MISC'.Please add this") + " to your budget list.";
  EXPECT_EQ(s.text(24, 1, static_cast<int>(message.size())), message);
  EXPECT_EQ(s.text(25, 1, 26), "To continue, press any key");
  // Already set while the key is awaited. enterCodes tests for this value to restart the entry at
  // the current item, and resets it.
  EXPECT_EQ(s.run.w.miscMissing, 1);

  s.keys.type("x");
  ASSERT_TRUE(s.step(handleSpecialAnswer));
  EXPECT_EQ(s.row(25), std::string(80, ' '));
}

TEST(SpecialAnswer, DoneWithMiscLastDoesNothing) {
  StepRun s;
  s.run.suite.data.itemCount = 12;
  s.it(12).itemCode = "MISC";
  s.run.w.answer = "D";
  ASSERT_TRUE(s.step(handleSpecialAnswer));
  EXPECT_EQ(s.run.w.miscMissing, 0);
  EXPECT_EQ(s.row(24), std::string(80, ' '));
}

TEST(SpecialAnswer, DoneWithAnItemCountOutsideTheListCountsAsNotMisc) {
  StepRun s;
  // With a count of 0 there is no last item to compare with MISC, so D must be refused without
  // reading a slot outside the list.
  s.run.suite.data.itemCount = 0;
  s.run.w.answer = "D";
  s.keys.type("x");
  ASSERT_TRUE(s.step(handleSpecialAnswer));
  EXPECT_EQ(s.run.w.miscMissing, 1);
}

TEST(SpecialAnswer, MenuAsksTheSaveQuestionAndSetsMenuReturn) {
  StepRun s;
  s.run.w.answer = "Z";
  s.keys.type("N");
  ASSERT_TRUE(s.step(handleSpecialAnswer));
  EXPECT_EQ(s.run.suite.menuReturn, core::MenuReturn::NotSaved);
}

TEST(SpecialAnswer, ErrorSavesThePositionAndShowsTheOtherItemsHelpLine) {
  StepRun s;
  s.run.suite.data.timePaymentCount = 2;
  // The first argument is an item number, not a row: item 1 is on row 4, so item 5 is on row 8,
  // the savedRow expected below.
  s.at(5, 32);
  s.run.w.answer = "E";
  s.keys.type("D");  // ends the correction editor
  ASSERT_TRUE(s.step(handleSpecialAnswer));
  EXPECT_EQ(s.run.w.savedRow, 8);
  EXPECT_EQ(s.run.w.savedColumn, 32);
  // The D typed in the editor must not replace the answer that opened it.
  EXPECT_EQ(s.run.w.answer, "E");
  EXPECT_EQ(s.text(23, 1, 67), "Enter other items to be budgeted .  D=Done  E=Error  Z=Menu  H=Help");
  EXPECT_EQ(s.cell(23, 1).bg, s.colour(core::helpLineBg));
}

// What the answer handling tells the step: a Z typed inside the editor
// that E opened leaves for the menu like a Z at the prompt.
TEST(SpecialAnswer, TellsTheStepHowTheAnswerWasTaken) {
  const struct {
    const char* answer;
    const char* keys;  // typed while it is handled
    bool miscLast;
    AnswerOutcome expected;
  } cases[] = {
      {"12", "", true, AnswerOutcome::NotACommand},
      {"", "", true, AnswerOutcome::NotACommand},
      {"D", "", true, AnswerOutcome::Done},
      {"D", "x", false, AnswerOutcome::Done},  // refused: miscMissing tells the code step
      {"Z", "N", true, AnswerOutcome::LeftForMenu},
      {"Z", "Y", true, AnswerOutcome::LeftForMenu},
      {"H", "x", true, AnswerOutcome::AskAgain},
      {"E", "D", true, AnswerOutcome::AskAgain},      // the editor ended with D
      {"E", "ZN", true, AnswerOutcome::LeftForMenu},  // Z in the editor
  };
  for (const auto& c : cases) {
    StepRun s;
    if (c.miscLast) {
      s.run.suite.data.itemCount = 12;
      s.it(12).itemCode = "MISC";
    }
    s.at(5, 32);
    s.run.w.answer = c.answer;
    s.keys.type(c.keys);
    AnswerOutcome outcome = AnswerOutcome::NotACommand;
    // step() reports whether the function ran to its end, so the lambda is needed to catch the
    // outcome.
    ASSERT_TRUE(s.step([&](TallyRun& run) { outcome = handleSpecialAnswer(run); }))
        << c.answer << c.keys;
    EXPECT_EQ(outcome, c.expected) << c.answer << c.keys;
    // An empty queue proves that the listed keys were all used: in "ZN", Z leaves the editor and N
    // answers the save question.
    EXPECT_EQ(s.keys.keysLeft(), 0u) << c.answer << c.keys;
  }
}

TEST(RefuseCorrection, ShowsTheTwoLinesAndClearsThemAfterAKey) {
  StepRun s;
  EXPECT_FALSE(s.step(refuseCorrection));
  EXPECT_EQ(s.text(24, 1, 75),
            "Sorry. Error correction is not allowed at this point. Complete current line");
  EXPECT_EQ(s.text(25, 1, 75),
            "and then press 'E', and position cursor at error and correct.Press any key.");
  EXPECT_EQ(s.cell(25, 1).fg, s.colour(core::promptFg));

  s.keys.type("x");
  ASSERT_TRUE(s.step(refuseCorrection));
  EXPECT_EQ(s.row(24), std::string(80, ' '));
  EXPECT_EQ(s.row(25), std::string(80, ' '));
}

TEST(ClearHelpArea, BlanksRowsEightToNineteenInTheNormalColourAndKeepsTheCurrentColour) {
  StepRun s;
  // Rows 7 and 20 are filled too, as sentinels just outside the cleared area.
  for (int row = 7; row <= 20; ++row) core::showAt(s.run.suite, row, 1, "XXXX");
  // A current colour other than Normal lets the test tell the colour of the blanks from the colour
  // restored afterwards.
  core::useRole(s.run.suite, core::Role::Prompt);
  clearHelpArea(s.run);
  EXPECT_EQ(s.text(7, 1, 4), "XXXX");
  EXPECT_EQ(s.text(20, 1, 4), "XXXX");
  for (int row = 8; row <= 19; ++row) {
    EXPECT_EQ(s.row(row), std::string(80, ' ')) << row;
    EXPECT_EQ(s.cell(row, 80).bg, s.colour(core::normalBg)) << row;
  }
  EXPECT_EQ(s.con.screen.fg, s.colour(core::promptFg));
  EXPECT_EQ(s.con.screen.bg, s.colour(core::promptBg));
}

// Row 4 is the first item row. Columns 3 and 41 count as the left half and 56 as the right, so
// LeftHalfOnly rejects 56 while AnyColumn accepts even 62.
TEST(AutomaticHelp, OnlyForTheFirstRowAndNeverWhileCorrecting) {
  const struct {
    int row, column, correcting;
    AutoHelpRule rule;
    bool wanted;
  } cases[] = {
      {4, 3, 0, AutoHelpRule::LeftHalfOnly, true},   {4, 41, 0, AutoHelpRule::LeftHalfOnly, true},
      {4, 56, 0, AutoHelpRule::LeftHalfOnly, false}, {5, 3, 0, AutoHelpRule::LeftHalfOnly, false},
      {4, 3, 1, AutoHelpRule::LeftHalfOnly, false},  {4, 9, 0, AutoHelpRule::AnyColumn, true},
      {4, 62, 0, AutoHelpRule::AnyColumn, true},     {5, 14, 0, AutoHelpRule::AnyColumn, false},
      {4, 22, 1, AutoHelpRule::AnyColumn, false},
  };
  for (const auto& c : cases) {
    StepRun s;
    s.run.w.entryRow = static_cast<std::int16_t>(c.row);
    s.run.w.entryColumn = static_cast<std::int16_t>(c.column);
    s.run.w.correctingField = static_cast<std::int16_t>(c.correcting);
    EXPECT_EQ(wantsAutomaticHelp(s.run, c.rule), c.wanted) << c.row << "," << c.column << "," << c.correcting;
  }
}

// Starts from a state where help is wanted, then breaks one condition at a time, putting the
// previous one back so that each refusal has a single cause.
TEST(AutomaticHelp, ArrearsHelpOnlyBeforeTheFirstIncomeAndSavingsPass) {
  StepRun s;
  s.run.w.entryRow = 4;
  s.run.w.entryColumn = 43;
  EXPECT_TRUE(wantsArrearsAutomaticHelp(s.run));
  s.run.suite.data.incomeSavingsInitiated = 1;
  EXPECT_FALSE(wantsArrearsAutomaticHelp(s.run));
  s.run.suite.data.incomeSavingsInitiated = 0;
  s.run.w.entryColumn = 73;
  EXPECT_FALSE(wantsArrearsAutomaticHelp(s.run));
  s.run.w.entryColumn = 43;
  s.run.w.correctingField = 1;
  EXPECT_FALSE(wantsArrearsAutomaticHelp(s.run));
}

TEST(AutomaticHelp, ArrearsHelpPutsTheMarkerColumnBack) {
  StepRun s;
  // Item 1 puts the marker on the first item row; on another row the function returns early and
  // never changes the column, which it otherwise overwrites for a while to choose the help page.
  s.at(1, 43);
  ASSERT_TRUE(s.step(showArrearsAutomaticHelp));
  EXPECT_EQ(s.run.w.entryColumn, 43);
}

}  // namespace
}  // namespace tallyset
