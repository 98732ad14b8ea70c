#pragma once
// The seam between the suite and a real or scripted terminal. The ncurses
// backend draws on a real terminal; the scripted backend feeds keys from a
// test. Nothing above this seam knows which one runs.

#include <string>

#include "console/screen.h"

namespace console {

// Key codes a backend may deliver besides the PC keys: the print key, which
// the keyboard layer handles itself by printing the screen.
inline constexpr char kPrintScreenKey = 16;  // Ctrl-P

class Backend {
 public:
  virtual ~Backend() = default;

  // Brings the terminal up to date with the screen (only changed cells need go out).
  virtual void present(const Screen& screen) = 0;

  // Blocks until a key arrives and returns it: one character, or two for an
  // extended key (character 0 and the scan code: Up "H", Down "P", Left "K",
  // Right "M"). Enter is character 13, Backspace character 8.
  // A scripted backend whose keys have run out throws ScriptEnded.
  virtual std::string readKey(const Screen& screen) = 0;

  // Waits up to timeoutMs for a key without taking it; true when one is waiting.
  virtual bool keyWaiting(const Screen& screen, int timeoutMs) = 0;

  virtual void beep() = 0;
};

// Thrown by a scripted backend when its keys have run out, so that a test run ends cleanly.
struct ScriptEnded {};

}  // namespace console
