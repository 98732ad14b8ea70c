#pragma once
// Symbolic links in a directory that others can write: a link the user made
// (BUDGDATA to a synced folder, A to a mounted stick) is followed, but one
// that another user planted (BUDGDATA.BAK -> ~/.bashrc) would make a save or
// a print overwrite any file of the user's. A link is followed only when it
// is owned by the user running the program or by root.

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace console {

// Where a path leads through its chain of symbolic links.
struct LinkChain {
  std::filesystem::path resolved;  // the first path of the chain that is no link (it may not exist)
  bool throughLink = false;        // at least one link was followed
  int error = 0;                   // errno of a failed lstat or readlink, or ELOOP
  std::filesystem::path refusedLink;  // a link owned by someone else, not followed (error is EPERM)
  uid_t refusedOwner = 0;
};

// Follows path through links owned by this user (the effective uid) or by
// root, up to the kernel's 40 steps; stops at the first link of another
// owner without reading where it leads.
LinkChain followOwnedLinks(const std::filesystem::path& path);

// "the symbolic link BUDGDATA.BAK is owned by bob (uid 1001), not by you or
// root, so it is not followed": the refusal of chain.refusedLink.
std::string refusedLinkText(const LinkChain& chain);

// "bob (uid 1001)", or "uid 1001" for a uid without a name: a file's owner
// as the refusals name it.
std::string ownerText(uid_t uid);

}  // namespace console
