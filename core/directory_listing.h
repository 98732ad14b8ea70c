#pragma once
// The files of a directory as a screen offers them to choose from.

#include <ctime>
#include <filesystem>
#include <vector>

namespace core {

struct ListedFile {
  std::filesystem::path path;
  std::time_t modified = 0;
};

// The regular files directly in dir (links followed only as far as they are
// the user's own or root's); none when dir cannot be read.
std::vector<ListedFile> regularFilesIn(const std::filesystem::path& dir);

}  // namespace core
