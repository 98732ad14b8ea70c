/*
 * Runs a terminal within the process: the backend gets stdio streams on the far side, and the test
 * works the master side. A collector thread moves what the backend sends from the master into
 * received_, which takeOutput empties; mutex_ guards that buffer between the two threads.
 */
#include "console/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

namespace console {

namespace {

void setSize(int fd, int rows, int columns) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(fd, TIOCSWINSZ, &size);
}

}  // namespace

PseudoTerminal::PseudoTerminal(int rows, int columns) {
  unsetenv("LINES");
  unsetenv("COLUMNS");
  master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
    throw std::runtime_error("no pseudo-terminal");
  const int far = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (far < 0) throw std::runtime_error("no pseudo-terminal");
  setSize(master_, rows, columns);
  output_ = fdopen(far, "w");
  // The duplicate gives input_ a descriptor of its own, so that each stream can be closed by its
  // own fclose.
  input_ = fdopen(dup(far), "r");
  collector_ = std::thread([this] { collect(); });
}

PseudoTerminal::~PseudoTerminal() {
  // The thread must have ended before master_ is closed. Its poll waits at most 10 ms, so it soon
  // sees the flag.
  stop_ = true;
  collector_.join();
  std::fclose(input_);
  std::fclose(output_);
  close(master_);
}

TerminalStreams PseudoTerminal::streams(const std::string& terminalType) const {
  return TerminalStreams{output_, input_, terminalType};
}

void PseudoTerminal::collect() {
  char buffer[4096];
  while (!stop_) {
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, 10) <= 0) continue;
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) continue;
    const std::lock_guard<std::mutex> lock(mutex_);
    received_.append(buffer, static_cast<size_t>(n));
  }
}

void PseudoTerminal::type(std::string_view bytes) {
  ssize_t ignored = write(master_, bytes.data(), bytes.size());
  (void)ignored;
}

std::string PseudoTerminal::takeOutput() {
  // No buffer has this size, so at least two looks are made, 40 ms apart. The output counts as
  // complete when two looks in a row find the same size.
  size_t seen = static_cast<size_t>(-1);
  for (;;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    const std::lock_guard<std::mutex> lock(mutex_);
    if (received_.size() == seen) {
      std::string out;
      out.swap(received_);
      return out;
    }
    seen = received_.size();
  }
}

void PseudoTerminal::resize(int rows, int columns) {
  setSize(master_, rows, columns);
  // The terminal was opened with O_NOCTTY and does not control this process, so the kernel sends
  // it no signal for the new size.
  raise(SIGWINCH);
}

}  // namespace console
