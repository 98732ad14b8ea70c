/*
 * Creates, inspects, reads, removes and renames single files through direct system calls, turning
 * each failure into a Status that carries the caller's name for the file. No function keeps state
 * or an open descriptor once it returns. Creating and reading rely on open flags and on fstat of
 * the opened descriptor, so what is checked is the very file that is used. inspectFile only gives
 * a snapshot of a path, which may have changed by the next call.
 */
#include "core/record_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/atomic_file.h"
#include "core/file_error.h"

namespace core {

namespace {

// Set-aside names tried before giving up: far more than anyone keeps.
constexpr int kAsideAttempts = 1000;

}  // namespace

Status inspectFile(const std::filesystem::path& path, std::string_view name, FileFacts& facts) {
  facts = {};
  struct stat info {};
  // A missing file gives Ok with exists false, so callers must look at both.
  if (::lstat(path.c_str(), &info) != 0)
    return errno == ENOENT ? Status::Ok() : fileError(name, errno);
  facts = {true, S_ISREG(info.st_mode), info.st_uid, info.st_size};
  return Status::Ok();
}

Status writeNewFileSynced(const std::filesystem::path& path, std::string_view name,
                          std::string_view bytes, mode_t mode) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return fileError(name, errno);
  // The umask does not narrow what the data set's own mode allows.
  int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
  if (error == 0) error = writeAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  // Close may report a late write error, but the first error is the one kept.
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) {
    ::unlink(path.c_str());
    return fileError(name, error);
  }
  syncDirectory(path.parent_path());
  return Status::Ok();
}

Status readOwnedFile(const std::filesystem::path& path, std::string_view name,
                     const TrustedOwners& owners, off_t largest, std::string& out) {
  // O_NONBLOCK keeps the open from waiting on a pipe with no writer; fstat then refuses it.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fileError(name, errno);
  struct stat info {};
  Status status;
  if (::fstat(fd, &info) != 0)
    status = fileError(name, errno);
  else if (!S_ISREG(info.st_mode))
    status = Status::Error(std::string(name) + ": not a regular file");
  else if (!owners.trusts(info.st_uid))
    status = Status::Error(foreignOwnerText(name, info.st_uid));
  else if (info.st_size > largest)
    status = tooLarge(name, {largest, "step record"});
  else
    status = readOpenedFile(fd, name, {largest, "step record"}, out);
  ::close(fd);
  return status;
}

Status removeFile(const std::filesystem::path& path, std::string_view name) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) return fileError(name, errno);
  return Status::Ok();
}

Status setFileAside(const std::filesystem::path& path, std::string_view name,
                    std::string_view asidePrefix, std::string& aside) {
  for (int n = 1; n <= kAsideAttempts; ++n) {
    const std::string candidate = std::string(asidePrefix) + std::to_string(n);
    const std::filesystem::path target = path.parent_path() / candidate;
    // Never over a file already there.
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
      aside = candidate;
      syncDirectory(path.parent_path());
      return Status::Ok();
    }
    // Only a taken name moves on to the next number: with 1 and 2 in use, the file becomes 3.
    if (errno != EEXIST) return fileError(name, errno);
  }
  return fileError(name, EEXIST);
}

}  // namespace core
