#pragma once
// The one place where an errno of a file call becomes a message: the
// suite's own words for the few errors a user acts on ("Disk full", "File
// not found"), the system's text for the rest.

#include <string_view>

#include "core/status.h"

namespace core {

// "NAME: Disk full" for ENOSPC, EFBIG and EDQUOT (a full disk, a file-size
// limit, a quota: the user makes room in each case), "NAME: File not found"
// for ENOENT, "NAME: <strerror>" otherwise.
Status fileError(std::string_view name, int error);

// True for the errors fileError calls "Disk full".
bool isDiskFull(int error);

}  // namespace core
