/*
 * Asks for the interest rate, escrow, balance and payment of the current item and puts the answers
 * into the item and its table row. The four entry functions hand a constant AmountStep to
 * runAmountStep, which lets askAmount repeat the question until a number is stored or the entry
 * ends. The value is then shown behind the marker, and the marker moves to the next column. With
 * correctingField at 1 the marker stays, except after a payment, where the frequency is asked
 * again.
 */
#include <string_view>

#include "budget_init/answer_handling.h"
#include "budget_init/entry_prompts.h"
#include "budget_init/item_steps.h"
#include "core/colour_roles.h"
#include "core/masks.h"

namespace tallyset {

namespace {

enum class Field { InterestRate, Escrow, Balance, Payment };

struct AmountStep {
  Field field;
  std::string_view prompt;
  std::string_view mask;
  AutoHelpRule helpRule;
  int nextColumn;  // 0: the payment moves on to the frequency of its half
};

constexpr AmountStep kInterestStep{Field::InterestRate,
                                   "Enter ANNUAL Interest Rate (Format `.000').If none, enter '0' ",
                                   ".###", AutoHelpRule::AnyColumn, kEscrowColumn};
constexpr AmountStep kEscrowStep{Field::Escrow, "Enter  Escrow (ENTER '0' IF NONE)", "###.##",
                                 AutoHelpRule::AnyColumn, kBalanceColumn};
constexpr AmountStep kBalanceStep{Field::Balance, "Enter Balance (Omit '$') ", "######.##",
                                  AutoHelpRule::AnyColumn, kPaymentColumn};
constexpr AmountStep kPaymentStep{Field::Payment, "Enter payment required when due. ", "#####.##",
                                  AutoHelpRule::LeftHalfOnly, 0};

float& fieldOf(TallyRun& run, Field field) {
  auto& it = item(run, run.w.currentItem);
  switch (field) {
    case Field::InterestRate: return it.interestRate;
    case Field::Escrow: return it.escrow;
    case Field::Balance: return it.balance;
    case Field::Payment: break;
  }
  return it.payment;
}

// Asks until an amount is stored (WentOn), or D or Z (also a Z in the
// editor E opened) leaves the step without storing.
StepOutcome askAmount(TallyRun& run, const AmountStep& step) {
  auto& w = run.w;
  for (;;) {
    showAutomaticHelp(run, step.helpRule);
    showPrompt(run, 24, step.prompt);
    readAnswer(run);
    clearAutomaticHelp(run, step.helpRule);
    checkNumericAnswer(run);
    // Clearing the flag here lets the next refusal write its message from column 1; left at
    // AnswerRefused it would start at column 20.
    if (w.redoFlag == RedoFlag::AnswerRefused) {
      w.redoFlag = RedoFlag::Clear;
      continue;
    }
    // Rates are entered as fractions: .16 for 16 %.
    if (step.field == Field::InterestRate && answerValue(w.answer) >= 1) continue;
    const AnswerOutcome handled = handleSpecialAnswer(run);
    if (endsTheStep(handled)) return stepEndedBy(handled);
    if (handled == AnswerOutcome::AskAgain) continue;
    // The cast stays in range because checkNumericAnswer has refused amounts beyond FLT_MAX. An
    // empty answer reads as 0 and is stored as 0.
    fieldOf(run, step.field) = static_cast<float>(answerValue(w.answer));
    return StepOutcome::WentOn;
  }
}

StepOutcome runAmountStep(TallyRun& run, const AmountStep& step) {
  auto& w = run.w;
  // fieldOf needs a current item inside the list; for any other index nothing is asked or stored.
  if (!core::isItemIndex(w.currentItem)) return outcomeOfLastAnswer(run);
  const StepOutcome asked = askAmount(run, step);
  if (endsTheEntry(asked)) return asked;

  eraseMarker(run);
  showCell(run, w.entryRow, w.entryColumn + 1, core::formatMask(fieldOf(run, step.field), step.mask));
  if (step.field == Field::Payment) {
    // The marker moves by a distance because a payment can stand in either half: 32 to 41 on the
    // left, 62 to 71 on the right.
    w.entryColumn = static_cast<std::int16_t>(w.entryColumn + (kFrequencyColumn - kPaymentColumn));
    showMarker(run);
    clearPromptRow(run, 24);
    // A corrected payment is converted again: the frequency (and with it the
    // due date and the arrears) is asked again.
    if (w.correctingField == 1) {
      showCell(run, w.entryRow, w.entryColumn + 1, " ");
      return enterFrequency(run);
    }
    return StepOutcome::WentOn;
  }
  // A corrected amount ends here, before the marker is moved on.
  if (w.correctingField == 1) {
    w.correctingField = 0;
    return StepOutcome::WentOn;
  }
  w.entryColumn = static_cast<std::int16_t>(step.nextColumn);
  showMarker(run);
  if (step.field == Field::Balance) {
    core::useRole(run.suite, core::Role::Prompt);
  } else {
    clearPromptRow(run, 24);
  }
  return StepOutcome::WentOn;
}

}  // namespace

StepOutcome enterInterestRate(TallyRun& run) {
  return runAmountStep(run, kInterestStep);
}
StepOutcome enterEscrow(TallyRun& run) {
  return runAmountStep(run, kEscrowStep);
}
StepOutcome enterBalance(TallyRun& run) {
  return runAmountStep(run, kBalanceStep);
}
StepOutcome enterPayment(TallyRun& run) {
  return runAmountStep(run, kPaymentStep);
}

}  // namespace tallyset
