/*
 * Draws and removes the field marker as a single character; showing and erasing each set their
 * colour role first, while plain blanking keeps whichever colour is current.
 */
#include "income_savings/field_marker.h"

#include "core/colour_roles.h"
#include "core/screen_text.h"

namespace purserep {

void showMarker(PurseRun& run, int row, int column) {
  core::useRole(run.suite, core::Role::Marker);
  core::showAt(run.suite, row, column, ">");
}

void eraseMarker(PurseRun& run, int row, int column) {
  core::useRole(run.suite, core::Role::Normal);
  blankMarkerCell(run, row, column);
}

void blankMarkerCell(PurseRun& run, int row, int column) { core::showAt(run.suite, row, column, " "); }

}  // namespace purserep
