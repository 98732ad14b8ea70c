#pragma once
// A file written once whole, read back at the next start and then removed,
// such as the budget session's step record. It holds a whole data set, so it
// stays in the data directory itself: it is never reached through a link,
// never written over, and read only when it belongs to an owner the program
// trusts (core/file_owner.h).

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

#include "core/file_owner.h"
#include "core/status.h"

namespace core {

// What is under a name, the name itself not followed.
struct FileFacts {
  bool exists = false;
  bool regular = false;
  uid_t owner = 0;
  off_t size = 0;
};
Status inspectFile(const std::filesystem::path& path, std::string_view name, FileFacts& facts);

// Creates path, which must not exist yet (whatever is there, a link
// included, is refused and left as it is), with mode; writes bytes and
// syncs the file and its directory, so that it is there, whole, after a
// crash. A failure ("Disk full") removes what it created.
Status writeNewFileSynced(const std::filesystem::path& path, std::string_view name,
                          std::string_view bytes, mode_t mode);

// Reads a plain file of a trusted owner, not through a link, of at most
// largest bytes.
Status readOwnedFile(const std::filesystem::path& path, std::string_view name,
                     const TrustedOwners& owners, off_t largest, std::string& out);

// Removes the name (a link itself, never what it leads to); a missing one
// is fine. The directory is not synced: a removal lost in a crash brings the
// file back, and its reader must take that as a file already acted on.
Status removeFile(const std::filesystem::path& path, std::string_view name);

// Renames path within its directory to a name not in use, asidePrefix and a
// number ("BUDGLOG.redo.set-aside-1"); aside is the name given.
Status setFileAside(const std::filesystem::path& path, std::string_view name,
                    std::string_view asidePrefix, std::string& aside);

}  // namespace core
