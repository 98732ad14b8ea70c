#include "console/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>

#include "console/cp437.h"

extern char** environ;

namespace console {

namespace {

// The spooler's own messages ("request id is ...") would land on the
// program's screen: its output goes to /dev/null. -s keeps lp quiet as well.
bool spawnSpooler(const std::string& spooler, int readEnd, pid_t& pid) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, readEnd, STDIN_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::string program = spooler;
  std::string quiet = "-s";
  char* argv[] = {program.data(), quiet.data(), nullptr};
  const int result = posix_spawnp(&pid, program.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return result == 0;
}

// Writes the whole text; a spooler that stops reading early is a failure, not
// a SIGPIPE that would end the program.
bool writeAll(int fd, const std::string& text) {
  struct sigaction ignore {}, previous {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGPIPE, &ignore, &previous);
  size_t sent = 0;
  bool ok = true;
  while (sent < text.size()) {
    const ssize_t n = write(fd, text.data() + sent, text.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    sent += static_cast<size_t>(n);
  }
  sigaction(SIGPIPE, &previous, nullptr);
  return ok;
}

bool waitForSuccess(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool sendToSpooler(const std::string& spooler, const std::string& text) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  pid_t pid = 0;
  if (!spawnSpooler(spooler, ends[0], pid)) {
    close(ends[0]);
    close(ends[1]);
    return false;
  }
  close(ends[0]);
  const bool written = writeAll(ends[1], text);
  close(ends[1]);
  const bool succeeded = waitForSuccess(pid);
  return written && succeeded;
}

std::string screenAsText(const Screen& screen) {
  std::string text;
  for (const auto& row : screen.cells) {
    size_t length = row.size();
    while (length > 0 && (row[length - 1].ch == ' ' || row[length - 1].ch == 0)) --length;
    for (size_t c = 0; c < length; ++c) text += utf8OfPcChar(row[c].ch);
    text += '\n';
  }
  return text;
}

void sendFormFeed(const PrinterRoute& route) { sendToSpooler(route.spooler, "\f\r\n"); }

void printScreen(const Screen& screen, const PrinterRoute& route) {
  const std::string text = screenAsText(screen);
  if (sendToSpooler(route.spooler, text)) return;
  std::ofstream out(route.fallbackFile, std::ios::binary | std::ios::app);
  out << text;
}

void sendFormFeed() { sendFormFeed(PrinterRoute{}); }
void printScreen(const Screen& screen) { printScreen(screen, PrinterRoute{}); }

}  // namespace console
