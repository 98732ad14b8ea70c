// Bytes sent to the terminal when the menu highlight moves one row: the
// 31-cell bar leaves one row and lands on the next, so two rows of 31 cells
// change colour. Drawn by the ncurses backend on a pseudo-terminal of type
// xterm-256color.
//
// The floor is what any terminal program must send for that change: the 62
// characters, and for each of the two rows one cursor positioning
// ("ESC[7;25H", 7 bytes) and one colour change (foreground and background,
// "ESC[37m" "ESC[44m", 10 bytes): 62 + 2 * (7 + 10) = 96 bytes.
//
// Counters: full = the first drawing of the screen (every cell), move = one
// highlight move, floor, move_per_floor = move / floor.
#include <benchmark/benchmark.h>

#include <string>

#include "console/ncurses_backend.h"
#include "console/pseudo_terminal.h"
#include "console/screen.h"

namespace {

constexpr double kFloorBytes = 62 + 2 * (7 + 10);

// The main menu's ten option lines over a screen full of text.
console::Screen menuScreen(int highlightedRow) {
  console::Screen screen;
  console::setColour(screen, 7, 1);
  console::clearScreen(screen);
  for (int row = 1; row <= 25; ++row) {
    console::locate(screen, row, 1);
    console::print(screen, std::string(row == 25 ? 79u : 80u, static_cast<char>('A' + row)));
  }
  for (int row = 7; row <= 16; ++row) {
    console::setColour(screen, 7, row == highlightedRow ? 4 : 1);
    console::locate(screen, row, 25);
    console::print(screen, "* Menu option of the main menu ");
  }
  return screen;
}

void HighlightMove(benchmark::State& state) {
  console::PseudoTerminal pty(25, 80);
  console::NcursesBackend backend(pty.streams("xterm-256color"));
  pty.takeOutput();
  const console::Screen first = menuScreen(7);
  const console::Screen second = menuScreen(8);
  backend.present(first);
  const double full = static_cast<double>(pty.takeOutput().size());
  backend.present(second);
  const double move = static_cast<double>(pty.takeOutput().size());
  bool down = false;
  for (auto _ : state) {
    backend.present(down ? second : first);
    down = !down;
  }
  state.counters["full"] = full;
  state.counters["move"] = move;
  state.counters["floor"] = kFloorBytes;
  state.counters["move_per_floor"] = move / kFloorBytes;
  state.counters["full_per_move"] = full / move;
}
BENCHMARK(HighlightMove)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
