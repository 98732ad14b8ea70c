/*
 * Walks one directory level, unsorted, skipping entries whose links or stat fail; a read error
 * midway ends the walk and keeps what was gathered.
 */
#include "core/directory_listing.h"

#include <sys/stat.h>

#include <system_error>

#include "console/owned_links.h"

namespace core {

std::vector<ListedFile> regularFilesIn(const std::filesystem::path& dir) {
  std::vector<ListedFile> files;
  std::error_code error;
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end;
       it.increment(error)) {
    const console::LinkChain chain = console::followOwnedLinks(it->path());
    if (chain.error != 0) continue;
    struct stat info {};
    if (::stat(chain.resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    // The entry's own path is paired with the time of the file its links lead to.
    files.push_back({it->path(), info.st_mtime});
  }
  return files;
}

}  // namespace core
