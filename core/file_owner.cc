/*
 * Answers questions about BUDGDATA's owner and mode afresh on each call, asking the file its links
 * resolve to.
 */
#include "core/file_owner.h"

#include <sys/stat.h>
#include <unistd.h>

#include "console/owned_links.h"
#include "core/data_file.h"

namespace core {

TrustedOwners trustedOwnersOf(const std::filesystem::path& dataDir) {
  TrustedOwners owners;
  owners.user = ::geteuid();
  const console::LinkChain chain = console::followOwnedLinks(dataDir / kDataFileName);
  struct stat info {};
  // Without a regular file here hasDataOwner stays false, and trusts then accepts only the user
  // and root.
  if (chain.error == 0 && ::lstat(chain.resolved.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    owners.dataOwner = info.st_uid;
    owners.hasDataOwner = true;
  }
  return owners;
}

mode_t dataSetFileMode(const std::filesystem::path& dataDir) {
  const console::LinkChain chain = console::followOwnedLinks(dataDir / kDataFileName);
  struct stat data {};
  if (chain.error == 0 && ::stat(chain.resolved.c_str(), &data) == 0) return data.st_mode & 0666;
  // The umask can only be read by setting it, so it is put back at once; 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string foreignOwnerText(std::string_view name, uid_t owner) {
  return std::string(name) + " belongs to " + console::ownerText(owner) + ", not to you or root";
}

}  // namespace core
