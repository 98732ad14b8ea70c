#include "console/printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include "console/cp437.h"
#include "console/owned_links.h"

extern char** environ;

namespace console {

namespace {

bool isExecutableFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// The spooler named without a directory is looked up in the absolute
// entries of PATH alone: an empty or relative entry (".") would run an "lp"
// planted in the data directory. A name with a slash is taken as it is.
std::string spoolerPath(const std::string& spooler) {
  if (spooler.find('/') != std::string::npos) return spooler;
  std::string searched;
  if (const char* path = std::getenv("PATH")) {
    searched = path;
  } else {
    searched.resize(::confstr(_CS_PATH, nullptr, 0));
    ::confstr(_CS_PATH, searched.data(), searched.size());
    if (!searched.empty()) searched.pop_back();  // confstr counts the terminating zero
  }
  std::string_view entries = searched;
  while (!entries.empty()) {
    const size_t colon = entries.find(':');
    const std::string_view entry = entries.substr(0, colon);
    entries.remove_prefix(colon == std::string_view::npos ? entries.size() : colon + 1);
    if (!entry.starts_with('/')) continue;
    const std::string candidate = std::string(entry) + "/" + spooler;
    if (isExecutableFile(candidate)) return candidate;
  }
  return "";
}

// Appends the text to the printout file, following a link to it only when
// the link is the user's own or root's (see owned_links.h), and only to a
// regular file: a FIFO or a device put there must not block the program.
bool appendToPrintout(const std::filesystem::path& file, const std::string& text) {
  const LinkChain chain = followOwnedLinks(file);
  if (chain.error != 0) return false;
  const int fd = ::open(chain.resolved.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC,
                        0666);
  if (fd < 0) return false;
  struct stat info {};
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  for (std::string_view rest = text; ok && !rest.empty();) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) rest.remove_prefix(static_cast<size_t>(n));
  }
  ::close(fd);
  return ok;
}

// The spooler's own messages ("request id is ...") would land on the
// program's screen: its output goes to /dev/null, or to `replyEnd` when the
// caller reads the request id from it. -s keeps lp quiet otherwise.
bool spawnSpooler(const std::string& spooler, int readEnd, pid_t& pid, int replyEnd = -1) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, readEnd, STDIN_FILENO);
  if (replyEnd >= 0)
    posix_spawn_file_actions_adddup2(&actions, replyEnd, STDOUT_FILENO);
  else
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::string program = spoolerPath(spooler);
  std::string quiet = "-s";
  char* argv[] = {program.data(), replyEnd >= 0 ? nullptr : quiet.data(), nullptr};
  const int result =
      program.empty() ? ENOENT : posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, environ);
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

// What the spooler said, up to its end (a few lines at most are kept).
std::string readReply(int fd) {
  std::string reply;
  char buffer[512];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    if (reply.size() < 4096) reply.append(buffer, static_cast<size_t>(n));
  }
  return reply;
}

// "request id is laser-42 (1 file(s))" -> "laser-42"; the first line as it
// is from a spooler that words it otherwise; "" for none.
std::string requestIdOf(const std::string& reply) {
  std::string line = reply.substr(0, reply.find('\n'));
  constexpr std::string_view kLead = "request id is ";
  if (line.starts_with(kLead)) {
    line = line.substr(kLead.size());
    line = line.substr(0, line.find(' '));
  }
  std::string shown;
  for (const char c : line)
    if (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 127) shown += c;
  return shown.substr(0, 40);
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

PrintReceipt sendToSpoolerForReceipt(const std::string& spooler, const std::string& text) {
  PrintReceipt receipt;
  int ends[2], replies[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return receipt;
  if (pipe2(replies, O_CLOEXEC) != 0) {
    close(ends[0]);
    close(ends[1]);
    return receipt;
  }
  pid_t pid = 0;
  const bool started = spawnSpooler(spooler, ends[0], pid, replies[1]);
  close(ends[0]);
  close(replies[1]);
  if (!started) {
    close(ends[1]);
    close(replies[0]);
    return receipt;
  }
  const bool written = writeAll(ends[1], text);
  close(ends[1]);
  const std::string reply = readReply(replies[0]);
  close(replies[0]);
  if (waitForSuccess(pid) && written) {
    receipt.where = PrintReceipt::Where::Spooler;
    receipt.job = requestIdOf(reply);
  }
  return receipt;
}

PrintReceipt printScreenWithReceipt(const Screen& screen, const PrinterRoute& route) {
  const std::string text = screenAsText(screen);
  PrintReceipt receipt = sendToSpoolerForReceipt(route.spooler, text);
  if (receipt.where == PrintReceipt::Where::Spooler) return receipt;
  if (appendToPrintout(route.fallbackFile, text)) {
    receipt.where = PrintReceipt::Where::File;
    receipt.file = route.fallbackFile;
  }
  return receipt;
}

void sendFormFeed(const PrinterRoute& route) { sendToSpooler(route.spooler, "\f\r\n"); }

void printScreen(const Screen& screen, const PrinterRoute& route) {
  const std::string text = screenAsText(screen);
  if (sendToSpooler(route.spooler, text)) return;
  appendToPrintout(route.fallbackFile, text);
}

void sendFormFeed() { sendFormFeed(PrinterRoute{}); }
void printScreen(const Screen& screen) { printScreen(screen, PrinterRoute{}); }

}  // namespace console
