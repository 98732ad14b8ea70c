#include "core/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "console/owned_links.h"
#include "core/escaped_text.h"
#include "core/file_error.h"
#include "core/save_target.h"

namespace core {

namespace {

// The file itself may be writable while its directory is not: the save
// makes its new file beside the old one, so the message names the directory.
Status directoryNotWritable(std::string_view name, const std::filesystem::path& dir) {
  return Status::Error(std::string(name) + ": Permission denied in the directory " + shownDirectory(dir) +
                       " (a save writes its new file there before it replaces the old one)");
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

// Writes and syncs the temporary file; returns 0 or the errno. The file
// stays open (and locked) until it has been renamed or removed.
int fillTemporary(int fd, std::string_view bytes, const Ownership& ownership) {
  takeOverOwnership(fd, ownership);
  int error = ::fchmod(fd, ownership.mode) == 0 ? 0 : errno;
  if (error == 0) error = writeAll(fd, bytes);
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  return error;
}

// The temporary file of a save in progress is locked (flock) from its
// creation until its rename: the clean-up of leftovers, in this program or
// another, removes only the temporary files it can lock itself, whose save
// was killed. A clean-up that removed this one between its creation and the
// lock is noticed (the name leads elsewhere) and a new one made.
constexpr int kTemporaryAttempts = 5;

int lockedTemporary(std::vector<char>& name, const std::string& pattern) {
  for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
    name.assign(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat opened {}, named {};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        ::lstat(name.data(), &named) == 0 && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
      return fd;
    ::close(fd);
  }
  errno = EEXIST;
  return -1;
}

}  // namespace

int writeAll(int fd, std::string_view bytes) {
  const FileSizeSignalIgnored guard;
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
  if (::access(target.c_str(), W_OK) != 0 && errno == EACCES) return fileError(name, EACCES);
  removeStrayTemporaries(target);
  const Ownership ownership = ownershipFor(target);
  std::vector<char> temporary;
  const int fd = lockedTemporary(temporary, target.string() + ".tmpXXXXXX");
  if (fd < 0 && (errno == EACCES || errno == EPERM)) return directoryNotWritable(name, target.parent_path());
  if (fd < 0) return fileError(name, errno);
  const auto discard = [&](Status status) {
    ::unlink(temporary.data());
    ::close(fd);
    return status;
  };
  if (const int error = fillTemporary(fd, bytes, ownership); error != 0) return discard(fileError(name, error));
  if (beforeRename) {
    if (Status status = beforeRename(); !status) return discard(status);
  }
  if (::rename(temporary.data(), target.c_str()) != 0) return discard(fileError(name, errno));
  ::close(fd);  // the data is synced; closing only lets go of the lock
  syncDirectory(target.parent_path());
  return Status::Ok();
}

Status tooLarge(std::string_view name, const ReadLimit& limit) {
  return Status::Error(std::string(name) + ": larger than " + std::to_string(limit.largest >> 20) +
                       " MiB, far more than any " + std::string(limit.what) + "; not read");
}


// Opened without waiting: a FIFO named BUDGDATA would otherwise block the
// open until someone writes to it, with the terminal already raw. Anything
// but a regular file (a FIFO, a device such as /dev/urandom, a directory)
// is refused before a byte is read.
// Links are followed only as far as they are the user's own or root's; the
// file at the end is opened without following a link put there since.
Status openFileToRead(const std::filesystem::path& path, std::string_view name, const ReadLimit& limit, int& fd,
                      off_t& size) {
  const console::LinkChain chain = console::followOwnedLinks(path);
  if (chain.error == EPERM && !chain.refusedLink.empty())
    return Status::Error(std::string(name) + ": " + console::refusedLinkText(chain));
  if (chain.error != 0) return fileError(name, chain.error);
  fd = ::open(chain.resolved.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return fileError(name, errno);
  struct stat info {};
  Status status;
  if (::fstat(fd, &info) != 0) status = fileError(name, errno);
  else if (!S_ISREG(info.st_mode)) status = Status::Error(std::string(name) + ": not a regular file");
  else if (info.st_size > limit.largest) status = tooLarge(name, limit);
  else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) status = fileError(name, errno);
  if (!status) ::close(fd);
  size = info.st_size;
  return status;
}

Status readWholeFile(const std::filesystem::path& path, std::string_view name, std::string& out) {
  return readWholeFile(path, name, out, ReadLimit{});
}

Status readOpenedFile(int fd, std::string_view name, const ReadLimit& limit, std::string& out) {
  struct stat info {};
  std::string text;
  if (::fstat(fd, &info) == 0 && info.st_size > 0 && info.st_size <= limit.largest)
    text.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return fileError(name, errno);
    if (got == 0) break;
    // A file that grows while it is read is held to the same limit.
    if (text.size() + static_cast<size_t>(got) > static_cast<size_t>(limit.largest))
      return tooLarge(name, limit);
    text.append(buffer, static_cast<size_t>(got));
  }
  out = std::move(text);
  return Status::Ok();
}

Status readWholeFile(const std::filesystem::path& path, std::string_view name, std::string& out,
                     const ReadLimit& limit) {
  int fd = -1;
  off_t size = 0;
  if (Status status = openFileToRead(path, name, limit, fd, size); !status) return status;
  const Status read = readOpenedFile(fd, name, limit, out);
  ::close(fd);
  return read;
}

}  // namespace core
