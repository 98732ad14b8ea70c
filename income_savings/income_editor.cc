#include "income_savings/income_editor.h"

// Placeholder until the income editor is written.
namespace purserep {

void runIncomeEditor(PurseRun&) {}
bool applyIncomeCommand(PurseRun&, std::string_view) { return false; }
NumberEntry checkNumberEntry(PurseRun&, std::string_view, NumberForm) {
  return {EntryKind::Number, 0};
}

}  // namespace purserep
