#include "core/appended_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/atomic_file.h"
#include "core/escaped_text.h"
#include "core/file_error.h"
#include "core/save_target.h"

namespace core {

namespace {

// O_NONBLOCK: a FIFO under the name must not hold the program for a reader
// (a plain file ignores the flag). O_NOFOLLOW: the user's links are already
// followed; one put in their place since is not.
// Read as well, for the last byte (a journal the user can only write is
// still opened to write).
constexpr int kAppendFlags = O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
constexpr int kReadAppendFlags = (kAppendFlags & ~O_WRONLY) | O_RDWR;

Status notPlainFile(std::string_view name) {
  return Status::Error(std::string(name) +
                       " is not a plain file: nothing is written to it (move it away, and the "
                       "next step starts a new one)");
}

Status cannotBeWritten(std::string_view name, int error) {
  return Status::Error(fileError(name, error).message + " (" + std::string(name) +
                       " cannot be written: make it writable again, chmod u+w " +
                       std::string(name) + ", or mount its disk writable)");
}

Status directoryNotWritable(std::string_view name, const std::filesystem::path& dir, int error) {
  return Status::Error(fileError(name, error).message + " in the directory " + shownDirectory(dir) +
                       " (" + std::string(name) + " cannot be created there)");
}

}  // namespace

AppendedFile::~AppendedFile() {
  if (fd_ >= 0) ::close(fd_);
}

Status AppendedFile::open(const std::filesystem::path& path, std::string_view name,
                          const TrustedOwners& owners, mode_t mode) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  name_ = std::string(name);
  mode_ = mode;
  length_ = 0;
  endsWithLineEnd_ = true;
  endsWithBlankLine_ = true;
  if (Status status = resolveSaveTarget(path, name, path_); !status) return status;
  struct stat info {};
  if (::lstat(path_.c_str(), &info) != 0) {
    if (errno != ENOENT) return fileError(name, errno);
    // Created by the first append; the directory must let it be.
    const std::filesystem::path dir = path_.parent_path().empty() ? "." : path_.parent_path();
    if (::access(dir.c_str(), W_OK | X_OK) != 0) return directoryNotWritable(name, dir, errno);
    return Status::Ok();
  }
  if (!S_ISREG(info.st_mode)) return notPlainFile(name);
  if (!owners.trusts(info.st_uid))
    return Status::Error(foreignOwnerText(name, info.st_uid) +
                         ": nothing is written to it. Have it removed (the directory's owner or "
                         "root can), or keep the data set in a directory of your own");
  fd_ = ::open(path_.c_str(), kReadAppendFlags);
  if (fd_ < 0 && errno == EACCES) fd_ = ::open(path_.c_str(), kAppendFlags);
  if (fd_ < 0)
    return errno == EACCES || errno == EROFS || errno == EPERM ? cannotBeWritten(name, errno)
                                                               : fileError(name, errno);
  // What was opened is what was looked at: a file swapped in between is refused.
  struct stat opened {};
  if (::fstat(fd_, &opened) != 0 || !S_ISREG(opened.st_mode) || !owners.trusts(opened.st_uid) ||
      opened.st_ino != info.st_ino || opened.st_dev != info.st_dev) {
    ::close(fd_);
    fd_ = -1;
    return notPlainFile(name);
  }
  length_ = static_cast<std::uint64_t>(opened.st_size);
  // The last three bytes tell whether the last line has its line end and
  // whether it is a blank line ("\n\n", "\n\r\n").
  char last[3] = {'\n', '\n', '\n'};
  const off_t tail = std::min<off_t>(opened.st_size, 3);
  if (tail > 0 &&
      ::pread(fd_, last + (3 - tail), static_cast<size_t>(tail), opened.st_size - tail) != tail)
    last[0] = last[1] = last[2] = '\n';
  const std::string_view ending(last, 3);
  endsWithLineEnd_ = ending.ends_with('\n');
  endsWithBlankLine_ = ending.ends_with("\n\n") || ending == "\n\r\n";
  return Status::Ok();
}

Status AppendedFile::create() {
  fd_ = ::open(path_.c_str(), kAppendFlags | O_CREAT | O_EXCL, mode_);
  if (fd_ < 0) return fileError(name_, errno);
  // The umask does not narrow what the data set's own mode allows.
  ::fchmod(fd_, mode_);
  syncDirectory(path_.parent_path());
  return Status::Ok();
}

Status AppendedFile::append(std::string_view bytes) {
  if (fd_ < 0) {
    if (path_.empty()) return Status::Error(name_ + ": not opened");
    if (Status status = create(); !status) return status;
  }
  int error = writeAll(fd_, bytes);
  if (error == 0 && ::fsync(fd_) != 0) error = errno;
  if (error != 0) return fileError(name_, error);
  return Status::Ok();
}

Status AppendedFile::cutBack(std::uint64_t length) {
  if (fd_ < 0) return Status::Ok();
  struct stat info {};
  int error = ::fstat(fd_, &info) != 0 ? errno : 0;
  if (error == 0 && static_cast<std::uint64_t>(info.st_size) > length &&
      ::ftruncate(fd_, static_cast<off_t>(length)) != 0)
    error = errno;
  if (error == 0 && ::fsync(fd_) != 0) error = errno;
  if (error != 0) return fileError(name_, error);
  return Status::Ok();
}

}  // namespace core
