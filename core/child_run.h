#pragma once
// A library that reads outside input (a bank's statement) runs in a child
// process: a file that makes it crash, loop or print ends the child, not the
// program with the user's session on the screen, and what it prints never
// reaches the terminal. The child hands back what it found as bytes.

#include <functional>
#include <string>
#include <vector>

#include "core/status.h"

namespace core {

struct ChildRun {
  int exitCode = -1;      // the child's exit status; -1 when it did not exit
  int signal = 0;         // the signal that ended it, 0 for none
  bool timedOut = false;  // it ran past its seconds and was ended
  std::string result;     // what it wrote to the descriptor it was given
  std::string printed;    // its standard output and standard error, at most 64 KiB
};

// Forks; the child gets its standard output and standard error sent into
// memory, a limit of seconds of running time, and runs work with the
// descriptor of its result; it ends with _exit(work's value), so nothing of
// the program's own state (buffers, exit handlers) runs twice. The parent
// waits for it and reads both. A Status error only when no child could be
// made.
Status runInChild(const std::function<int(int resultFd)>& work, unsigned seconds, ChildRun& run);

// The same for several pieces of work, as many at a time as childrenAtOnce
// gives; runs[i] is what work[i] ended with.
Status runInChildren(const std::vector<std::function<int(int resultFd)>>& work, unsigned seconds,
                     std::vector<ChildRun>& runs);

// The processors this process may run on, at most 8: how many children
// runInChildren runs side by side.
int childrenAtOnce();

}  // namespace core
