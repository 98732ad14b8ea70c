#include "budget_init/answer_handling.h"

// Placeholder until the answer handling is written.
namespace tallyset {

void handleSpecialAnswer(TallyRun& run) {
  if (run.w.answer == "Z") run.suite.menuReturn = 1;
}
void checkNumericAnswer(TallyRun& run) { run.w.redoFlag = 0; }
void refuseCorrection(TallyRun&) {}
void clearHelpArea(TallyRun&) {}
double answerValue(std::string_view) { return 0; }

}  // namespace tallyset
