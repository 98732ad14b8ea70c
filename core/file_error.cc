/*
 * Maps an errno passed in by value to a message; errno itself is not read here, so a caller saves
 * it before another call can change it.
 */
#include "core/file_error.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace core {

bool isDiskFull(int error) {
  return error == ENOSPC || error == EFBIG || error == EDQUOT;
}

Status fileError(std::string_view name, int error) {
  if (isDiskFull(error)) return Status::Error(std::string(name) + ": Disk full");
  if (error == ENOENT) return Status::Error(std::string(name) + ": File not found");
  return Status::Error(std::string(name) + ": " + std::strerror(error));
}

}  // namespace core
