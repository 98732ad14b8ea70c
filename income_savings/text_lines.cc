/*
 * Writes two-piece lines in table order, moving the cursor only for a nonzero row, so a row 0
 * entry continues where the last one ended.
 */
#include "income_savings/text_lines.h"

#include "core/screen_text.h"

namespace purserep {

void showTextLine(core::Suite& suite, const TextLine& line, int column) {
  if (line.row != 0) core::locate(suite, line.row, column);
  core::show(suite, line.first);
  core::show(suite, line.second);
}

void showTextLines(core::Suite& suite, std::span<const TextLine> lines, int column) {
  for (const TextLine& line : lines) showTextLine(suite, line, column);
}

}  // namespace purserep
