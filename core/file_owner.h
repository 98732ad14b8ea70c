#pragma once
// Whose files in a data directory the programs act on. In a directory that
// others can write (a shared one with the sticky bit), another user can put
// a file under any name that is free: a step record that would make the next
// start replace BUDGDATA, a journal that would collect the household's
// deposits for its owner to read. A file is acted on only when it belongs to
// the user running the program, to root, or to the owner of BUDGDATA itself
// (a household sharing one data set through its group): whoever owns
// BUDGDATA can change the data set anyway.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

struct TrustedOwners {
  uid_t user = 0;
  uid_t dataOwner = 0;
  bool hasDataOwner = false;  // BUDGDATA was there to ask

  bool trusts(uid_t owner) const {
    return owner == user || owner == 0 || (hasDataOwner && owner == dataOwner);
  }
};

// The running user and the owner of dataDir/BUDGDATA (through the user's
// own links, as a save follows them).
TrustedOwners trustedOwnersOf(const std::filesystem::path& dataDir);

// The permission bits of dataDir/BUDGDATA, which the files that hold the
// same money get when they are created (the journal, the step record), so
// that a private data set stays private; 0666 less the umask without one.
mode_t dataSetFileMode(const std::filesystem::path& dataDir);

// "BUDGLOG.redo belongs to bob (uid 4242), not to you or root": why a file
// is left alone.
std::string foreignOwnerText(std::string_view name, uid_t owner);

}  // namespace core
