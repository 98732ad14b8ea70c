#include "console/owned_links.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace console {

namespace {

// The kernel gives up on a chain of links at 40 steps; so does this walk.
constexpr int kLongestLinkChain = 40;

bool mayFollow(const struct stat& link) {
  return link.st_uid == ::geteuid() || link.st_uid == 0;
}

// Link paths shown without a leading "./" of the current directory; a
// control byte in a planted name is not sent to the terminal.
std::string shownPath(const std::filesystem::path& path) {
  std::string text = path.lexically_normal().string();
  std::string shown;
  for (const char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    shown += byte < 32 || byte == 127 ? '?' : ch;
  }
  return shown;
}

}  // namespace

LinkChain followOwnedLinks(const std::filesystem::path& path) {
  LinkChain chain;
  std::filesystem::path current = path;
  for (int step = 0; step <= kLongestLinkChain; ++step) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0) {
      if (errno != ENOENT)
        chain.error = errno;  // nothing there yet is no error: a save may create it
      chain.resolved = current;
      return chain;
    }
    if (!S_ISLNK(info.st_mode)) {
      chain.resolved = current;
      return chain;
    }
    if (!mayFollow(info)) {
      chain.error = EPERM;
      chain.refusedLink = current;
      chain.refusedOwner = info.st_uid;
      return chain;
    }
    std::error_code error;
    const std::filesystem::path destination = std::filesystem::read_symlink(current, error);
    if (error) {
      chain.error = error.value();
      return chain;
    }
    // A relative link is relative to the directory that holds the link.
    current = destination.is_absolute() ? destination : current.parent_path() / destination;
    chain.throughLink = true;
  }
  chain.error = ELOOP;
  return chain;
}

std::string refusedLinkText(const LinkChain& chain) {
  return "the symbolic link " + shownPath(chain.refusedLink) + " is owned by " +
         ownerText(chain.refusedOwner) + ", not by you or root, so it is not followed";
}

std::string ownerText(uid_t uid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  std::vector<char> buffer(16384);
  const std::string number = "uid " + std::to_string(uid);
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr)
    return number;
  std::string name;
  for (const char* ch = found->pw_name; *ch != '\0'; ++ch)
    if (static_cast<unsigned char>(*ch) > 32 && static_cast<unsigned char>(*ch) < 127) name += *ch;
  return name.empty() ? number : name + " (" + number + ")";
}

}  // namespace console
