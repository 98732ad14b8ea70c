/*
 * Streams a file through one reused buffer, reading by offset until the end, an error or a false
 * from the callback.
 */
#include "core/file_pieces.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "console/owned_links.h"
#include "core/atomic_file.h"

namespace core {

namespace {

constexpr size_t kPieceSize = 64 * 1024;

bool isMissing(const std::filesystem::path& path) {
  const console::LinkChain chain = console::followOwnedLinks(path);
  return chain.error == ENOENT || (chain.error == 0 && !std::filesystem::exists(chain.resolved));
}

}  // namespace

Status readFileInPieces(const std::filesystem::path& path, std::string_view name,
                        std::uint64_t offset, const std::function<bool(std::string_view)>& piece,
                        FilePiecesRead& outcome, bool missingAllowed) {
  outcome = {};
  if (missingAllowed && isMissing(path)) {
    outcome.missing = true;
    return Status::Ok();
  }
  int fd = -1;
  off_t size = 0;
  const ReadLimit anyLength{std::numeric_limits<off_t>::max(), "file"};
  if (Status status = openFileToRead(path, name, anyLength, fd, size); !status)
    return status;
  outcome.size = static_cast<std::uint64_t>(size);
  std::vector<char> buffer(kPieceSize);
  // An offset past the end is cut back to the size: 900 in a 500-byte file starts at 500, where
  // pread returns 0 unless the file has grown since.
  auto at = static_cast<off_t>(std::min<std::uint64_t>(offset, outcome.size));
  for (;;) {
    const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Saved first because close may change errno.
      const int error = errno;
      ::close(fd);
      return Status::Error(std::string(name) + ": " + std::strerror(error));
    }
    // The view points into the buffer that the next pread overwrites, so piece must copy what it
    // wants to keep. A stop by piece still returns Ok.
    if (got == 0 || !piece(std::string_view(buffer.data(), static_cast<size_t>(got)))) break;
    at += got;
  }
  ::close(fd);
  return Status::Ok();
}

}  // namespace core
