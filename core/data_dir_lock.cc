/*
 * Keeps a data directory to one program at a time with an flock on a descriptor of the directory
 * itself. At the start a program either takes a new lock or adopts a descriptor named on its
 * command line; on success a DataDirLock owns the descriptor and closes it in the end. If another
 * process holds the lock, /proc/locks is searched to name it in the message. The caller's
 * DataDirLock changes only once the new lock is held.
 */
#include "core/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "core/escaped_text.h"

namespace core {

namespace {

// The caller passes errno as a value, since later calls could overwrite it before the message is
// built.
Status lockFailure(const std::filesystem::path& dir, int error) {
  return Status::Error("the data directory " + shownDirectory(dir) + " cannot be locked (" +
                       std::strerror(error) + "); nothing was changed");
}

Status heldByAnother(const std::filesystem::path& dir) {
  // Looked up after the attempt failed, so the holder may have ended by now; an empty answer gives
  // the general wording.
  const std::string holder = dataDirLockHolder(dir);
  return Status::Error(
      "the data directory " + shownDirectory(dir) + " is in use by " +
      (holder.empty() ? std::string("another program of the suite") : holder) +
      "; only one program of the suite works on a data set at a time: end that one "
      "first. Nothing was changed");
}

int openDirectory(const std::filesystem::path& dir) {
  // An empty path means the current directory. O_DIRECTORY makes a plain file fail to open, and
  // O_CLOEXEC closes the descriptor on exec.
  return ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Takes the lock on a directory descriptor without waiting; 0 or the errno.
int flockNow(int fd) {
  // LOCK_NB makes a held lock fail at once with EWOULDBLOCK. Only an interrupted call is tried
  // again.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

// An inode number is unique only within its device, so both are compared.
bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// "MAJOR:MINOR:INODE" of /proc/locks (major and minor in hex).
bool parseLockedFile(std::string_view text, unsigned& major, unsigned& minor,
                     unsigned long long& inode) {
  // "fd:01:1234" gives major 253, minor 1 and inode 1234. Without a first colon, second becomes
  // npos as well, so one test covers both.
  const size_t first = text.find(':');
  const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  if (second == std::string_view::npos) return false;
  const auto number = [](std::string_view digits, auto& value, int base) {
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // The whole piece must be digits: "12x" stops early and is refused, and so is an empty piece.
    return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
  };
  return number(text.substr(0, first), major, 16) &&
         number(text.substr(first + 1, second - first - 1), minor, 16) &&
         number(text.substr(second + 1), inode, 10);
}

std::string processName(long pid) {
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  // No name can be read once the process has ended; the caller then shows the pid alone.
  if (!std::getline(comm, name)) return "";
  // A process can choose its own name, so control bytes are escaped before it reaches a message.
  return escapeControlBytes(name);
}

std::string programNameOf(int argc, char** argv) {
  if (argc < 1 || argv[0] == nullptr) return "budget suite";
  const std::string_view path = argv[0];
  const size_t slash = path.rfind('/');
  // "/usr/bin/tallyset" becomes "tallyset"; a path without a slash is kept whole.
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The descriptor named by "--data-lock <fd>", -1 when the option is not
// given, -2 when its value is not a descriptor number.
int passedDescriptor(int argc, char** argv) {
  // The first occurrence of the option decides; later ones are not looked at.
  for (int n = 1; n < argc; ++n) {
    if (argv[n] == nullptr || argv[n] != kDataLockOption) continue;
    if (n + 1 >= argc || argv[n + 1] == nullptr) return -2;
    const std::string_view digits = argv[n + 1];
    int fd = -1;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
    // Descriptors 0, 1 and 2 are the standard streams, so a number below 3 is refused, as are
    // trailing characters.
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size() ||
        fd < 3)
      return -2;
    return fd;
  }
  return -1;
}

}  // namespace

DataDirLock::~DataDirLock() {
  release();
}

// The source is left with -1, so its destructor does not close the descriptor that moved here.
DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
  // Without this test a self-move would close the descriptor and lose the lock.
  if (this != &other) {
    release();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void DataDirLock::release() {
  if (fd_ >= 0) ::close(fd_);
  // Back to -1, so a second release() does not close a number that may belong to another file by
  // then.
  fd_ = -1;
}

// lock must not already hold this directory: a second open gets a lock of its own, which conflicts
// with the first even within one process.
Status lockDataDir(const std::filesystem::path& dir, DataDirLock& lock) {
  const int fd = openDirectory(dir);
  if (fd < 0) return lockFailure(dir, errno);
  if (const int error = flockNow(fd); error != 0) {
    ::close(fd);
    return error == EWOULDBLOCK ? heldByAnother(dir) : lockFailure(dir, error);
  }
  // The old lock is given up only here, so a failure above leaves it held.
  lock.release();
  lock.fd_ = fd;
  return Status::Ok();
}

// Takes ownership of fd only on success; a refusal neither closes it nor touches lock.
Status adoptDataDirLock(int fd, const std::filesystem::path& dir, DataDirLock& lock) {
  const auto refuse = [&](std::string_view why) {
    return Status::Error("the data directory lock passed on by the program switch (descriptor " +
                         std::to_string(fd) + ") " + std::string(why) +
                         "; start the program again from the shell. Nothing was changed");
  };
  struct stat passed {
  }, wanted{};
  if (::fstat(fd, &passed) != 0) return refuse("is not open");
  if (!S_ISDIR(passed.st_mode)) return refuse("is not a directory");
  // Device and inode are compared instead of names, so another spelling of the same directory is
  // accepted.
  if (::stat(dir.empty() ? "." : dir.c_str(), &wanted) != 0 || !sameFile(passed, wanted))
    return refuse("is not the data directory " + shownDirectory(dir));
  // On the descriptor that holds the lock this is a no-op; on one that holds
  // none it takes the lock now, unless another process holds it.
  if (const int error = flockNow(fd); error != 0)
    return error == EWOULDBLOCK ? heldByAnother(dir) : refuse(std::strerror(error));
  // Only another switch hands the lock on; a print spooler must not keep it.
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  // release() closes what lock held before, so lock must not already own fd.
  lock.release();
  lock.fd_ = fd;
  return Status::Ok();
}

bool lockDataDirAtStart(int argc, char** argv, DataDirLock& lock,
                        const std::filesystem::path& dir) {
  // Asking for the usage touches no data: it needs no lock.
  const auto isHelp = [](std::string_view word) { return word == "--help" || word == "-h"; };
  // Returns true with lock left empty-handed, so true alone does not mean that the directory is
  // locked.
  if (argc == 2 && argv[1] != nullptr && isHelp(argv[1])) return true;
  const int passed = passedDescriptor(argc, argv);
  Status status;
  if (passed == -2)
    status = Status::Error(
        "expected \"" + std::string(kDataLockOption) +
        " <descriptor>\" (the programs of the suite pass it on a switch; start the program "
        "without it)");
  else if (passed >= 0)
    status = adoptDataDirLock(passed, dir, lock);
  else
    status = lockDataDir(dir, lock);
  // On false the reason has already gone to stderr, under the program's own name.
  if (status) return true;
  std::fprintf(stderr, "%s: %s\n", programNameOf(argc, argv).c_str(), status.message.c_str());
  return false;
}

std::string dataDirLockHolder(const std::filesystem::path& dir) {
  struct stat info {};
  if (::stat(dir.empty() ? "." : dir.c_str(), &info) != 0) return "";
  std::ifstream locks("/proc/locks");
  std::string line;
  // A line such as "1: FLOCK ADVISORY WRITE 4321 fd:01:1234 0 EOF" yields pid 4321; the words
  // after the file are not read.
  while (std::getline(locks, line)) {
    std::istringstream words(line);
    std::string number, kind, advisory, mode, file;
    long pid = 0;
    // Holders only: a line of a request still waiting reads "N: -> FLOCK ...".
    if (!(words >> number >> kind) || kind != "FLOCK") continue;
    // A pid of 0 or below names no process to show, so the line is skipped.
    if (!(words >> advisory >> mode >> pid >> file) || pid <= 0) continue;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (!parseLockedFile(file, major, minor, inode)) continue;
    // These lines carry no path, so device and inode are what identify the directory.
    if (major != ::major(info.st_dev) || minor != ::minor(info.st_dev) || inode != info.st_ino)
      continue;
    const std::string name = processName(pid);
    return "pid " + std::to_string(pid) + (name.empty() ? std::string() : " (" + name + ")");
  }
  return "";
}

}  // namespace core
