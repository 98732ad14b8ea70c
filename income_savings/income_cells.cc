/*
 * Prints one source's stored figure in the normal colour on the row derived from its number,
 * source 1 on row 4.
 */
#include "income_savings/income_cells.h"

#include "core/colour_roles.h"
#include "core/masks.h"
#include "core/screen_text.h"

namespace purserep {

void showIncomeFigure(PurseRun& run, int source) {
  core::useRole(run.suite, core::Role::Normal);
  core::showAt(run.suite, incomeRowOf(source), 10,
               core::formatMask(incomeSource(run, source).incomeFigure, "#####.##"));
}

}  // namespace purserep
