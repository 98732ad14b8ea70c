/*
 * Forks a child whose standard output feeds a pipe, drains that pipe in the parent, then reaps the
 * child and returns its text with the raw wait status.
 */
#include "tests/support/child_process.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace testing_support {

bool ChildOutcome::exitedWith(int code) const {
  return WIFEXITED(status) && WEXITSTATUS(status) == code;
}

ChildOutcome runInChild(const std::function<void()>& body) {
  ChildOutcome outcome;
  int ends[2];
  if (pipe(ends) != 0) return {-1, "pipe failed"};
  const pid_t child = fork();
  if (child == 0) {
    dup2(ends[1], STDOUT_FILENO);
    body();
    std::fflush(stdout);
    _exit(99);
  }
  // While the parent's own write end stays open, read never reports end of file and the loop below
  // would not finish.
  close(ends[1]);
  char buffer[512];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;)
    outcome.output.append(buffer, static_cast<size_t>(n));
  close(ends[0]);
  waitpid(child, &outcome.status, 0);
  return outcome;
}

}  // namespace testing_support
