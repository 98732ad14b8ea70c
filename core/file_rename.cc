#include "core/file_rename.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "core/atomic_file.h"

namespace core {

namespace {

// A file system without renameat2's no-replace flag: a hard link fails on
// an existing name the same way, and the old name is then removed.
int linkThenUnlink(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  if (::unlink(from.c_str()) != 0) return errno;
  return 0;
}

}  // namespace

Status renameWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to,
                              std::string_view name, bool& nameTaken) {
  nameTaken = false;
  int error =
      ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
  if (error == EINVAL || error == ENOSYS) error = linkThenUnlink(from, to);
  if (error == EEXIST) {
    nameTaken = true;
    return Status::Ok();
  }
  if (error != 0) return Status::Error(std::string(name) + ": " + std::strerror(error));
  syncDirectory(to.parent_path());
  return Status::Ok();
}

}  // namespace core
