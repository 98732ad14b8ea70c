#include "core/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/save_target.h"

namespace core {

namespace {

Status failure(std::string_view name, int error) {
  if (error == ENOSPC || error == EFBIG || error == EDQUOT) return Status::Error(std::string(name) + ": Disk full");
  if (error == ENOENT) return Status::Error(std::string(name) + ": File not found");
  return Status::Error(std::string(name) + ": " + std::strerror(error));
}

// What the new file takes over from the one it replaces: its permission bits
// and its owner and group, so that a data file shared by a household's group
// stays readable by that group after a save. A new file gets 0666 less the
// umask (mkstemp alone would give 0600) and the saver as owner.
struct Ownership {
  mode_t mode = 0;
  bool replacing = false;
  uid_t owner = 0;
  gid_t group = 0;
};

Ownership ownershipFor(const std::filesystem::path& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) return {existing.st_mode & 07777, true, existing.st_uid, existing.st_gid};
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return {0666 & ~mask, false, 0, 0};
}

// Owner and group where the saver may give them (the owner only as root, a
// group the saver belongs to); otherwise the file stays the saver's.
void takeOverOwnership(int fd, const Ownership& ownership) {
  if (!ownership.replacing || ::fchown(fd, ownership.owner, ownership.group) == 0) return;
  [[maybe_unused]] const int groupOnly = ::fchown(fd, static_cast<uid_t>(-1), ownership.group);
}

// SIGTERM, SIGHUP and SIGINT end the program at once from their handler.
// Held back while a file is replaced, they end it only once the save is over:
// the file is then whole, and no temporary file is left beside it.
class EndingSignalsHeld {
 public:
  EndingSignalsHeld() {
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGHUP);
    sigaddset(&held, SIGINT);
    ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
  }
  ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  EndingSignalsHeld(const EndingSignalsHeld&) = delete;
  EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

 private:
  sigset_t previous_ {};
};

// A file size limit (RLIMIT_FSIZE) would kill the program with SIGXFSZ in
// the middle of the write; ignored, the write fails with EFBIG instead and
// the save reports "Disk full".
class FileSizeSignalIgnored {
 public:
  FileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, &previous_);
  }
  ~FileSizeSignalIgnored() { ::sigaction(SIGXFSZ, &previous_, nullptr); }
  FileSizeSignalIgnored(const FileSizeSignalIgnored&) = delete;
  FileSizeSignalIgnored& operator=(const FileSizeSignalIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

// Writes, syncs and closes the temporary file; returns 0 or the errno.
int fillTemporary(int fd, std::string_view bytes, const Ownership& ownership) {
  takeOverOwnership(fd, ownership);
  int error = ::fchmod(fd, ownership.mode) == 0 ? 0 : errno;
  if (error == 0) {
    const FileSizeSignalIgnored guard;
    error = writeAll(fd, bytes);
  }
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

int writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return 0;
}

void syncDirectory(const std::filesystem::path& dir) {
  const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

Status writeFileAtomically(const std::filesystem::path& requested, std::string_view bytes, std::string_view name,
                           const std::function<Status()>& beforeRename) {
  const EndingSignalsHeld held;
  // A link the user made stays a link: the file it leads to is replaced,
  // with the temporary file beside that file so that the rename stays
  // within one directory (and one disk).
  std::filesystem::path target;
  if (Status status = resolveSaveTarget(requested, name, target); !status) return status;
  // Saving opens the data file for writing: a file the user made read-only
  // is refused, as writing into it would be, not replaced behind its back.
  if (::access(target.c_str(), W_OK) != 0 && errno == EACCES) return failure(name, EACCES);
  removeStrayTemporaries(target);
  const Ownership ownership = ownershipFor(target);
  std::string pattern = target.string() + ".tmpXXXXXX";
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return failure(name, errno);
  const auto discard = [&](Status status) {
    ::unlink(temporary.data());
    return status;
  };
  if (const int error = fillTemporary(fd, bytes, ownership); error != 0) return discard(failure(name, error));
  if (beforeRename) {
    if (Status status = beforeRename(); !status) return discard(status);
  }
  if (::rename(temporary.data(), target.c_str()) != 0) return discard(failure(name, errno));
  syncDirectory(target.parent_path());
  return Status::Ok();
}

Status readWholeFile(const std::filesystem::path& path, std::string_view name, std::string& out) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return failure(name, errno);
  out.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      return failure(name, error);
    }
    if (got == 0) break;
    out.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return Status::Ok();
}

}  // namespace core
