// Each prompt of the income and savings blocks says how it ended: the entry
// goes on after a stored answer, ends after D (income only) and leaves for
// the menu after Z and the save question.
#include "income_savings/prompt_outcome.h"

#include <gtest/gtest.h>

#include <functional>

#include "income_savings/income_block.h"
#include "income_savings/purse_test_support.h"
#include "income_savings/savings_block.h"

namespace purserep {
namespace {

using testing::PurseFixture;

TEST(PromptOutcome, EachPromptWentOnEndedOrLeftAsItsAnswerSays) {
  using Prompt = std::function<PromptOutcome(PurseRun&)>;
  const Prompt incomeCode = [](PurseRun& run) { return enterIncomeCode(run, 1); };
  const Prompt incomeAmount = [](PurseRun& run) { return enterIncomeAmount(run, 1); };
  const Prompt totalSavings = [](PurseRun& run) { return enterTotalSavings(run); };
  const Prompt reserveCode = [](PurseRun& run) { return enterReserveCode(run, 1); };
  const Prompt reserveAmount = [](PurseRun& run) { return enterReserveAmount(run, 1); };
  const struct {
    const char* name;
    Prompt prompt;
    const char* line;  // typed and ended with Enter
    const char* keys;  // then typed as keys
    PromptOutcome expected;
  } cases[] = {
      {"income code", incomeCode, "PAY", "", PromptOutcome::WentOn},
      {"income code D", incomeCode, "D", "", PromptOutcome::Done},
      {"income code d", incomeCode, "d", "", PromptOutcome::Done},
      {"income code Z, not saved", incomeCode, "Z", "N", PromptOutcome::LeftForMenu},
      {"income amount 0", incomeAmount, "0", "", PromptOutcome::WentOn},
      {"income amount with frequency", incomeAmount, "100", "M", PromptOutcome::WentOn},
      {"income amount D", incomeAmount, "D", "", PromptOutcome::Done},
      {"income amount z, saved", incomeAmount, "z", "Y", PromptOutcome::LeftForMenu},
      {"total savings", totalSavings, "100", "", PromptOutcome::WentOn},
      {"total savings Z", totalSavings, "Z", "N", PromptOutcome::LeftForMenu},
      {"reserve code", reserveCode, "CAR", "", PromptOutcome::WentOn},
      {"reserve code Z", reserveCode, "Z", "N", PromptOutcome::LeftForMenu},
      {"reserve amount", reserveAmount, "50", "", PromptOutcome::WentOn},
      {"reserve amount z", reserveAmount, "z", "n", PromptOutcome::LeftForMenu},
  };
  for (const auto& c : cases) {
    PurseFixture f("W", core::MenuCode::InitiateIncome);
    // After a first complete pass: no explanation box waits for a key first.
    f.run.suite.data.incomeSavingsInitiated = 1;
    f.keys.line(c.line);
    f.keys.type(c.keys);
    PromptOutcome outcome = PromptOutcome::WentOn;
    ASSERT_TRUE(f.runUntilKeysEnd([&] { outcome = c.prompt(f.run); })) << c.name << "\n"
                                                                       << f.dump();
    EXPECT_EQ(outcome, c.expected) << c.name;
    EXPECT_EQ(f.keys.keysLeft(), 0u) << c.name;
  }
}

}  // namespace
}  // namespace purserep
