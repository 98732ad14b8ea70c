/*
 * Feeds typed keys to enterFrequency and checks what is left on the screen, in the item and in the
 * run's working fields. When the keys run out, the step stops at the prompt or message that waits
 * for the next one, so a test picks the screen it looks at by where its key string ends. The
 * step's result is true when it finished and false when it was still waiting for a key. Tests that
 * need flags, counts or session values set beforehand build their own StepRun, because the shared
 * helper runs the step before it returns.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "budget_init/entry_steps_test_fixture.h"
#include "budget_init/item_steps.h"

namespace tallyset {
namespace {

using steps_test::StepRun;

// A frequency step on item 2 (left half, marker in the frequency column),
// stopped where the keys end.
std::unique_ptr<StepRun> frequencyUpTo(std::string_view cycle, std::string_view keys,
                                       int sessionMonth = 1) {
  auto s = std::make_unique<StepRun>(cycle);
  s->run.suite.session.sessionMonth = static_cast<std::int16_t>(sessionMonth);
  s->at(2, 41);
  s->keys.type(keys);
  // The result is dropped here, because callers use this both for finished steps and for steps
  // left waiting. A test that must tell the two apart calls step itself or checks keysLeft.
  s->step(enterFrequency);
  return s;
}

// Index 0 stays 0 whatever the item holds, so the comparisons cover months 1 to 12 only and the
// index is the month number.
std::array<int, 13> dueMonths(const core::BudgetItem& it) {
  std::array<int, 13> months{};
  for (size_t m = 1; m <= 12; ++m) months[m] = it.dueMonthFlag[m];
  return months;
}

TEST(Frequency, TheLastSlotGetsTheBudgetsOwnLetterWithoutAPrompt) {
  const struct {
    const char* cycle;
    const char* letter;
  } cases[] = {{"W", "W"}, {"B", "B"}, {"S", "T"}, {"M", "I"}};
  for (const auto& c : cases) {
    StepRun s(c.cycle);
    s.run.suite.data.itemCount = 12;
    s.at(12, 41);
    ASSERT_TRUE(s.step(enterFrequency)) << c.cycle << ": no key read";
    EXPECT_EQ(s.it(12).frequency, c.letter) << c.cycle;
    // Column 41 held the marker and must be blank again; the letter goes one column to its right,
    // in 42.
    EXPECT_EQ(s.text(15, 41, 2), std::string(" ") + c.letter) << c.cycle;
    EXPECT_EQ(s.run.w.redoFlag, RedoFlag::NoDueDate) << "no arrears question for " << c.cycle;
  }
}

TEST(Frequency, ThePromptOffersTheLettersOfTheCycleInTheKeyLetterColour) {
  auto s = frequencyUpTo("W", "");
  EXPECT_SHOWN(*s, 24, 1, "Enter how often paid Weekly, Monthly, Quarterly, Semiannually ");
  EXPECT_SHOWN(*s, 25, 1, "Annually,Indefinite, ");
  // These are the columns of the key letters. The lead text is 21 characters, so W is in 22;
  // "Weekly, " adds 8 for M in 30, "Monthly, " adds 9 for Q in 39, and "Quarterly, " adds 11 for S
  // in 50.
  for (const int column : {22, 30, 39, 50}) {
    EXPECT_EQ(s->cell(24, column).fg, s->colour(core::markerFg)) << column;
    EXPECT_EQ(s->cell(24, column).bg, s->colour(core::promptBg)) << column;
  }
  EXPECT_EQ(s->cell(24, 23).fg, s->colour(core::promptFg));
  EXPECT_EQ(s->cell(25, 1).fg, s->colour(core::markerFg));
  EXPECT_EQ(s->cell(25, 10).fg, s->colour(core::markerFg));

  EXPECT_SHOWN(*frequencyUpTo("S", ""), 24, 1,
            "Enter how often paid Twice mnthly Monthly, Quarterly, Semiannually ");
  EXPECT_SHOWN(*frequencyUpTo("M", ""), 24, 1,
            "Enter how often paid Monthly, Quarterly, Semiannually ");
}

TEST(Frequency, LettersNotOfferedAreRefusedWithTheBudgetsList) {
  const struct {
    const char* cycle;
    const char* typed;
    const char* list;
  } cases[] = {
      {"W", "B", ". Please enter W,M,Q,S,A,or I"}, {"W", "T", ". Please enter W,M,Q,S,A,or I"},
      {"B", "W", ". Please enter B,M,Q,S,A,or I"}, {"S", "W", ". Please enter T,M,Q,S,A,or I"},
      {"M", "W", ". Please enter M,Q,S,A,or I"},   {"M", "B", ". Please enter M,Q,S,A,or I"},
      {"M", "T", ". Please enter M,Q,S,A,or I"},   {"W", "", ". Please enter W,M,Q,S,A,or I"},
      {"W", "MM", ". Please enter W,M,Q,S,A,or I"},
  };
  // The whole answer is compared, so an empty one and "MM" are refused as well. A twice-monthly
  // budget offers T for its own cycle because S already means semiannually.
  for (const auto& c : cases) {
    auto s = frequencyUpTo(c.cycle, std::string(c.typed) + "\r");
    const std::string message = std::string("You entered ") + c.typed + c.list + "Press any key.";
    EXPECT_EQ(s->text(24, 1, static_cast<int>(message.size())), message) << c.cycle << c.typed;
    EXPECT_EQ(s->row(25), std::string(80, ' '));
    EXPECT_EQ(s->it(2).frequency, "0") << "nothing stored";
  }
}

TEST(Frequency, ErrorIsRefusedAtTheFrequencyPrompt) {
  // E counts as an offered answer, so it gets its own refusal instead of the list of letters. In
  // the second run x answers that message, and the loop prompts again.
  auto s = frequencyUpTo("W", "E\r");
  EXPECT_SHOWN(*s, 24, 1, "Sorry. Error correction is not allowed at this point. Complete");
  auto again = frequencyUpTo("W", "E\rx");
  EXPECT_SHOWN(*again, 24, 1, "Enter how often paid ");
}

TEST(Frequency, ALetterWithoutDueDateEndsTheItem) {
  // Typed in lower case on purpose: the offered letters are compared as capitals, so the answer
  // has to be raised before that check.
  auto s = frequencyUpTo("W", "i\r");
  EXPECT_EQ(s->it(2).frequency, "I");
  EXPECT_SHOWN(*s, 5, 41, " I");
  EXPECT_EQ(s->run.w.redoFlag, RedoFlag::NoDueDate);
  EXPECT_EQ(s->keys.keysLeft(), 0u);
}

TEST(Frequency, DoneAndMenuLeaveWithoutStoring) {
  auto done = frequencyUpTo("W", "D\rx");
  EXPECT_EQ(done->run.w.answer, "D");
  EXPECT_EQ(done->it(2).frequency, "0");
  auto menu = frequencyUpTo("W", "Z\rN");
  EXPECT_EQ(menu->run.suite.menuReturn, core::MenuReturn::NotSaved);
  EXPECT_EQ(menu->it(2).frequency, "0");
}

TEST(DueWeek, AMonthlyItemInAWeeklyBudgetGetsExactlyOneDueWeek) {
  auto asked = frequencyUpTo("W", "M\r");
  EXPECT_SHOWN(*asked, 24, 1, "Wk of month bill is due? (1-4) ");
  EXPECT_SHOWN(*asked, 5, 43, ">") << "the marker moved to the arrears column";

  // The week is read as a single key without Enter, so the 5 is refused at once.
  auto refused = frequencyUpTo("W", "M\r5");
  EXPECT_SHOWN(*refused, 24, 1, "Your entry was 5. Please enter 1,2,3,or 4. Press any key.");

  StepRun s("W");
  s.at(2, 41);
  // Weeks 1, 3 and 5 are set beforehand. The prompt takes only 1 to 4, but the step clears up to
  // week 5 before it sets the chosen one, so an old fifth-week flag cannot survive.
  s.it(2).dueWeekFlag = {0, 1, 0, 1, 0, 1};
  s.keys.type("M\rDx3");  // D is no week: refused, x answers the message
  ASSERT_TRUE(s.step(enterFrequency));
  EXPECT_EQ(s.it(2).dueWeekFlag, (std::array<std::int16_t, 6>{0, 0, 0, 1, 0, 0}));
  EXPECT_EQ(s.run.w.redoFlag, RedoFlag::Clear) << "the arrears question follows";
}

TEST(DueWeek, ATwiceMonthlyBudgetAsksTheHalfMonth) {
  auto asked = frequencyUpTo("S", "M\r");
  EXPECT_SHOWN(*asked, 24, 1, "Is bill due in the 1st or 2nd half month? (1 or 2)");
  auto refused = frequencyUpTo("S", "M\r3");
  EXPECT_SHOWN(*refused, 24, 1, "Your entry was 3. Please enter 1 OR 2. Press any key.");
  auto done = frequencyUpTo("S", "M\r2");
  EXPECT_EQ(done->it(2).dueWeekFlag[1], 0);
  EXPECT_EQ(done->it(2).dueWeekFlag[2], 1);
}

TEST(DueWeek, AMonthlyItemInAMonthlyBudgetHasNoDueWeek) {
  auto s = frequencyUpTo("M", "M\r");
  EXPECT_EQ(s->keys.keysLeft(), 0u);
  EXPECT_EQ(s->it(2).frequency, "M");
  // The marker moves from 41 to 43 even though no due week is asked, because the arrears question
  // that follows is placed by entryColumn.
  EXPECT_EQ(s->run.w.entryColumn, 43);
  EXPECT_EQ(s->row(24), std::string(80, ' '));
  EXPECT_EQ(s->run.w.redoFlag, RedoFlag::Clear) << "the arrears question follows";
}

TEST(DueMonth, TheRangeRuleLimitsHowFarAheadTheNextDueMonthLies) {
  const struct {
    const char* frequency;
    int sessionMonth;
    const char* typed;
    bool accepted;
  } cases[] = {
      {"Q", 11, "1", true},  {"Q", 11, "3", false}, {"Q", 1, "4", true},  {"Q", 1, "5", false},
      {"S", 4, "4", true},   {"S", 4, "10", true},  {"S", 4, "11", false}, {"A", 1, "12", true},
      {"Q", 8, "D", false},  {"Q", 9, "D", true},   {"S", 5, "Z", false}, {"S", 6, "H", true},
  };
  // The distance wraps at the year end: from month 11, month 1 is 2 ahead and passes the quarterly
  // limit of 3, while month 3 is 4 ahead and fails. The letter rows fit a value of 0: from month
  // 8, D is 0 - 8 + 12 = 4 ahead and refused, from month 9 it is 3 and passes.
  for (const auto& c : cases) {
    auto s = frequencyUpTo("M", std::string(c.frequency) + "\r" + c.typed + "\r", c.sessionMonth);
    // The 12 and 30 are the lengths of the fixed text before and after the typed answer. Accepted
    // means only that this message is absent, not that a month was stored.
    const bool refused = s->text(24, 1, 12 + static_cast<int>(std::string_view(c.typed).size()) + 30) ==
                         std::string("Your entry, ") + c.typed + " is in error. It is more than ";
    EXPECT_EQ(!refused, c.accepted) << c.frequency << " month " << c.sessionMonth << " due " << c.typed;
  }
}

TEST(DueMonth, TheMonthsMessageNamesTheLimit) {
  auto s = frequencyUpTo("M", "Q\r3\r", 11);
  EXPECT_SHOWN(*s, 24, 1,
            "Your entry, 3 is in error. It is more than  3  months from the current; ");
  EXPECT_SHOWN(*s, 25, 1,
            "date. Please enter the correct month. To continue, press any key.");
  auto semi = frequencyUpTo("M", "S\r11\r", 4);
  EXPECT_SHOWN(*semi, 24, 1,
            "Your entry, 11 is in error. It is more than  6  months from the current; ");
  // The x answers the message. It fills both prompt rows, so row 25 must be cleared before the
  // question is asked again.
  auto again = frequencyUpTo("M", "Q\r3\rx", 11);
  EXPECT_SHOWN(*again, 24, 1, "In which month is this item next due? (1-12) ");
  EXPECT_EQ(again->row(25), std::string(80, ' '));
  EXPECT_EQ(again->run.w.answer, "Q") << "the previous answer is put back";
}

TEST(DueMonth, AMonthOutsideTheYearIsRefused) {
  auto s = frequencyUpTo("M", "A\r13\r");
  EXPECT_SHOWN(*s, 24, 1, "Your entry=13. Please enter 1 - 12 after pressing key. ");
  auto zero = frequencyUpTo("M", "A\r0\r");
  EXPECT_SHOWN(*zero, 24, 1, "Your entry=0. Please enter 1 - 12 after pressing key. ");
}

TEST(DueMonth, ErrorIsRefusedAtTheDueMonthPrompt) {
  auto s = frequencyUpTo("M", "A\rE\r");
  EXPECT_SHOWN(*s, 24, 1, "Sorry. Error correction is not allowed at this point. Complete");
}

TEST(DueMonth, TheDueFlagsHoldOneTwoOrFourMonths) {
  const struct {
    const char* frequency;
    int sessionMonth;
    const char* due;
    std::array<int, 13> months;
  } cases[] = {
      {"Q", 1, "2", {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0}},
      {"S", 4, "4", {0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0}},
      {"S", 9, "9", {0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
      {"Q", 11, "1", {0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0}},
      {"A", 1, "5", {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}},
  };
  // Further due months wrap past December: a semiannual item due in 9 is also due in 9 + 6 - 12 =
  // 3, and a quarterly one due in 1 also in 4, 7 and 10.
  for (const auto& c : cases) {
    auto s = frequencyUpTo("M", std::string(c.frequency) + "\r" + c.due + "\r", c.sessionMonth);
    EXPECT_EQ(s->keys.keysLeft(), 0u);
    EXPECT_EQ(dueMonths(s->it(2)), c.months) << c.frequency << " due " << c.due;
  }
}

TEST(DueMonth, CorrectingAnAnnualItemLeavesOnlyTheNewMonth) {
  StepRun s("M");
  s.at(2, 41);
  // March stands for an earlier entry. Setting May without clearing the other months would leave
  // an annual item due twice a year.
  s.it(2).dueMonthFlag[3] = 1;
  s.keys.type("A\r5\r");
  ASSERT_TRUE(s.step(enterFrequency));
  EXPECT_EQ(dueMonths(s.it(2)), (std::array<int, 13>{0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(DueMonth, DoneLeavesTheFrequencyStep) {
  // The budget figure has already been computed for A when the due month is asked, so D here
  // leaves only the due months unset.
  auto s = frequencyUpTo("M", "A\rD\rx");
  EXPECT_EQ(s->run.w.answer, "D");
  EXPECT_EQ(s->it(2).dueMonthFlag, (std::array<std::int16_t, 13>{}));
}

// The arrears need the session's week (W, B) or payday (S); a run that has
// not asked it yet (Display, an added item) asks it before computing.
TEST(Arrears, TheWeekOrPaydayIsAskedFirstWhenTheRunDoesNotKnowIt) {
  const struct {
    const char* cycle;
    const char* keys;
    const char* question;
  } cases[] = {
      {"W", "M\r2", "Which Week of the month? (1-5) (Z=Menu)"},
      {"B", "A\r5\r", "Which Week of the month? (1-5) (Z=Menu)"},
      {"S", "M\r1", "Is this the 1st or 2nd payday of the month? (1 or 2) (Z=Menu)"},
      {"S", "Q\r2\r", "Is this the 1st or 2nd payday of the month? (1 or 2) (Z=Menu)"},
  };
  for (const auto& c : cases) {
    auto s = std::make_unique<StepRun>(c.cycle);
    // Zero marks a week or payday as not yet asked. Each key string ends right after the due week
    // or due month, so the question must be the next thing waiting for a key.
    s->run.suite.session.weekOfMonth = 0;
    s->run.suite.session.paydayNumber = 0;
    s->at(2, 41);
    s->keys.type(c.keys);
    EXPECT_FALSE(s->step(enterFrequency)) << c.cycle << c.keys;
    EXPECT_SHOWN(*s, 24, 1, c.question);
  }

  StepRun menu("W");
  menu.run.suite.session.weekOfMonth = 0;
  menu.at(2, 41);
  // The 2 is the due week, Z answers the week question and N the one after it. The step then
  // leaves for the menu before any arrears are computed.
  menu.keys.type("M\r2ZN");
  ASSERT_TRUE(menu.step(enterFrequency));
  EXPECT_EQ(menu.run.suite.menuReturn, core::MenuReturn::NotSaved);

  StepRun monthly("M");
  monthly.at(2, 41);
  monthly.keys.type("A\r5\r");
  ASSERT_TRUE(monthly.step(enterFrequency)) << "a monthly budget has no week to ask";
}

TEST(Frequency, ACorrectedFrequencyWithADueDateAsksTheArrearsAgain) {
  StepRun s("M");
  s.at(2, 41);
  s.run.w.correctingField = 1;
  s.keys.type("A\r5\r");
  // False is the expected result: the step has gone on into the arrears question and waits there
  // for an amount.
  EXPECT_FALSE(s.step(enterFrequency));
  EXPECT_SHOWN(s, 24, 1, "How much are you behind on this item? (Enter '0' if none)");
  StepRun w("W");
  w.at(2, 41);
  w.run.w.correctingField = 1;
  w.keys.type("W\r");
  ASSERT_TRUE(w.step(enterFrequency));
  // Without a due date there are no arrears to ask again, so the correction ends here. The flag is
  // reset instead of setting NoDueDate, which is for a first entry.
  EXPECT_EQ(w.run.w.correctingField, 0);
  EXPECT_EQ(w.run.w.redoFlag, RedoFlag::Clear);
}

}  // namespace
}  // namespace tallyset
