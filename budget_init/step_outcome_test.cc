// Each field step says how it ended: the entry goes on after a stored
// answer, ends after D, and leaves for the menu after Z and the save question.
#include "budget_init/step_outcome.h"

#include <gtest/gtest.h>

#include <string>

#include "budget_init/entry_steps_test_fixture.h"
#include "budget_init/item_steps.h"

namespace tallyset {
namespace {

using steps_test::StepRun;

TEST(StepOutcome, EachFieldStepWentOnOrLeftAsItsAnswerSays) {
  const struct {
    const char* name;
    FieldStep step;
    int column;
    const char* frequency;  // of item 2 before the step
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
    s.run.suite.data.timePaymentCount = 3;
    // MISC closes the list, so that D is taken, not refused.
    s.run.suite.data.itemCount = 3;
    s.it(3).itemCode = "MISC";
    s.it(2).frequency = c.frequency;
    s.at(2, c.column);
    s.keys.type(c.typed);
    StepOutcome outcome = StepOutcome::WentOn;
    ASSERT_TRUE(s.step([&](TallyRun& run) { outcome = c.step(run); })) << c.name << "\n"
                                                                       << s.dump();
    EXPECT_EQ(outcome, c.expected) << c.name;
    EXPECT_EQ(s.keys.keysLeft(), 0u) << c.name;
  }
}

}  // namespace
}  // namespace tallyset
