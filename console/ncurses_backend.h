#pragma once
// The backend for a real terminal, through ncursesw. The only part of the
// suite that knows curses: this header keeps it out of sight.

#include <array>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "console/backend.h"
#include "console/screen.h"

namespace console {

// The terminal the backend draws on: the program's own (stdout and stdin,
// $TERM), or given streams (a pseudo-terminal in the tests and the bench).
struct TerminalStreams {
  std::FILE* output = nullptr;  // nullptr: stdout
  std::FILE* input = nullptr;   // nullptr: stdin
  std::string terminalType;     // empty: $TERM
};

class NcursesBackend : public Backend {
 public:
  // Starts curses on the terminal: raw keys without echo, keypad decoding,
  // a short Escape delay, the cursor hidden, the PC colours set up (or, on a
  // terminal without colours or with NO_COLOR set and not empty, attributes
  // that keep the colour pairs apart).
  // Throws std::runtime_error when the terminal cannot be used: an unknown
  // type, or one that cannot position the cursor; the terminal is untouched.
  explicit NcursesBackend(const TerminalStreams& streams = {});
  ~NcursesBackend() override;
  NcursesBackend(const NcursesBackend&) = delete;
  NcursesBackend& operator=(const NcursesBackend&) = delete;

  // Sends only the cells that differ from what the terminal shows; a terminal
  // smaller than 80x25 shows a request to enlarge it instead.
  void present(const Screen& screen) override;
  // Throws Interrupted on Ctrl-C. Ctrl-Z stops the program with the terminal
  // given back until the shell continues it, then redraws the whole screen.
  std::string readKey(const Screen& screen) override;
  bool keyWaiting(const Screen& screen, int timeoutMs) override;
  void beep() override;

  // Leaves curses mode: the terminal is back in the mode it had before.
  // Idempotent; a later present() takes the terminal again and redraws it whole.
  void suspend();

  // The bytes that take the terminal out of full-screen mode (attributes off,
  // cursor shown, keypad off, the normal screen back), for a signal handler,
  // which cannot call curses.
  const std::string& leaveSequence() const { return leaveSequence_; }
  int outputFd() const { return outputFd_; }

 // The curses handles, kept out of this header.
  struct Curses;

 private:

  std::optional<std::string> waitForKey(const Screen& screen, int timeoutMs);
  void stopForShell(const Screen& screen);
  void drawAll(const Screen& screen);
  void drawChanged(const Screen& screen);
  void showSizeRequest();
  bool largeEnough() const;

  std::unique_ptr<Curses> curses_;
  std::array<std::array<Cell, kColumns>, kRows> shown_{};
  bool shownValid_ = false;  // false: the terminal's contents are unknown
  bool suspended_ = false;
  std::deque<std::string> waiting_;  // keys seen by keyWaiting, not yet read
  std::string leaveSequence_;
  int outputFd_ = 1;
};

}  // namespace console
