#pragma once
// Runs a piece of a test in a child process and collects what it printed:
// for tests whose subject replaces the running program (a switch, an exec).

#include <functional>
#include <string>

namespace testing_support {

struct ChildOutcome {
  int status = 0;      // as waitpid reports it
  std::string output;  // everything the child wrote to its standard output

  bool exitedWith(int code) const;
};

// Forks; the child runs `body` with its standard output sent into a pipe
// and, should the body return, ends with exit status 99. The parent reads
// the pipe to its end and waits for the child.
ChildOutcome runInChild(const std::function<void()>& body);

}  // namespace testing_support
