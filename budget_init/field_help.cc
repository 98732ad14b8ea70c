#include "budget_init/field_help.h"

// Placeholder until the help screens are written.
namespace tallyset {

void showFieldHelp(TallyRun&) {}

}  // namespace tallyset
