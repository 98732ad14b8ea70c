/*
 * Checks the questions by themselves: how amounts are read, what refusals say, and which keys
 * answer a Y/N question. The amounts go straight to `parseAmount`, the rest through a fixture with
 * scripted keys. When the keys run out, the wait for the next one throws `ScriptEnded`, which
 * leaves the refusal on the screen to be compared.
 */
#include "budget_session/prompts.h"

#include <gtest/gtest.h>

#include <string>

#include "budget_session/session_test_fixture.h"

namespace budget {
namespace {

TEST(SessionPrompts, WhatATypedAmountReadsAs) {
  const struct {
    const char* typed;
    float value;  // -1 = refused
  } cases[] = {
      {"12", 12},
      {" 12.5 ", 12.5f},
      {".5", .5f},
      {"0", 0},
      {"12.", 12},
      {"99999.99", 99999.99f},
      {"100000", -1},  // past what BUDGDATA keeps to the cent
      {"123456.78", -1},
      {"007.10", 7.1f},
      {"1000000", -1},
      {"12.345", -1},
      {"1..2", -1},
      {"-1", -1},
      {"1e3", -1},
      {"", -1},
      {".", -1},
      {"1 2", -1},
      {"12,50", -1},
      {"99999999999999999999999", -1},
  };
  for (const auto& c : cases) {
    const auto value = parseAmount(c.typed);
    // -1 can mark a refusal because no accepted amount is negative.
    if (c.value < 0) {
      EXPECT_FALSE(value.has_value()) << '"' << c.typed << '"';
    } else {
      // ASSERT stops the test here, as the next line reads the value and needs one to be there.
      ASSERT_TRUE(value.has_value()) << '"' << c.typed << '"';
      EXPECT_FLOAT_EQ(*value, c.value) << '"' << c.typed << '"';
    }
  }
}

TEST(SessionPrompts, ALongEntryIsCutInsideItsRefusal) {
  test_support::SessionFixture f;
  f.keys.line(std::string(40, 'x'));
  EXPECT_THROW(
      static_cast<void>(askAmount(f.run.suite, "Amount? ", std::nullopt, HelpTopic::AmountSpent)),
      console::ScriptEnded);
  // With the entry cut to 12 letters and three points the message takes 75 columns; all 40 letters
  // would make it 100, past the end of an 80-column row. The x's come back as capitals because the
  // entry is shown as it was read.
  EXPECT_EQ(f.trimmedRow(24), "Your entry, " + std::string(12, 'X') +
                                  "... is not an amount (0 to 99999.99). Press any key");
  EXPECT_EQ(f.trimmedRow(25), "");
}

TEST(SessionPrompts, AnItemNumberRefusedSaysWhatWasWrong) {
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {
      {"", "Please type the number of an item listed. Press any key"},
      {"  ", "Please type the number of an item listed. Press any key"},
      {"9", "Your entry, 9 is not the number of an item listed. Press any key"},
      {"x", "Your entry, X is not the number of an item listed. Press any key"},
  };
  for (const auto& c : cases) {
    test_support::SessionFixture f;
    f.keys.line(c.typed);
    EXPECT_THROW(
        static_cast<void>(askItemNumber(f.run.suite, "Number? ", {1, 2}, HelpTopic::BillNumber)),
        console::ScriptEnded);
    EXPECT_EQ(f.trimmedRow(24), c.message) << '"' << c.typed << '"';
    // The same entry again, this time with a key to dismiss the refusal and then a listed number,
    // shows that the question is asked anew.
    f.keys.line(c.typed);
    f.keys.type(" ");
    f.keys.line("2");
    EXPECT_EQ(askItemNumber(f.run.suite, "Number? ", {1, 2}, HelpTopic::BillNumber).item, 2);
  }
}

TEST(SessionPrompts, YesNoTakesEitherCaseAndZAsksToSave) {
  const struct {
    const char* keys;
    YesNo answer;
    core::MenuReturn menuReturn;
  } cases[] = {{"y", YesNo::Yes, core::MenuReturn::None},
               {"Y", YesNo::Yes, core::MenuReturn::None},
               {"n", YesNo::No, core::MenuReturn::None},
               {"x7N", YesNo::No, core::MenuReturn::None},
               {"zN", YesNo::LeftForMenu, core::MenuReturn::NotSaved},
               {"ZY", YesNo::LeftForMenu, core::MenuReturn::Saved}};
  // In "x7N" the first two keys are passed over. In "zN" and "ZY" the second key answers the save
  // question, and with no `unfinished` named there is no further message to wait for.
  for (const auto& c : cases) {
    test_support::SessionFixture f;
    f.keys.type(c.keys);
    EXPECT_EQ(askYesNo(f.run.suite, "Sure? (Y/N)", HelpTopic::FreeRestToMisc), c.answer) << c.keys;
    EXPECT_EQ(f.run.suite.menuReturn, c.menuReturn) << c.keys;
  }
}

}  // namespace
}  // namespace budget
