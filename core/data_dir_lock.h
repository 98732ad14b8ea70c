#pragma once
// One program of the suite at a time on a data directory. Two programs that
// each read BUDGDATA and later save it would throw away each other's steps,
// so tallyset, purserep, budget and the tools that write the data set take an
// flock on a descriptor of the data directory itself: no file is added to the
// directory, the renames of BUDGDATA by the saves do not touch it, and the
// kernel drops it when the process ends, however it ends. A program switch
// passes the descriptor on to the program it starts ("--data-lock <fd>"), so
// that the lock is never let go in between.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/status.h"

namespace core {

inline constexpr std::string_view kDataLockOption = "--data-lock";

// The held lock: an O_RDONLY|O_DIRECTORY descriptor of the data directory
// with an exclusive flock on it, closed (and so released) with the object.
// The descriptor is close-on-exec; only a program switch hands it on.
class DataDirLock {
 public:
  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(DataDirLock&& other) noexcept;
  DataDirLock& operator=(DataDirLock&& other) noexcept;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  bool held() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  void release();

 private:
  friend Status lockDataDir(const std::filesystem::path& dir, DataDirLock& lock);
  friend Status adoptDataDirLock(int fd, const std::filesystem::path& dir, DataDirLock& lock);
  int fd_ = -1;
};

// Takes the lock on dir without waiting. When another process holds it the
// refusal says which: "the data directory /home/ann/budget is in use by
// pid 4242 (tallyset); ...". lock is left as it was on a refusal.
Status lockDataDir(const std::filesystem::path& dir, DataDirLock& lock);

// Takes over the descriptor a program switch passed on: it must be a
// directory descriptor of dir that holds the lock (taken again at once when
// it held none and no one else holds it). Marked close-on-exec again.
Status adoptDataDirLock(int fd, const std::filesystem::path& dir, DataDirLock& lock);

// The start of tallyset, purserep and budget, before anything is read or the
// terminal is touched: adopts the lock named by "--data-lock <fd>" on the
// command line, or takes it. A refusal is printed on stderr under the
// program's name and false returned; main then ends with status 1. A run
// that only asks for the usage (--help, -h) takes no lock.
bool lockDataDirAtStart(int argc, char** argv, DataDirLock& lock,
                        const std::filesystem::path& dir = ".");

// "pid 4242 (tallyset)" for the process that holds an flock on dir, found
// through /proc/locks; "" when it cannot be found.
std::string dataDirLockHolder(const std::filesystem::path& dir);

}  // namespace core
