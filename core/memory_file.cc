/*
 * Keeps bytes in an anonymous memory file, or makes a temporary directory, and releases either in
 * the destructor. The object must therefore outlive every use of its path, which is meant to be
 * read after create has succeeded.
 */
#include "core/memory_file.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/atomic_file.h"

namespace core {

MemoryFile::~MemoryFile() {
  if (fd_ >= 0) ::close(fd_);
}

Status MemoryFile::create(std::string_view bytes, std::string_view name) {
  if (fd_ >= 0) ::close(fd_);
  // Not close-on-exec: a child made by runInChild opens it by its name.
  fd_ = ::memfd_create("budget-statement", 0);
  if (fd_ < 0) return Status::Error(std::string(name) + ": " + std::strerror(errno));
  ::fchmod(fd_, 0600);  // a memfd starts with mode 0777
  if (const int error = writeAll(fd_, bytes); error != 0)
    return Status::Error(std::string(name) + ": " + std::strerror(error));
  // "self" is whichever process opens the path, so a child needs this descriptor inherited under
  // the same number.
  path_ = "/proc/self/fd/" + std::to_string(fd_);
  return Status::Ok();
}

PrivateDirectory::~PrivateDirectory() {
  if (path_.empty()) return;
  std::error_code ignored;
  // The error_code overload reports failure without throwing a filesystem error out of the
  // destructor.
  std::filesystem::remove_all(path_, ignored);
}

Status PrivateDirectory::create(std::string_view prefix) {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = (tmp != nullptr && *tmp == '/' ? std::string(tmp) : std::string("/tmp")) +
                        "/" + std::string(prefix) + "XXXXXX";
  // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr)  // mkdtemp makes it 0700
    return Status::Error("temporary directory " + pattern + ": " + std::strerror(errno));
  path_ = name.data();
  return Status::Ok();
}

}  // namespace core
