#include "income_savings/savings_editor.h"

// Placeholder until the savings editor is written.
namespace purserep {

void runSavingsEditor(PurseRun&) {}
bool applySavingsCommand(PurseRun&, std::string_view) { return false; }

}  // namespace purserep
