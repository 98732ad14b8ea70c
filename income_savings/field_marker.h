#pragma once
// The field marker ">" both blocks of the income-and-savings screen move
// from cell to cell.

#include "income_savings/purse_run.h"

namespace purserep {

// The marker ">" in the marker colour at (row, column).
void showMarker(PurseRun& run, int row, int column);
// A blank over the marker in the normal colour.
void eraseMarker(PurseRun& run, int row, int column);
// A blank over the marker in the colour then current (the savings editor's
// arrow keys take the marker off that way).
void blankMarkerCell(PurseRun& run, int row, int column);

}  // namespace purserep
