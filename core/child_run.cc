#include "core/child_run.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace core {

namespace {

constexpr size_t kLargestPrinted = 64 * 1024;

// Everything fd holds from its start, at most largest bytes.
std::string contentOf(int fd, size_t largest) {
  std::string text;
  if (::lseek(fd, 0, SEEK_SET) != 0) return text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
    if (text.size() >= largest) {
      text.resize(largest);
      break;
    }
  }
  return text;
}

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

Status runInChild(const std::function<int(int resultFd)>& work, unsigned seconds, ChildRun& run) {
  run = ChildRun{};
  const Descriptor result{::memfd_create("child-result", MFD_CLOEXEC)};
  const Descriptor printed{::memfd_create("child-printed", MFD_CLOEXEC)};
  if (result.fd < 0 || printed.fd < 0)
    return Status::Error(std::string("child process: ") + std::strerror(errno));
  const pid_t child = ::fork();
  if (child < 0) return Status::Error(std::string("child process: ") + std::strerror(errno));
  if (child == 0) {
    ::signal(SIGALRM, SIG_DFL);
    ::alarm(seconds);
    ::dup2(printed.fd, STDOUT_FILENO);
    ::dup2(printed.fd, STDERR_FILENO);
    ::_exit(work(result.fd));
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return Status::Error(std::string("child process: ") + std::strerror(errno));
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) {
    run.signal = WTERMSIG(status);
    run.timedOut = run.signal == SIGALRM;
  }
  run.result = contentOf(result.fd, static_cast<size_t>(-1));
  run.printed = contentOf(printed.fd, kLargestPrinted);
  return Status::Ok();
}

}  // namespace core
