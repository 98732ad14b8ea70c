#pragma once
// The real terminal for one program run: initialised on construction,
// restored on destruction, on SIGINT (Ctrl-C), SIGTERM and SIGHUP, and before
// a fatal error is printed or another program of the suite is started.
//
// The signals end the program at once with the terminal restored, nothing
// printed and nothing saved: exit status 130 (SIGINT), 143 (SIGTERM), 129
// (SIGHUP). Ctrl-C typed at the keyboard arrives as a key in raw mode and
// is thrown as console::Interrupted (console/interrupted.h); the program's
// top turns it into the same exit status 130.

#include <memory>

#include "console/backend.h"
#include "console/interrupted.h"

namespace console {

class NcursesBackend;

class TerminalSession {
 public:
  // Throws std::runtime_error when standard input and output are not a
  // usable terminal.
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  Backend& backend();

  // Gives the terminal back to its original mode now (idempotent); used
  // before printing a fatal message and before exec'ing another program.
  void restore();

 private:
  std::unique_ptr<NcursesBackend> backend_;
};

// Restores the terminal of the running session, if there is one (none in
// the tests): the program switch calls it just before the sibling program
// takes the terminal over.
void restoreActiveTerminal();

}  // namespace console
