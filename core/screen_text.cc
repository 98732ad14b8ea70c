/*
 * Forwards text placement to the console screen held by the suite; cursor position and colour live
 * there and carry over from one call to the next.
 */
#include "core/screen_text.h"

#include "core/masks.h"

namespace core {

void locate(Suite& suite, int row, int column) { console::locate(suite.con.screen, row, column); }

void show(Suite& suite, std::string_view text) { console::print(suite.con.screen, text); }

void showAt(Suite& suite, int row, int column, std::string_view text) {
  locate(suite, row, column);
  show(suite, text);
}

void blankRow(Suite& suite, int row) { showAt(suite, row, 1, kBlank80); }

// 61 blanks from column 20 end at column 80.
void blankRight(Suite& suite, int row) { showAt(suite, row, 20, kBlank61); }

void clearScreen(Suite& suite) { console::clearScreen(suite.con.screen); }

}  // namespace core
