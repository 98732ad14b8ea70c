#pragma once
// Result of a file or device operation: ok, or the message that names what went wrong.

#include <string>
#include <utility>

namespace core {

struct Status {
  bool ok = true;
  std::string message;  // "BUDGDATA line 417: Input past end of file"

  static Status Ok() { return {}; }
  static Status Error(std::string text) { return {false, std::move(text)}; }
  explicit operator bool() const { return ok; }
};

}  // namespace core
