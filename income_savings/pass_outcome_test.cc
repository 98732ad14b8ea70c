// Each step of the income-and-savings pass says how it ended: the pass goes
// on after the block or an N, asks a changes question again after its
// editor, and leaves for the menu after Z and the save question, wherever
// inside the step the Z was typed.
#include "income_savings/pass_outcome.h"

#include <gtest/gtest.h>

#include <functional>

#include "income_savings/income_block.h"
#include "income_savings/purse_test_support.h"
#include "income_savings/savings_block.h"

namespace purserep {
namespace {

using testing::PurseFixture;

// Runs one table row at a time: a fresh fixture, a key script, a single step called directly
// without the pass around it, then a look at the outcome, menuReturn and the keys left over.
TEST(PassOutcome, EachPassStepWentOnAskedAgainOrLeftAsItsAnswerSays) {
  using Step = std::function<PassOutcome(PurseRun&)>;
  // Wrapping the four functions in one std::function type lets a single table hold them all.
  const Step income = showEstimatedIncome;
  const Step incomeChanges = askIncomeChanges;
  const Step savings = showSavings;
  const Step savingsChanges = askSavingsChanges;
  constexpr core::MenuCode kInitiate = core::MenuCode::InitiateIncome;
  constexpr core::MenuCode kDisplay = core::MenuCode::DisplayIncome;
  const struct {
    const char* name;
    Step step;
    core::MenuCode menuCode;
    // Prompts for a code or an amount take a line ended with \r, while the changes and save
    // questions take one key. So "YZY" answers Y to the changes question, Z in the editor it opens
    // and Y to the save question.
    const char* typed;
    PassOutcome expected;
    // LeftForMenu alone does not tell how the save question was answered: Y gives Saved and N
    // gives NotSaved. Rows that do not leave expect None.
    core::MenuReturn menuReturn;
  } cases[] = {
      {"income shown", income, kDisplay, "", PassOutcome::WentOn, core::MenuReturn::None},
      {"income entry ended with D", income, kInitiate, "D\r", PassOutcome::WentOn,
       core::MenuReturn::None},
      {"income entry Z", income, kInitiate, "Z\rN", PassOutcome::LeftForMenu,
       core::MenuReturn::NotSaved},
      {"income entry: Z in the editor E opened", income, kInitiate, "E\rZY",
       PassOutcome::LeftForMenu, core::MenuReturn::Saved},
      {"income changes N", incomeChanges, kDisplay, "N", PassOutcome::WentOn,
       core::MenuReturn::None},
      {"income changes Y, editor D", incomeChanges, kDisplay, "YD", PassOutcome::AskAgain,
       core::MenuReturn::None},
      {"income changes Z", incomeChanges, kDisplay, "ZN", PassOutcome::LeftForMenu,
       core::MenuReturn::NotSaved},
      {"income changes Y, editor Z", incomeChanges, kDisplay, "YZY", PassOutcome::LeftForMenu,
       core::MenuReturn::Saved},
      {"income changes Y, Z in a corrected code", incomeChanges, kDisplay, "YRZ\rY",
       PassOutcome::LeftForMenu, core::MenuReturn::Saved},
      {"savings entered", savings, kInitiate, "500\r\r\r\r\r\r", PassOutcome::WentOn,
       core::MenuReturn::None},
      {"savings: Z at the total", savings, kInitiate, "Z\rN", PassOutcome::LeftForMenu,
       core::MenuReturn::NotSaved},
      {"savings: Z at a reserve code", savings, kInitiate, "500\rZ\rY", PassOutcome::LeftForMenu,
       core::MenuReturn::Saved},
      {"savings: Z in the editor E opened", savings, kInitiate, "E\rZN", PassOutcome::LeftForMenu,
       core::MenuReturn::NotSaved},
      {"savings changes N", savingsChanges, kDisplay, "N", PassOutcome::WentOn,
       core::MenuReturn::None},
      {"savings changes Y, editor D", savingsChanges, kDisplay, "YD", PassOutcome::AskAgain,
       core::MenuReturn::None},
      {"savings changes Z", savingsChanges, kDisplay, "ZN", PassOutcome::LeftForMenu,
       core::MenuReturn::NotSaved},
      {"savings changes Y, editor Z", savingsChanges, kDisplay, "YZY", PassOutcome::LeftForMenu,
       core::MenuReturn::Saved},
  };
  for (const auto& c : cases) {
    // Built anew for each row, so neither entered data nor a menuReturn set by an earlier Z
    // reaches the next one.
    PurseFixture f("W", c.menuCode);
    // After a first complete pass: no explanation box waits for a key first.
    f.run.suite.data.incomeSavingsInitiated = 1;
    f.keys.type(c.typed);
    // This starting value is never compared: if the step does not return, the assertion below ends
    // the test first.
    PassOutcome outcome = PassOutcome::WentOn;
    // False means the step wanted another key after the script ran out.
    ASSERT_TRUE(f.runUntilKeysEnd([&] { outcome = c.step(f.run); })) << c.name << "\n" << f.dump();
    EXPECT_EQ(outcome, c.expected) << c.name;
    EXPECT_EQ(f.run.suite.menuReturn, c.menuReturn) << c.name;
    // After N the question is still on row 24, which shows that Z really went through it.
    if (c.menuReturn == core::MenuReturn::NotSaved) {
      EXPECT_EQ(f.text(24, 1, 16), "Save data? (Y/N)") << c.name;
    }
    // The opposite check to running out of keys: a step that returned too early, say after the Z
    // of "YZY", would leave one key unread.
    EXPECT_EQ(f.keys.keysLeft(), 0u) << c.name;
  }
}

}  // namespace
}  // namespace purserep
