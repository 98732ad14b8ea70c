#pragma once
// Bytes already read and checked, held in an anonymous memory file that a
// library can open by name (/proc/self/fd/N): it reads exactly the bytes
// that were checked, never a file that someone swapped in since.

#include <string>
#include <string_view>

#include "core/status.h"

namespace core {

class MemoryFile {
 public:
  MemoryFile() = default;
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  ~MemoryFile();

  // Holds bytes; name is what the file is called in messages.
  Status create(std::string_view bytes, std::string_view name);
  // The name under which this process and its children open it.
  const std::string& path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// A directory of this user's alone (0700) under $TMPDIR or /tmp, removed
// with all it holds when the object goes: where a library's own temporary
// copies of a statement go instead of a directory every user can list.
class PrivateDirectory {
 public:
  PrivateDirectory() = default;
  PrivateDirectory(const PrivateDirectory&) = delete;
  PrivateDirectory& operator=(const PrivateDirectory&) = delete;
  ~PrivateDirectory();

  Status create(std::string_view prefix);
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace core
