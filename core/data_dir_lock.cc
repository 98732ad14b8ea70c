/*
 * Keeps two processes off one data set by holding an exclusive flock on each directory its files
 * resolve to. dataSetDirectories works out that list, the data directory first; lockDataDir opens
 * and locks its entries, while adoptDataDirLock first matches inherited descriptors against it and
 * then locks what is left over. Both collect descriptors in a local DataDirLock and move it to the
 * caller only on full success. lockDataDirAtStart chooses between the two from the command line.
 */
#include "core/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "console/owned_links.h"
#include "core/data_file.h"
#include "core/escaped_text.h"

namespace core {

namespace {

Status lockFailure(const std::filesystem::path& dir, int error) {
  return Status::Error("the data directory " + shownDirectory(dir) + " cannot be locked (" +
                       std::strerror(error) + "); nothing was changed");
}

// The lookup runs after flock has already failed, so the holder may have let go meanwhile; the
// general wording then replaces the empty result.
std::string holderText(const std::filesystem::path& dir) {
  const std::string holder = dataDirLockHolder(dir);
  return holder.empty() ? std::string("another program of the suite") : holder;
}

constexpr std::string_view kOneAtATime =
    "; only one program of the suite works on a data set at a time: end that one first. "
    "Nothing was changed";

// held: the directory of the data set that another process holds; the data
// directory itself, or one that a file of its data set leads to.
Status heldByAnother(const std::filesystem::path& dir, const std::filesystem::path& held) {
  // held comes from a list whose first entry is dir, so comparing the paths is enough to tell the
  // two cases apart.
  if (held == dir)
    return Status::Error("the data directory " + shownDirectory(dir) + " is in use by " +
                         holderText(dir) + std::string(kOneAtATime));
  return Status::Error("the data directory " + shownDirectory(dir) + " shares its data set with " +
                       shownDirectory(held) + " (a file of it leads there), which is in use by " +
                       holderText(held) + std::string(kOneAtATime));
}

int openDirectory(const std::filesystem::path& dir) {
  // A read-only descriptor suffices for an exclusive flock. Close-on-exec is set by the open
  // itself, leaving no moment in which a started child could inherit the lock.
  return ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Takes the lock on a directory descriptor without waiting; 0 or the errno.
int flockNow(int fd) {
  // LOCK_NB makes a lock held elsewhere come back at once as EWOULDBLOCK, which the callers turn
  // into the in-use message; a call interrupted by a signal is repeated.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EINTR) return errno;
  }
  return 0;
}

bool sameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// "MAJOR:MINOR:INODE" of /proc/locks (major and minor in hex).
bool parseLockedFile(std::string_view text, unsigned& major, unsigned& minor,
                     unsigned long long& inode) {
  const size_t first = text.find(':');
  // Example: 08:02:1234 has its colons at 2 and 5 and gives major 8, minor 2, inode 1234. Without
  // a first colon, second becomes npos as well, so one test covers both.
  const size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  if (second == std::string_view::npos) return false;
  const auto number = [](std::string_view digits, auto& value, int base) {
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    // from_chars stops at the first character that does not fit, so the end is checked too: 12x is
    // refused, not read as 12.
    return result.ec == std::errc() && result.ptr == digits.data() + digits.size();
  };
  return number(text.substr(0, first), major, 16) &&
         number(text.substr(first + 1, second - first - 1), minor, 16) &&
         number(text.substr(second + 1), inode, 10);
}

std::string processName(long pid) {
  // The process may have ended since its pid was read; the read then fails and the name is empty.
  std::ifstream comm("/proc/" + std::to_string(pid) + "/comm");
  std::string name;
  if (!std::getline(comm, name)) return "";
  return escapeControlBytes(name);
}

std::string programNameOf(int argc, char** argv) {
  if (argc < 1 || argv[0] == nullptr) return "budget suite";
  const std::string_view path = argv[0];
  const size_t slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The descriptors named by "--data-lock 5,6": false when the option is
// not given; ok false when its value is not a list of descriptor numbers.
bool passedDescriptors(int argc, char** argv, std::vector<int>& fds, bool& ok) {
  ok = true;
  for (int n = 1; n < argc; ++n) {
    if (argv[n] == nullptr || argv[n] != kDataLockOption) continue;
    // ok turns true again only after the whole list has been read. A missing value or a bad entry
    // leaves it false while the return value still says that the option was given, and fds may
    // then hold part of the list.
    ok = false;
    if (n + 1 >= argc || argv[n + 1] == nullptr) return true;
    std::string_view list = argv[n + 1];
    while (true) {
      const size_t comma = list.find(',');
      // "5,6" gives 5, drops two characters and gives 6, where comma is npos and the loop ends.
      // "5," leaves an empty entry, which is refused, as are the standard streams 0 to 2.
      const std::string_view digits = list.substr(0, comma);
      int fd = -1;
      const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
      if (digits.empty() || result.ec != std::errc() ||
          result.ptr != digits.data() + digits.size() || fd < 3)
        return true;
      fds.push_back(fd);
      if (comma == std::string_view::npos) break;
      list.remove_prefix(comma + 1);
    }
    ok = true;
    return true;
  }
  return false;
}

}  // namespace

DataDirLock::~DataDirLock() {
  release();
}

// The exchange empties the source, so its destructor does not close the descriptors that moved
// here.
DataDirLock::DataDirLock(DataDirLock&& other) noexcept : fds_(std::exchange(other.fds_, {})) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
  // Without this test a self-move would release the locks it is meant to keep.
  if (this != &other) {
    release();
    fds_ = std::exchange(other.fds_, {});
  }
  return *this;
}

void DataDirLock::release() {
  // An flock belongs to the open file description, so closing ends the lock only if no duplicate
  // of the descriptor is still open, here or in another process.
  for (const int fd : fds_) ::close(fd);
  fds_.clear();
}

std::vector<std::filesystem::path> dataSetDirectories(
    const std::filesystem::path& dir, const std::vector<std::filesystem::path>& alsoFiles) {
  const std::filesystem::path dataDir = dir.empty() ? "." : dir;
  std::vector<std::filesystem::path> dirs{dataDir};
  std::vector<struct stat> seen;
  struct stat info {};
  // A failing stat only leaves seen empty; the directory stays first in dirs, so the callers still
  // try to open it and can report the error.
  if (::stat(dataDir.c_str(), &info) == 0) seen.push_back(info);
  std::vector<std::filesystem::path> files{dataDir / kDataFileName, dataDir / kJournalFileName};
  files.insert(files.end(), alsoFiles.begin(), alsoFiles.end());
  for (const std::filesystem::path& file : files) {
    // A link another user planted is not followed here either; the file
    // itself refuses it when it is read or written.
    const console::LinkChain chain = console::followOwnedLinks(file);
    if (chain.error != 0) continue;
    const std::filesystem::path parent =
        chain.resolved.parent_path().empty() ? "." : chain.resolved.parent_path();
    if (::stat(parent.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) continue;
    // Two files in one directory must give one entry: a second open of it would be a separate
    // description, whose flock the first one blocks, and the process would refuse itself.
    if (std::any_of(seen.begin(), seen.end(),
                    [&](const struct stat& s) { return sameFile(s, info); }))
      continue;
    seen.push_back(info);
    dirs.push_back(parent);
  }
  return dirs;
}

Status lockDataDir(const std::filesystem::path& dir, DataDirLock& lock,
                   const std::vector<std::filesystem::path>& alsoFiles) {
  // Filled locally, so that a refusal at the second directory destroys taken, which closes and so
  // unlocks the first.
  DataDirLock taken;
  const std::vector<std::filesystem::path> dirs = dataSetDirectories(dir, alsoFiles);
  for (const std::filesystem::path& each : dirs) {
    const int fd = openDirectory(each);
    if (fd < 0) return lockFailure(each, errno);
    // The error is kept in a variable because close may overwrite errno.
    if (const int error = flockNow(fd); error != 0) {
      ::close(fd);
      return error == EWOULDBLOCK ? heldByAnother(dirs.front(), each) : lockFailure(each, error);
    }
    taken.fds_.push_back(fd);
  }
  lock = std::move(taken);
  return Status::Ok();
}

Status adoptDataDirLock(const std::vector<int>& fds, const std::filesystem::path& dir,
                        DataDirLock& lock) {
  const std::vector<std::filesystem::path> dirs = dataSetDirectories(dir);
  std::vector<bool> covered(dirs.size(), false);
  DataDirLock adopted;
  for (const int fd : fds) {
    const auto refuse = [&](std::string_view why) {
      // The descriptors passed on stay open: they are not this program's to close.
      adopted.fds_.clear();
      return Status::Error("the data directory lock passed on by the program switch (descriptor " +
                           std::to_string(fd) + ") " + std::string(why) +
                           "; start the program again from the shell. Nothing was changed");
    };
    struct stat passed {};
    // What the number refers to is checked before flock touches it, so a wrong number does not
    // lock an unrelated file.
    if (::fstat(fd, &passed) != 0) return refuse("is not open");
    if (!S_ISDIR(passed.st_mode)) return refuse("is not a directory");
    // dirs.size() stands for no match, as it is one past the last index.
    size_t which = dirs.size();
    for (size_t n = 0; n < dirs.size(); ++n) {
      struct stat wanted {};
      if (::stat(dirs[n].c_str(), &wanted) == 0 && sameFile(passed, wanted)) which = n;
    }
    if (which == dirs.size()) return refuse("is not the data directory " + shownDirectory(dir));
    // On the descriptor that holds the lock this is a no-op; on one that holds
    // none it takes the lock now, unless another process holds it.
    if (const int error = flockNow(fd); error != 0) {
      adopted.fds_.clear();
      return error == EWOULDBLOCK ? heldByAnother(dirs.front(), dirs[which])
                                  : refuse(std::strerror(error));
    }
    // Only another switch hands the lock on; a print spooler must not keep it.
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    covered[which] = true;
    adopted.fds_.push_back(fd);
  }
  // A directory the switch did not pass (a link changed in between) is locked now.
  for (size_t n = 0; n < dirs.size(); ++n) {
    if (covered[n]) continue;
    const int fd = openDirectory(dirs[n]);
    if (fd < 0) return lockFailure(dirs[n], errno);
    if (const int error = flockNow(fd); error != 0) {
      ::close(fd);
      return error == EWOULDBLOCK ? heldByAnother(dirs.front(), dirs[n])
                                  : lockFailure(dirs[n], error);
    }
    adopted.fds_.push_back(fd);
  }
  lock = std::move(adopted);
  return Status::Ok();
}

// When the data set spans two directories, the one descriptor covers its own and the overload
// above locks the other afresh.
Status adoptDataDirLock(int fd, const std::filesystem::path& dir, DataDirLock& lock) {
  return adoptDataDirLock(std::vector<int>{fd}, dir, lock);
}

std::string dataLockArgument(const std::vector<int>& fds) {
  std::string text;
  // 5 and 6 give "5", then ",6". An empty list gives an empty string, which passedDescriptors does
  // not accept as a value.
  for (const int fd : fds) text += (text.empty() ? "" : ",") + std::to_string(fd);
  return text;
}

bool lockDataDirAtStart(int argc, char** argv, DataDirLock& lock,
                        const std::filesystem::path& dir) {
  // Asking for the usage touches no data: it needs no lock.
  const auto isHelp = [](std::string_view word) { return word == "--help" || word == "-h"; };
  // Holds only for the sole word after the program name; with further words the lock is taken or
  // adopted as usual.
  if (argc == 2 && argv[1] != nullptr && isHelp(argv[1])) return true;
  std::vector<int> passed;
  bool wellFormed = true;
  const bool given = passedDescriptors(argc, argv, passed, wellFormed);
  Status status;
  // Tested before given, because a malformed list sets given as well and passed may already hold
  // its leading numbers.
  if (!wellFormed)
    status = Status::Error(
        "expected \"" + std::string(kDataLockOption) +
        " <descriptor>\" (the programs of the suite pass it on a switch; start the program "
        "without it)");
  else if (given)
    status = adoptDataDirLock(passed, dir, lock);
  else
    status = lockDataDir(dir, lock);
  if (status) return true;
  std::fprintf(stderr, "%s: %s\n", programNameOf(argc, argv).c_str(), status.message.c_str());
  return false;
}

std::string dataDirLockHolder(const std::filesystem::path& dir) {
  struct stat info {};
  if (::stat(dir.empty() ? "." : dir.c_str(), &info) != 0) return "";
  std::ifstream locks("/proc/locks");
  std::string line;
  while (std::getline(locks, line)) {
    std::istringstream words(line);
    std::string number, kind, advisory, mode, file;
    long pid = 0;
    // Holders only: a line of a request still waiting reads "N: -> FLOCK ...".
    if (!(words >> number >> kind) || kind != "FLOCK") continue;
    // A holder's line reads like "1: FLOCK ADVISORY WRITE 4242 08:02:1234 0 EOF"; the words after
    // the file are not needed.
    if (!(words >> advisory >> mode >> pid >> file) || pid <= 0) continue;
    unsigned major = 0, minor = 0;
    unsigned long long inode = 0;
    if (!parseLockedFile(file, major, minor, inode)) continue;
    if (major != ::major(info.st_dev) || minor != ::minor(info.st_dev) || inode != info.st_ino)
      continue;
    const std::string name = processName(pid);
    // Without a readable name the result is just "pid 4242"; it is still not empty, so holderText
    // uses it.
    return "pid " + std::to_string(pid) + (name.empty() ? std::string() : " (" + name + ")");
  }
  return "";
}

}  // namespace core
