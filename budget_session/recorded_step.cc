/*
 * Records a step, redraws the screen and only then offers to print, in that order. The print flag
 * is off during the recording and is put back before the redraw, even when the recording throws;
 * in that case nothing is drawn or offered.
 */
#include "budget_session/recorded_step.h"

#include "budget_session/step_recording.h"
#include "core/saving.h"

namespace budget {

namespace {

// printEnabled off while the step is saved, back as it was however the save ends.
class PrintOfferHeld {
 public:
  explicit PrintOfferHeld(core::SessionState& session)
      : session_(session), printing_(session.printEnabled) {
    session_.printEnabled = 0;
  }
  ~PrintOfferHeld() { session_.printEnabled = printing_; }
  PrintOfferHeld(const PrintOfferHeld&) = delete;
  PrintOfferHeld& operator=(const PrintOfferHeld&) = delete;
  bool printing() const { return printing_ != 0; }

 private:
  core::SessionState& session_;
  std::int16_t printing_;
};

}  // namespace

void recordAndShow(core::Suite& suite, const std::function<void()>& record,
                   const std::function<void()>& drawAfter) {
  bool printing = false;
  {
    const PrintOfferHeld held(suite.session);
    // Copied out because `held` ends with this block, while the offer comes after it.
    printing = held.printing();
    record();
  }
  // An empty function means there is nothing to redraw.
  if (drawAfter) drawAfter();
  if (printing) core::offerToPrint(suite);
}

void recordAndShow(core::Suite& suite, const BudgetStep& step,
                   const std::function<void()>& drawAfter) {
  recordAndShow(
      suite, [&suite, &step] { recordBudgetStep(suite, step); }, drawAfter);
}

}  // namespace budget
