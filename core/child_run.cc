/*
 * Runs pieces of work in forked children and gathers how each ended and what it wrote from files
 * in memory. runInChildren starts a batch and finishes all of it before the next, and runInChild
 * is a batch of one. A Started owns the pid and both descriptors between start and finish, so even
 * a failed start needs its finish.
 */
#include "core/child_run.h"

#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace core {

namespace {

constexpr size_t kLargestPrinted = 64 * 1024;

// Everything fd holds from its start, at most largest bytes.
std::string contentOf(int fd, size_t largest) {
  std::string text;
  // The child's writes moved the file offset that both processes share, so it has to go back to
  // the start before reading.
  if (::lseek(fd, 0, SEEK_SET) != 0) return text;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    text.append(buffer, static_cast<size_t>(got));
    // The last read can overshoot the limit, so the surplus is cut off.
    if (text.size() >= largest) {
      text.resize(largest);
      break;
    }
  }
  return text;
}

// A child started and not yet waited for.
struct Started {
  pid_t pid = -1;
  int result = -1, printed = -1;
};

Status start(const std::function<int(int resultFd)>& work, unsigned seconds, Started& started) {
  // Unlike a pipe, a memory file does not block the child when nobody reads, so the parent can
  // wait first and read afterwards.
  started.result = ::memfd_create("child-result", MFD_CLOEXEC);
  started.printed = ::memfd_create("child-printed", MFD_CLOEXEC);
  if (started.result < 0 || started.printed < 0)
    return Status::Error(std::string("child process: ") + std::strerror(errno));
  started.pid = ::fork();
  if (started.pid < 0) return Status::Error(std::string("child process: ") + std::strerror(errno));
  // The default action is restored because an inherited handler, or an ignored SIGALRM, would let
  // the child outlive its alarm.
  if (started.pid == 0) {
    ::signal(SIGALRM, SIG_DFL);
    ::alarm(seconds);
    ::dup2(started.printed, STDOUT_FILENO);
    ::dup2(started.printed, STDERR_FILENO);
    ::_exit(work(started.result));
  }
  return Status::Ok();
}

// Waits for the child (if it started) and lets go of its descriptors.
Status finish(Started& started, ChildRun& run) {
  run = ChildRun{};
  Status status;
  if (started.pid > 0) {
    int waited = 0;
    // A signal caught by the parent can interrupt the wait, so EINTR only means waiting again.
    while (::waitpid(started.pid, &waited, 0) < 0) {
      if (errno != EINTR) {
        status = Status::Error(std::string("child process: ") + std::strerror(errno));
        break;
      }
    }
    if (status && WIFEXITED(waited)) run.exitCode = WEXITSTATUS(waited);
    if (status && WIFSIGNALED(waited)) {
      run.signal = WTERMSIG(waited);
      run.timedOut = run.signal == SIGALRM;
    }
    if (status) {
      run.result = contentOf(started.result, static_cast<size_t>(-1));
      run.printed = contentOf(started.printed, kLargestPrinted);
    }
  }
  for (const int fd : {started.result, started.printed})
    if (fd >= 0) ::close(fd);
  // Back to -1 throughout, so a second finish would neither wait nor close a descriptor number
  // since reused.
  started = Started{};
  return status;
}

}  // namespace

int childrenAtOnce() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  const int processors =
      ::sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
  // At least 1, because runInChildren advances by this number and would never end with 0.
  return std::clamp(processors, 1, 8);
}

Status runInChild(const std::function<int(int resultFd)>& work, unsigned seconds, ChildRun& run) {
  std::vector<ChildRun> runs;
  const Status status = runInChildren({work}, seconds, runs);
  run = runs.empty() ? ChildRun{} : runs.front();
  return status;
}

Status runInChildren(const std::vector<std::function<int(int resultFd)>>& work, unsigned seconds,
                     std::vector<ChildRun>& runs) {
  runs.assign(work.size(), ChildRun{});
  const auto atOnce = static_cast<size_t>(childrenAtOnce());
  Status status;
  for (size_t first = 0; first < work.size(); first += atOnce) {
    // Ten pieces at four at once make batches of 4, 4 and 2.
    std::vector<Started> batch(std::min(atOnce, work.size() - first));
    for (size_t i = 0; i < batch.size() && status; ++i)
      status = start(work[first + i], seconds, batch[i]);
    // Covers the whole batch even after a failed start, so children already running are still
    // waited for; entries never started just yield an empty run.
    for (size_t i = 0; i < batch.size(); ++i) {
      const Status finished = finish(batch[i], runs[first + i]);
      if (status && !finished) status = finished;
    }
    if (!status) return status;
  }
  return Status::Ok();
}

}  // namespace core
