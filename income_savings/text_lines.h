#pragma once
// Fixed texts written line by line in two pieces: the explanation box, the
// suggestions of the advice page and the free-amount explanation. The second
// piece is a piece of its own, so the console starts it on the next row when
// it does not fit on the rest of the row.

#include <span>
#include <string_view>

#include "core/suite.h"

namespace purserep {

struct TextLine {
  int row;  // 0: the line carries on from the cursor
  std::string_view first;
  std::string_view second;  // empty: nothing written
};

// One line in the current colour: first at (row, column) (at the cursor for
// row 0), then second.
void showTextLine(core::Suite& suite, const TextLine& line, int column);
// Every line of the table, each as showTextLine writes it.
void showTextLines(core::Suite& suite, std::span<const TextLine> lines, int column);

}  // namespace purserep
