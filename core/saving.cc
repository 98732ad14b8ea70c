#include "core/saving.h"

// Placeholder until saving is written.
namespace core {

void writeBudgetData(Suite&) {}
void reloadBudgetData(Suite&) {}
void saveAfterStep(Suite&) {}
void askSaveOnMenu(Suite& suite) { suite.menuReturn = 1; }
void returnToMenu(Suite& suite) { suite.menuReturn = 0; }

}  // namespace core
