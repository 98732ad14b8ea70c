#include "core/save_target.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "console/owned_links.h"
#include "core/escaped_text.h"
#include "core/file_error.h"

namespace core {

namespace {

constexpr std::string_view kTemporaryInfix = ".tmp";
constexpr size_t kTemporaryCharacters = 6;

bool isDirectory(const std::filesystem::path& dir) {
  struct stat info {};
  return ::stat(dir.empty() ? "." : dir.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// mkstemp fills its six places from the letters and digits of ASCII.
bool isTemporaryCharacter(char ch) {
  return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9');
}

// A leftover is a regular file of this user that no live save holds locked;
// it is removed while this clean-up holds its lock, and only when its name
// still leads to the file that was locked.
void removeIfUnowned(int dirFd, const char* entry) {
  const int fd = ::openat(dirFd, entry, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {}, named {};
  if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_uid == ::geteuid() &&
      ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstatat(dirFd, entry, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
    ::unlinkat(dirFd, entry, 0);
  ::close(fd);
}

}  // namespace

Status resolveSaveTarget(const std::filesystem::path& target, std::string_view name,
                         std::filesystem::path& resolved) {
  const console::LinkChain chain = console::followOwnedLinks(target);
  if (chain.error == EPERM && !chain.refusedLink.empty())
    return Status::Error(std::string(name) + ": " + console::refusedLinkText(chain) + "; nothing was written");
  if (chain.error != 0) return fileError(name, chain.error);
  // Nothing there yet. Without a link this is a new file, left to the save
  // itself; a link must lead into a directory that exists.
  struct stat info {};
  if (chain.throughLink && ::lstat(chain.resolved.c_str(), &info) != 0 && !isDirectory(chain.resolved.parent_path()))
    return Status::Error(std::string(name) + ": the link leads to " + escapeControlBytes(chain.resolved.string()) +
                         ", whose directory does not exist");
  resolved = chain.resolved;
  return Status::Ok();
}

bool isTemporaryNameOf(std::string_view entry, std::string_view targetName) {
  const size_t prefixLength = targetName.size() + kTemporaryInfix.size();
  if (entry.size() != prefixLength + kTemporaryCharacters) return false;
  if (!entry.starts_with(targetName) || entry.substr(targetName.size(), kTemporaryInfix.size()) != kTemporaryInfix)
    return false;
  const std::string_view added = entry.substr(prefixLength);
  return std::all_of(added.begin(), added.end(), isTemporaryCharacter);
}

void removeStrayTemporaries(const std::filesystem::path& target) {
  const std::filesystem::path dirPath = target.parent_path();
  const int dirFd = ::open(dirPath.empty() ? "." : dirPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) return;  // the save itself reports what is wrong with the directory
  DIR* dir = ::fdopendir(dirFd);
  if (dir == nullptr) {
    ::close(dirFd);
    return;
  }
  const std::string targetName = target.filename().string();
  std::vector<std::string> strays;
  while (const dirent* entry = ::readdir(dir)) {
    if (!isTemporaryNameOf(entry->d_name, targetName)) continue;
    struct stat info {};
    // Not followed: a link or a directory of that name is not a leftover.
    if (::fstatat(dirFd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) && info.st_uid == ::geteuid()) strays.emplace_back(entry->d_name);
  }
  // A leftover that cannot be removed only costs its space; the save goes on.
  for (const std::string& stray : strays) removeIfUnowned(dirFd, stray.c_str());
  ::closedir(dir);
}

}  // namespace core
