#pragma once
// A file or device error stops the program at once. The stop travels up to
// main as a ProgramStop, where the terminal is restored first and the message
// printed on the normal terminal with a non-zero exit status.

#include <string>
#include <utility>

#include "core/status.h"

namespace core {

struct ProgramStop {
  std::string message;
  int exitStatus = 1;
};

[[noreturn]] inline void stopProgram(std::string message) {
  throw ProgramStop{std::move(message), 1};
}

// Stops the program when the status is an error.
inline void stopOnError(const Status& status) {
  if (!status.ok) stopProgram(status.message);
}

}  // namespace core
