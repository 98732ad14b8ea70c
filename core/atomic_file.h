#pragma once
// Crash-safe replacement of a whole file: BUDGDATA, its copies and CLRVALUE
// are never left truncated or half-written, whatever stops the program.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string_view>

#include "core/status.h"

namespace core {

// Writes bytes to a temporary file beside target, syncs it, renames it over
// target and syncs the directory. A target that is a symbolic link keeps
// being one: the file it leads to is replaced (a link leading nowhere yet
// creates that file, when its directory exists). Temporary files that
// killed saves of the same target left beside it are removed first. An existing target keeps its permission
// bits; a new one gets 0666 less the umask. A failed write ("Disk full" for
// ENOSPC, EFBIG or EDQUOT) removes the temporary file and leaves the old
// target untouched. name is used in messages ("BUDGDATA: Disk full").
// beforeRename, when given, runs after the temporary file is complete and
// can stop the save with its own status (a seam for tests).
Status writeFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                           std::string_view name,
                           const std::function<Status()>& beforeRename = {});

// Writes all of bytes to fd, again after an interrupted write; 0 or the
// errno. A file size limit gives EFBIG ("Disk full"), not SIGXFSZ.
int writeAll(int fd, std::string_view bytes);

// Syncs a directory, so that a file created or renamed in it lasts.
void syncDirectory(const std::filesystem::path& dir);

// The largest file readWholeFile reads. The longest data file (1340 lines,
// every text at its 255 characters) is about 100 KB; 4 MiB is far beyond any
// data set or colour file, yet small enough that a huge file planted under
// the name is refused at once instead of filling the memory.
inline constexpr off_t kLargestReadFile = off_t{4} << 20;

// Reads a whole regular file; a missing one is "NAME: File not found". A FIFO
// or a device does not block the program: "NAME: not a regular file"; a file
// larger than kLargestReadFile is refused before it is read.
Status readWholeFile(const std::filesystem::path& path, std::string_view name, std::string& out);

// The same with a limit of its own, for files that are not the suite's own
// (a bank's statement): one larger than largest bytes is refused as
// "NAME: larger than N MiB, far more than any WHAT; not read".
struct ReadLimit {
  off_t largest = kLargestReadFile;
  std::string_view what = "data set";
};
Status readWholeFile(const std::filesystem::path& path, std::string_view name, std::string& out,
                     const ReadLimit& limit);

// Reads what is left of an open file, refusing it past the limit.
Status readOpenedFile(int fd, std::string_view name, const ReadLimit& limit, std::string& out);

// "NAME: larger than 4 MiB, far more than any data set; not read"
Status tooLarge(std::string_view name, const ReadLimit& limit);

// Opens a file for reading as readWholeFile does (the user's own or root's
// links followed, anything but a regular file refused without a wait),
// refusing one larger than limit.largest; fd is open only when it returns Ok.
Status openFileToRead(const std::filesystem::path& path, std::string_view name, const ReadLimit& limit, int& fd,
                      off_t& size);

}  // namespace core
