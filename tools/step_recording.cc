/*
 * Applies one step to the suite's data before saving; a step that is not recordable causes
 * neither.
 */
#include "core/saving.h"
#include "tools/budget_steps.h"

namespace budget {

void recordBudgetStep(core::Suite& suite, const BudgetStep& step) {
  if (!isRecordableStep(suite.data, step)) return;
  applyBudgetStep(suite.data, step);
  core::saveAfterStep(suite);
}

void finishInterruptedStep(const std::filesystem::path& dataDir) {
  static_cast<void>(dataDir);
}

}  // namespace budget
