/*
 * Runs the steps for interest, escrow, balance, payment and arrears one at a time and checks the
 * stored value, its masked display and where the marker goes next. Each run is placed on an item
 * and column, given its keys and then started; when the keys end, the step stops at its question
 * and the screen can be read. The steps share the answer, the marker position and the correcting
 * flag through the run, so each case builds a new one. With the correcting flag set, a step keeps
 * the marker column or, for payment, goes on to the questions that depend on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "budget_init/entry_steps_test_fixture.h"
#include "budget_init/item_steps.h"
#include "core/masks.h"
#include "core/screen_text.h"

namespace tallyset {
namespace {

using steps_test::StepRun;

// 1e39 is above the largest single-precision value, about 3.4e38. It consists of digits only, so
// the character check accepts it and the size check has to refuse it.
const std::string kDigits1e39 = "1" + std::string(39, '0');

using StepFunction = FieldStep;

// A step on time-payment item 2 (left half), stopped where the keys end.
std::unique_ptr<StepRun> stepUpTo(StepFunction stepFunction, int column, std::string_view keys) {
  // The step's result is dropped because the helper serves both finished steps and steps stopped
  // at a prompt. A time-payment count of 3 makes item 2 one of the items that have interest,
  // escrow and balance.
  auto s = std::make_unique<StepRun>("W");
  s->run.suite.data.timePaymentCount = 3;
  s->at(2, column);
  s->keys.type(keys);
  s->step(stepFunction);
  return s;
}

// The mask fills columns 9 to 13, so the next marker stands directly behind it in column 14.
TEST(InterestRate, IsAFractionShownThroughItsMask) {
  auto s = stepUpTo(enterInterestRate, 9, ".16\r");
  EXPECT_FLOAT_EQ(s->it(2).interestRate, .16f);
  EXPECT_SHOWN(*s, 5, 9, " .160>");
  EXPECT_EQ(s->run.w.entryColumn, 14);
  EXPECT_EQ(s->cell(5, 14).bg, s->colour(core::markerBg));

  auto zero = stepUpTo(enterInterestRate, 9, "0\r");
  EXPECT_EQ(zero->it(2).interestRate, 0);
  EXPECT_SHOWN(*zero, 5, 10, ".000");
}

// Someone who types 16 for 16 percent gets the same prompt again, with nothing stored and row 25
// left blank.
TEST(InterestRate, ARateOfOneOrMoreIsAskedAgainWithoutAMessage) {
  auto s = stepUpTo(enterInterestRate, 9, "16\r");
  EXPECT_EQ(s->it(2).interestRate, 0);
  EXPECT_SHOWN(*s, 24, 1, "Enter ANNUAL Interest Rate (Format `.000').If none, enter '0' ");
  EXPECT_EQ(s->row(25), std::string(80, ' '));
  auto then = stepUpTo(enterInterestRate, 9, "16\r.16\r");
  EXPECT_FLOAT_EQ(then->it(2).interestRate, .16f);
}

// Escrow fills columns 14 to 20 and leaves column 21 free before the marker in 22. Balance (22 to
// 31) and payment (32 to 40) have the next marker right behind them. The blank inside "1 200" is
// dropped, giving 1200.
TEST(AmountSteps, EachStepHasItsPromptMaskAndNextMarkerColumn) {
  const struct {
    StepFunction stepFunction;
    int column;
    const char* prompt;
    const char* typed;
    const char* shown;  // from the marker column on, with the next marker if it is next to it
    int nextColumn;
  } cases[] = {
      {enterEscrow, 14, "Enter  Escrow (ENTER '0' IF NONE)", "12.5", "  12.50", 22},
      {enterBalance, 22, "Enter Balance (Omit '$') ", "1 200", "   1200.00>", 32},
      {enterPayment, 32, "Enter payment required when due. ", "100.", "   100.00>", 41},
  };
  for (const auto& c : cases) {
    // Without keys the step stops at its question, which leaves the prompt on the screen to be
    // checked.
    auto asked = stepUpTo(c.stepFunction, c.column, "");
    EXPECT_SHOWN(*asked, 24, 1, c.prompt);
    EXPECT_EQ(asked->cell(24, 1).fg, asked->colour(core::promptFg));

    auto s = stepUpTo(c.stepFunction, c.column, std::string(c.typed) + "\r");
    EXPECT_SHOWN(*s, 5, c.column, c.shown);
    EXPECT_EQ(s->run.w.entryColumn, c.nextColumn) << c.prompt;
    EXPECT_SHOWN(*s, 5, c.nextColumn, ">");
  }
}

// An empty line counts as 0. "1.2.3" has only accepted characters, and reading stops at the second
// point, so 1.2 is stored.
TEST(AmountSteps, TypedAmountsAndWhatIsStored) {
  const struct {
    const char* typed;
    float stored;
  } cases[] = {{"", 0}, {"100.", 100}, {"1.2.3", 1.2f}, {" 45.10 ", 45.1f}, {"0", 0}};
  for (const auto& c : cases) {
    auto s = stepUpTo(enterPayment, 32, std::string(c.typed) + "\r");
    EXPECT_EQ(s->keys.keysLeft(), 0u);
    EXPECT_FLOAT_EQ(s->it(2).payment, c.stored) << '"' << c.typed << '"';
  }
}

// "$5" and "5,00" fail on a character, the long number on its size, and all end in the same
// message.
TEST(AmountSteps, NonNumericAndOversizedAmountsAreRefusedWithTheMessage) {
  for (const std::string& typed : {std::string("$5"), std::string("5,00"), kDigits1e39}) {
    auto s = stepUpTo(enterPayment, 32, typed + "\r");
    const std::string message = "Your entry, " + typed + " is in error. Press any key";
    EXPECT_SHOWN(*s, 24, 1, message);
    // The x is the key that the message waits for; the 7 answers the repeated question.
    auto again = stepUpTo(enterPayment, 32, typed + "\rx7\r");
    EXPECT_EQ(again->it(2).payment, 7) << typed << ": asked again, then stored";
  }
}

// The list does not end with MISC, so D is refused, and x is the key that passes the refusal.
// After Z, N answers the save question.
TEST(AmountSteps, LowerCaseCommandLettersActLikeCapitals) {
  auto done = stepUpTo(enterEscrow, 14, "d\rx");
  EXPECT_EQ(done->run.w.answer, "D");
  EXPECT_EQ(done->run.w.miscMissing, 1);
  EXPECT_EQ(done->run.w.entryColumn, 14) << "nothing stored, the marker stays";

  auto menu = stepUpTo(enterEscrow, 14, "z\rN");
  EXPECT_EQ(menu->run.suite.menuReturn, core::MenuReturn::NotSaved);
  EXPECT_EQ(menu->run.w.entryColumn, 14);

  // The asked-for help waits for one key; the step then asks again.
  auto help = stepUpTo(enterEscrow, 14, "h\r 9\r");
  EXPECT_EQ(help->it(2).escrow, 9);
}

TEST(AmountSteps, ErrorOpensTheEditorAndThePromptIsAskedAgain) {
  // D ends the correction editor; the backspace is ignored by a prompt
  // that has nothing typed yet, so the script fits either editor.
  auto s = stepUpTo(enterPayment, 32, "e\rD\b25\r");
  EXPECT_EQ(s->run.w.savedRow, 5);
  EXPECT_EQ(s->run.w.savedColumn, 32);
  EXPECT_EQ(s->it(2).payment, 25);
}

// Fields in the right half lie 30 columns further right: payment goes from 32 to 62, and the
// marker behind it from 41 to 71.
TEST(Payment, InTheRightHalfTheMarkerMovesToColumnSeventyOne) {
  StepRun s("W");
  s.at(25, 32);
  s.keys.line("60");
  ASSERT_TRUE(s.step(enterPayment));
  EXPECT_SHOWN(s, 9, 62, "    60.00>");
  EXPECT_EQ(s.run.w.entryColumn, 71);
}

// The frequency question follows within the same step, so the first run stops there with the
// correction unfinished. A weekly item needs nothing more, and in the second run the correcting
// flag is cleared.
TEST(Payment, ACorrectedPaymentAsksTheFrequencyAgain) {
  StepRun s("W");
  s.at(2, 32);
  s.it(2).frequency = "M";
  core::showAt(s.run.suite, 5, 42, "M");
  s.run.w.correctingField = 1;
  s.keys.line("80");
  EXPECT_FALSE(s.step(enterPayment));
  EXPECT_SHOWN(s, 24, 1, "Enter how often paid ");
  EXPECT_SHOWN(s, 5, 41, "> ") << "the old letter is erased";

  StepRun w("W");
  w.at(2, 32);
  w.run.w.correctingField = 1;
  w.keys.type("80\rW\r");
  ASSERT_TRUE(w.step(enterPayment));
  EXPECT_EQ(w.it(2).frequency, "W");
  EXPECT_EQ(w.run.w.correctingField, 0);
}

// A quarterly item falls due every three months, so due month 2 also sets the flag of month 5. The
// correction is complete only after the arrears answer, which the second run adds.
TEST(Payment, ACorrectedQuarterlyPaymentAsksFrequencyDueMonthAndArrearsAgain) {
  StepRun s("M");
  s.at(2, 32);
  s.run.w.correctingField = 1;
  s.keys.type("300\rQ\r2\r");
  EXPECT_FALSE(s.step(enterPayment));
  EXPECT_SHOWN(s, 24, 1, "How much are you behind on this item? (Enter '0' if none)");
  EXPECT_EQ(s.it(2).payment, 300);
  EXPECT_EQ(s.it(2).frequency, "Q");
  EXPECT_EQ(s.it(2).dueMonthFlag[5], 1);

  StepRun done("M");
  done.at(2, 32);
  done.run.w.correctingField = 1;
  done.keys.type("300\rQ\r2\r0\r");
  ASSERT_TRUE(done.step(enterPayment));
  EXPECT_EQ(done.run.w.correctingField, 0);
  EXPECT_EQ(done.run.w.entryColumn, 43) << "the arrears cell keeps the marker column";
}

// Without a correction the marker would go on from 22 to 32.
TEST(AmountSteps, ACorrectedAmountKeepsTheMarkerColumn) {
  StepRun s("W");
  s.run.suite.data.timePaymentCount = 3;
  s.at(2, 22);
  s.run.w.correctingField = 1;
  s.keys.line("500");
  ASSERT_TRUE(s.step(enterBalance));
  EXPECT_EQ(s.it(2).balance, 500);
  EXPECT_EQ(s.run.w.correctingField, 0);
  EXPECT_EQ(s.run.w.entryColumn, 22);
}

// Arrears are held as a negative amount and the answer is subtracted from them: 2.5 turns -10 into
// -12.5, and -5 turns it into -5. Text that is no number reads as 0 and changes nothing.
TEST(Arrears, TheAmountBehindIsNotCheckedAsANumber) {
  const struct {
    const char* typed;
    float arrears;
  } cases[] = {{"-5", -5}, {"ABC", -10}, {"0", -10}, {"", -10}, {"2.5", -12.5f}};  // from -10
  for (const auto& c : cases) {
    StepRun s("W");
    s.at(2, 43);
    s.it(2).arrears = -10;
    s.keys.line(c.typed);
    ASSERT_TRUE(s.step(enterArrears)) << c.typed;
    EXPECT_FLOAT_EQ(s.it(2).arrears, c.arrears) << '"' << c.typed << '"';
    EXPECT_SHOWN(s, 5, 43, " " + core::formatMask(c.arrears, "######.##"));
  }
}

// Columns 73 to 80 leave eight places. "  -12.50" fills them exactly, while -1234.56 gets a
// leading % as too wide for the mask and needs nine.
TEST(Arrears, TheRightHalfShowsThemThroughTheShortMask) {
  StepRun s("W");
  s.at(25, 43);
  s.it(25).arrears = -1234.56f;
  s.keys.line("0");
  ASSERT_TRUE(s.step(enterArrears));
  // The overflow form does not fit behind column 73: it starts on the next row.
  EXPECT_SHOWN(s, 10, 1, "%-1234.56");
  StepRun small("W");
  small.at(25, 43);
  small.it(25).arrears = -12.5f;
  small.keys.line("0");
  ASSERT_TRUE(small.step(enterArrears));
  EXPECT_SHOWN(small, 9, 73, "  -12.50");
}

// E opens the editor in the payment step, but here it brings the refusal, which then waits for a
// key.
TEST(Arrears, ThePromptRefusesError) {
  auto asked = stepUpTo(enterArrears, 43, "");
  EXPECT_SHOWN(*asked, 24, 1, "How much are you behind on this item? (Enter '0' if none)");
  auto error = stepUpTo(enterArrears, 43, "E\r");
  EXPECT_SHOWN(*error, 24, 1, "Sorry. Error correction is not allowed at this point. Complete");
}

TEST(Arrears, ACorrectionKeepsTheMarkerOtherwiseItIsErased) {
  StepRun s("W");
  s.at(2, 43);
  // The marker is drawn by hand because the step runs alone here; without it the blank checked
  // below would prove nothing.
  core::showAt(s.run.suite, 5, 43, ">");
  s.keys.line("0");
  ASSERT_TRUE(s.step(enterArrears));
  EXPECT_SHOWN(s, 5, 43, " ");
  StepRun c("W");
  c.at(2, 43);
  c.run.w.correctingField = 1;
  c.keys.line("0");
  ASSERT_TRUE(c.step(enterArrears));
  EXPECT_EQ(c.run.w.correctingField, 0);
}

}  // namespace
}  // namespace tallyset
