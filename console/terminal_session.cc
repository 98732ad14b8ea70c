#include "console/terminal_session.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <stdexcept>

#include "console/ncurses_backend.h"

namespace console {

namespace {

// What a signal handler needs to give the terminal back. A handler may only
// call async-signal-safe functions, so curses is out of reach there: the
// original terminal mode and the bytes that leave full-screen mode are kept
// ready in advance. The terminal and the signal dispositions belong to the
// whole process, hence this one process-wide record.
struct SignalRestore {
  volatile sig_atomic_t armed = 0;
  int fd = -1;
  termios original{};
  std::array<char, 256> leave{};
  size_t leaveLength = 0;
};

SignalRestore signalRestore;
TerminalSession* activeSession = nullptr;

constexpr std::array<int, 3> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};
std::array<struct sigaction, 3> previousActions{};

extern "C" void endOnSignal(int signalNumber) {
  if (signalRestore.armed != 0) {
    ssize_t ignored =
        write(signalRestore.fd, signalRestore.leave.data(), signalRestore.leaveLength);
    (void)ignored;
    tcsetattr(signalRestore.fd, TCSANOW, &signalRestore.original);
  }
  _exit(128 + signalNumber);
}

// Installed before curses starts, so that curses keeps its own hands off
// these signals.
void installSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = endOnSignal;
  sigfillset(&action.sa_mask);
  for (size_t i = 0; i < kEndingSignals.size(); ++i)
    sigaction(kEndingSignals[i], &action, &previousActions[i]);
}

void removeSignalHandlers() {
  for (size_t i = 0; i < kEndingSignals.size(); ++i)
    sigaction(kEndingSignals[i], &previousActions[i], nullptr);
}

void armSignalRestore(const NcursesBackend& backend, const termios& original) {
  signalRestore.armed = 0;  // a handler must not see the record half written
  const std::string& leave = backend.leaveSequence();
  signalRestore.leaveLength = std::min(leave.size(), signalRestore.leave.size());
  std::memcpy(signalRestore.leave.data(), leave.data(), signalRestore.leaveLength);
  signalRestore.fd = backend.outputFd();
  signalRestore.original = original;
  signalRestore.armed = 1;
}

}  // namespace

TerminalSession::TerminalSession() {
  if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0)
    throw std::runtime_error("standard input and output must be a terminal");
  termios original{};
  if (tcgetattr(STDOUT_FILENO, &original) != 0)
    throw std::runtime_error("the terminal mode cannot be read");
  // Until the backend is up, an ending signal still gives the terminal its
  // mode back (curses changes it at its start); the bytes that leave
  // full-screen mode are known once the backend has read the terminal type.
  signalRestore.fd = STDOUT_FILENO;
  signalRestore.original = original;
  signalRestore.leaveLength = 0;
  signalRestore.armed = 1;
  installSignalHandlers();
  try {
    backend_ = std::make_unique<NcursesBackend>();
  } catch (...) {
    signalRestore.armed = 0;
    removeSignalHandlers();
    throw;
  }
  armSignalRestore(*backend_, original);
  activeSession = this;
}

TerminalSession::~TerminalSession() {
  restore();
  backend_.reset();
  removeSignalHandlers();
  if (activeSession == this) activeSession = nullptr;
}

Backend& TerminalSession::backend() {
  return *backend_;
}

void TerminalSession::restore() {
  signalRestore.armed = 0;  // from here on the terminal is in its own mode
  if (backend_) backend_->suspend();
}

void restoreActiveTerminal() {
  if (activeSession != nullptr) activeSession->restore();
}

}  // namespace console
