#pragma once
// A file that grows by appending, such as the budget session's journal:
// opened once for a step, so that whether it can be written is known before
// anything of the step is written, and so that a step that fails can take
// its text out again through the same descriptor even when the file was
// made read-only meanwhile.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/file_owner.h"
#include "core/status.h"

namespace core {

class AppendedFile {
 public:
  AppendedFile() = default;
  ~AppendedFile();
  AppendedFile(const AppendedFile&) = delete;
  AppendedFile& operator=(const AppendedFile&) = delete;

  // Opens path for appending, through the user's own links as a save
  // follows them; without waiting, so that a FIFO put there cannot hold the
  // program. A missing file is no error: the first append creates it with
  // mode (the directory must let it). Refused with a message that names the
  // file and says what to do: not a plain file, a file whose owner `owners`
  // does not trust, a file or directory that cannot be written.
  Status open(const std::filesystem::path& path, std::string_view name, const TrustedOwners& owners,
              mode_t mode);

  // The length when opened, whether its last byte is a line end, and
  // whether its last line is blank (a missing or empty file: 0, true, true).
  std::uint64_t length() const { return length_; }
  bool endsWithLineEnd() const { return endsWithLineEnd_; }
  bool endsWithBlankLine() const { return endsWithBlankLine_; }

  // Appends all of bytes and syncs the file (a file created here also its
  // directory) before it returns.
  Status append(std::string_view bytes);

  // Cuts the file back to length bytes and syncs it; a file never created
  // is left so.
  Status cutBack(std::uint64_t length);

 private:
  Status create();

  int fd_ = -1;
  std::filesystem::path path_;
  std::string name_;
  mode_t mode_ = 0;
  std::uint64_t length_ = 0;
  bool endsWithLineEnd_ = true;
  bool endsWithBlankLine_ = true;
};

}  // namespace core
