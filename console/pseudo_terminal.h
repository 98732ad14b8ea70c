#pragma once
// A pseudo-terminal for the terminal backend's tests and the byte bench: the
// backend draws on its far side as on a real terminal, and everything it
// sends is collected here; keys are "typed" into it.

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "console/ncurses_backend.h"

namespace console {

class PseudoTerminal {
 public:
  // Opens a pseudo-terminal of the given size. LINES and COLUMNS are removed
  // from the environment so that curses takes the size from the terminal.
  PseudoTerminal(int rows, int columns);
  ~PseudoTerminal();
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  // The streams for an NcursesBackend of the given terminal type.
  TerminalStreams streams(const std::string& terminalType) const;

  // Bytes as a keyboard would send them.
  void type(std::string_view bytes);

  // Everything sent since the last call, once the terminal has been quiet a moment.
  std::string takeOutput();

  // Changes the size, as a window resize does, and tells curses (SIGWINCH).
  void resize(int rows, int columns);

 private:
  void collect();

  int master_ = -1;
  std::FILE* output_ = nullptr;
  std::FILE* input_ = nullptr;
  std::mutex mutex_;
  std::string received_;
  std::atomic<bool> stop_{false};
  std::thread collector_;
};

}  // namespace console
