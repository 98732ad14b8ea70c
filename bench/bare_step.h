#pragma once
// The floor of recording budget steps: the least a step that keeps both
// files can do on the disk, done bare: the journal text appended and
// synced, and BUDGDATA's text saved crash-safely (write, fsync, rename,
// the directory's fsync). Header-only; false when a call failed.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace bench_floor {

inline bool syncedWrite(int fd, const std::string& bytes) {
  if (fd < 0) return false;
  const bool written =
      ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
      ::fsync(fd) == 0;
  return ::close(fd) == 0 && written;
}

// Writes dir/FLOOR.journal and dir/FLOOR, beside the suite's own files.
inline bool bareStep(const std::filesystem::path& dir, const std::string& journalText,
                     const std::string& dataText) {
  if (!syncedWrite(::open((dir / "FLOOR.journal").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644),
                   journalText))
    return false;
  const std::filesystem::path temporary = dir / "FLOOR.tmp";
  if (!syncedWrite(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), dataText))
    return false;
  if (::rename(temporary.c_str(), (dir / "FLOOR").c_str()) != 0) return false;
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dirFd < 0) return false;
  const bool synced = ::fsync(dirFd) == 0;
  return ::close(dirFd) == 0 && synced;
}

}  // namespace bench_floor
