// Each field step says how it ended: the entry goes on after a stored
// answer, ends after D, and leaves for the menu after Z and the save question.
#include "budget_init/step_outcome.h"

#include <gtest/gtest.h>

#include <string>

#include "budget_init/budget_entry.h"
#include "budget_init/budget_table.h"
#include "budget_init/entry_steps_test_fixture.h"
#include "budget_init/item_steps.h"

namespace tallyset {
namespace {

using steps_test::StepRun;

// Runs each step alone on item 2 with a complete key script, and checks both how the step says it
// ended and that it used exactly those keys.
TEST(StepOutcome, EachFieldStepWentOnOrLeftAsItsAnswerSays) {
  const struct {
    const char* name;
    FieldStep step;
    // The marker column of the field, as in table_geometry.h; 43 serves the due month as well as
    // the arrears.
    int column;
    // Filled in only for the due-month and arrears cases, whose steps start from a frequency
    // already entered; the frequency cases type their own.
    const char* frequency;  // of item 2 before the step
    // Typed lines end with Enter, while the due week and the save question take a single key. In
    // the refused payment, the space is the key that dismisses the message, and D answers the
    // question asked again.
    const char* typed;
    StepOutcome expected;
  } cases[] = {
      {"code", enterItemCode, 3, "", "ABC\r", StepOutcome::WentOn},
      {"code left blank", enterItemCode, 3, "", "\r", StepOutcome::WentOn},
      {"code D", enterItemCode, 3, "", "D\r", StepOutcome::Done},
      {"code Z, not saved", enterItemCode, 3, "", "Z\rN", StepOutcome::LeftForMenu},
      {"interest", enterInterestRate, 9, "", ".1\r", StepOutcome::WentOn},
      {"interest D", enterInterestRate, 9, "", "D\r", StepOutcome::Done},
      {"escrow Z, saved", enterEscrow, 14, "", "Z\rY", StepOutcome::LeftForMenu},
      {"balance", enterBalance, 22, "", "100\r", StepOutcome::WentOn},
      {"payment", enterPayment, 32, "", "5\r", StepOutcome::WentOn},
      {"payment refused, then D", enterPayment, 32, "", "5x\r D\r", StepOutcome::Done},
      {"frequency without due date", enterFrequency, 41, "", "W\r", StepOutcome::WentOn},
      {"frequency with due week", enterFrequency, 41, "", "M\r1", StepOutcome::WentOn},
      {"frequency with due month", enterFrequency, 41, "", "Q\r2\r", StepOutcome::WentOn},
      {"annual frequency, then D at the due month", enterFrequency, 41, "", "A\rD\r",
       StepOutcome::Done},
      {"frequency Z", enterFrequency, 41, "", "Z\rN", StepOutcome::LeftForMenu},
      {"due month", enterDueMonth, 43, "Q", "3\r", StepOutcome::WentOn},
      {"due month D (annual: any month is near enough)", enterDueMonth, 43, "A", "D\r",
       StepOutcome::Done},
      {"arrears", enterArrears, 43, "M", "0\r", StepOutcome::WentOn},
      {"arrears D", enterArrears, 43, "M", "D\r", StepOutcome::Done},
  };
  for (const auto& c : cases) {
    StepRun s("W");
    // Puts item 2 inside the time-payment block, whichever step the case runs.
    s.run.suite.data.timePaymentCount = 3;
    // MISC closes the list, so that D is taken, not refused.
    s.run.suite.data.itemCount = 3;
    s.it(3).itemCode = "MISC";
    s.it(2).frequency = c.frequency;
    s.at(2, c.column);
    s.keys.type(c.typed);
    // The starting value is also an expected one, so it proves nothing by itself; the assertion
    // below that the step returned makes sure it was overwritten.
    StepOutcome outcome = StepOutcome::WentOn;
    // A false result means the step wanted more keys than the script holds. The assertion then
    // leaves the whole test, so later cases do not run.
    ASSERT_TRUE(s.step([&](TallyRun& run) { outcome = c.step(run); })) << c.name << "\n"
                                                                       << s.dump();
    EXPECT_EQ(outcome, c.expected) << c.name;
    // The other half of the check: a step that ended too early would leave keys behind.
    EXPECT_EQ(s.keys.keysLeft(), 0u) << c.name;
  }
}

// The budget entry and the review step end either way: finished (the flow
// goes on to the review or the save) or left for the menu after Z and the
// save question, wherever inside the Z was typed.
TEST(EntryOutcome, TheEntryAndTheReviewFinishOrLeaveForTheMenu) {
  using Flow = EntryOutcome (*)(TallyRun&);
  // The scripts run across several prompts. In "YDD\rN", Y opens the editor, D ends it, the MISC
  // in the list makes the review run the entry again, the second D leaves the code of vacant slot
  // 2, and N answers the question asked once more. In "YRZ\rN", R corrects the first item's code,
  // Z is typed there and N declines to save.
  const struct {
    const char* name;
    Flow flow;
    core::MenuCode menuCode;
    const char* typed;
    EntryOutcome expected;
    // Tells apart the two ways out by Z, which share LeftForMenu: Saved after Y, NotSaved after N.
    // It stays None when the flow finished.
    core::MenuReturn menuReturn;
  } cases[] = {
      {"create: Z at the time-payment count", runBudgetEntry, core::MenuCode::CreateBudget, "Z\rN",
       EntryOutcome::LeftForMenu, core::MenuReturn::NotSaved},
      {"create: Z at the week of the month", runBudgetEntry, core::MenuCode::CreateBudget, "0\r ZY",
       EntryOutcome::LeftForMenu, core::MenuReturn::Saved},
      {"display: D at the vacant slot's code", runBudgetEntry, core::MenuCode::DisplayBudget, "D\r",
       EntryOutcome::Finished, core::MenuReturn::None},
      {"display: Z at the code", runBudgetEntry, core::MenuCode::DisplayBudget, "Z\rN",
       EntryOutcome::LeftForMenu, core::MenuReturn::NotSaved},
      {"display: Z in the editor that E opened", runBudgetEntry, core::MenuCode::DisplayBudget,
       "E\rZN", EntryOutcome::LeftForMenu, core::MenuReturn::NotSaved},
      {"display: D in the editor that E opened, then D", runBudgetEntry,
       core::MenuCode::DisplayBudget, "E\rDD\r", EntryOutcome::Finished, core::MenuReturn::None},
      {"review: no changes", runReviewStep, core::MenuCode::DisplayBudget, "N",
       EntryOutcome::Finished, core::MenuReturn::None},
      {"review: Z", runReviewStep, core::MenuCode::DisplayBudget, "ZY", EntryOutcome::LeftForMenu,
       core::MenuReturn::Saved},
      {"review: Z in the editor", runReviewStep, core::MenuCode::DisplayBudget, "YZN",
       EntryOutcome::LeftForMenu, core::MenuReturn::NotSaved},
      {"review: Z in a corrected field", runReviewStep, core::MenuCode::DisplayBudget, "YRZ\rN",
       EntryOutcome::LeftForMenu, core::MenuReturn::NotSaved},
      {"review: changes, the vacant slot entered again and left with D, then none", runReviewStep,
       core::MenuCode::DisplayBudget, "YDD\rN", EntryOutcome::Finished, core::MenuReturn::None},
      {"review: Z at the vacant slot entered again", runReviewStep, core::MenuCode::DisplayBudget,
       "YDZ\rN", EntryOutcome::LeftForMenu, core::MenuReturn::NotSaved},
  };
  for (const auto& c : cases) {
    StepRun s("W");
    // CreateBudget starts the entry at the time-payment count; DisplayBudget goes to the vacant
    // slot's code at once.
    s.run.suite.menuCode = c.menuCode;
    s.run.suite.data.incomeSavingsInitiated = 1;
    // RENT, a vacant slot where the entry starts, and MISC closing the list.
    s.run.suite.data.itemCount = 3;
    s.it(1).itemCode = "RENT";
    s.it(1).frequency = "M";
    s.it(3).itemCode = "MISC";
    s.it(3).frequency = "W";
    s.keys.type(c.typed);
    EntryOutcome outcome = EntryOutcome::Finished;
    ASSERT_TRUE(s.step([&](TallyRun& run) { outcome = c.flow(run); })) << c.name << "\n"
                                                                       << s.dump();
    EXPECT_EQ(outcome, c.expected) << c.name;
    // The value is still set here because the flow leaves returnToMenu to its caller, which gets
    // there through leftForMenu.
    EXPECT_EQ(s.run.suite.menuReturn, c.menuReturn) << c.name;
    if (c.menuReturn == core::MenuReturn::NotSaved) {
      EXPECT_SHOWN(s, 24, 1, "Save data? (Y/N)") << c.name;
    }
    EXPECT_EQ(s.keys.keysLeft(), 0u) << c.name;
  }
}

}  // namespace
}  // namespace tallyset
