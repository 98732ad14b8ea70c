#pragma once
// Where a save really goes, and the leftovers of saves that were killed.
// BUDGDATA, CLRVALUE and a drive's BUDGDATA may be symbolic links the user
// made (to a file kept elsewhere); a save replaces the file the link leads
// to and keeps the link itself.

#include <filesystem>
#include <string_view>

#include "core/status.h"

namespace core {

// Follows target through any chain of symbolic links to the file a save
// must replace; a target that is no link is its own answer. A link owned by
// neither the user nor root is refused, naming it and its owner: someone
// who can write the data directory could have planted it to make the save
// overwrite any file of the user's. A link that
// leads nowhere yet is fine when the directory it points into exists (the
// save creates the file there); otherwise it is refused, naming the link's
// destination. name is used in messages ("BUDGDATA: ...").
Status resolveSaveTarget(const std::filesystem::path& target, std::string_view name,
                         std::filesystem::path& resolved);

// The name of a temporary file of a save of target: "<target name>.tmp"
// and the six characters mkstemp puts in place of "XXXXXX".
bool isTemporaryNameOf(std::string_view entry, std::string_view targetName);

// Removes, from target's directory alone, the temporary files that earlier
// saves of target left when they were killed before their rename: regular
// files of this user whose name is a temporary name of target and that no
// save in progress holds locked (a save locks its temporary file until the
// rename, so the clean-up never takes the file of a save still running, in
// this program or another).
void removeStrayTemporaries(const std::filesystem::path& target);

}  // namespace core
