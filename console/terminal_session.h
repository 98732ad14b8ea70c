#pragma once
// The real terminal for one program run: initialised on construction,
// restored on destruction, on SIGINT (Ctrl-C), SIGTERM and SIGHUP, and before
// a fatal error is printed or another program of the suite is started.

#include <memory>

#include "console/backend.h"

namespace console {

class TerminalSession {
 public:
  TerminalSession();
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  Backend& backend();

  // Gives the terminal back to its original mode now (idempotent); used
  // before printing a fatal message and before exec'ing another program.
  void restore();

 private:
  std::unique_ptr<Backend> backend_;
};

}  // namespace console
