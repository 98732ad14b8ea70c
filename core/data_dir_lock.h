#pragma once
// One program of the suite at a time on a data set. Two programs that each
// read BUDGDATA and later save it would throw away each other's steps, so
// tallyset, purserep, budget and the tools that write the data set take an
// flock on a descriptor of the data directory itself: no file is added to
// the directory, the renames of BUDGDATA by the saves do not touch it, and
// the kernel drops it when the process ends, however it ends. Two data
// directories can share one data set: a BUDGDATA (or a journal) that is the
// user's link to the one of another directory. So the lock also covers each
// directory that the data set's files lead to, and a second program on any
// of them is refused. A directory reached through a directory link or a
// bind mount is the same directory, and so the same lock. A program switch
// passes the descriptors on to the program it starts ("--data-lock 5,6"),
// so that the lock is never let go in between.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/status.h"

namespace core {

inline constexpr std::string_view kDataLockOption = "--data-lock";

// The held lock: O_RDONLY|O_DIRECTORY descriptors of the data directory and
// of the directories its data set's files lead to, each with an exclusive
// flock, closed (and so released) with the object. The descriptors are
// close-on-exec; only a program switch hands them on.
class DataDirLock {
 public:
  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(DataDirLock&& other) noexcept;
  DataDirLock& operator=(DataDirLock&& other) noexcept;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  bool held() const { return !fds_.empty(); }
  // The data directory's descriptor, -1 when not held.
  int fd() const { return fds_.empty() ? -1 : fds_.front(); }
  // Every descriptor, the data directory's first.
  const std::vector<int>& descriptors() const { return fds_; }
  void release();

 private:
  friend Status lockDataDir(const std::filesystem::path& dir, DataDirLock& lock,
                            const std::vector<std::filesystem::path>& alsoFiles);
  friend Status adoptDataDirLock(const std::vector<int>& fds, const std::filesystem::path& dir,
                                 DataDirLock& lock);
  std::vector<int> fds_;
};

// The directories one data set lives in: dir itself, then the directory
// of each of its files (BUDGDATA, BUDGLOG.journal, and alsoFiles) as the
// user's own links lead to them, each directory once.
std::vector<std::filesystem::path> dataSetDirectories(
    const std::filesystem::path& dir, const std::vector<std::filesystem::path>& alsoFiles = {});

// Takes the lock on every directory of dir's data set without waiting. When
// another process holds one, the refusal says which: "the data directory
// /home/ann/budget is in use by pid 4242 (tallyset); ...". lock is left as
// it was on a refusal. alsoFiles: further files the caller writes (an
// import's target file), whose directories are locked as well.
Status lockDataDir(const std::filesystem::path& dir, DataDirLock& lock,
                   const std::vector<std::filesystem::path>& alsoFiles = {});

// Takes over the descriptors a program switch passed on: each must be a
// directory descriptor of one of the data set's directories that holds the
// lock (taken again at once when it held none and no one else holds it); a
// directory of the data set that none of them is for is locked afresh.
// Marked close-on-exec again.
Status adoptDataDirLock(const std::vector<int>& fds, const std::filesystem::path& dir,
                        DataDirLock& lock);
Status adoptDataDirLock(int fd, const std::filesystem::path& dir, DataDirLock& lock);

// "5,6": the descriptors as a switch names them after kDataLockOption.
std::string dataLockArgument(const std::vector<int>& fds);

// The start of tallyset, purserep and budget, before anything is read or the
// terminal is touched: adopts the lock named by "--data-lock <fds>" on the
// command line, or takes it. A refusal is printed on stderr under the
// program's name and false returned; main then ends with status 1. A run
// that only asks for the usage (--help, -h) takes no lock.
bool lockDataDirAtStart(int argc, char** argv, DataDirLock& lock,
                        const std::filesystem::path& dir = ".");

// "pid 4242 (tallyset)" for the process that holds an flock on dir, found
// through /proc/locks; "" when it cannot be found.
std::string dataDirLockHolder(const std::filesystem::path& dir);

}  // namespace core
