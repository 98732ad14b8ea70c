#include "budget_init/budget_compute.h"

// Placeholder until the computations are written.
namespace tallyset {

void computeBudgetFigure(TallyRun& run, int i, std::string_view letter) {
  item(run, i).frequency = std::string(letter);
}
void computePeriodicItemArrears(TallyRun&, int, int) {}
void computeMonthlyItemArrears(TallyRun&, int, int) {}
void subtractBehindAmount(TallyRun&, int, std::string_view) {}
void showArrears(TallyRun&, int) {}

}  // namespace tallyset
