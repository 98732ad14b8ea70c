#pragma once
// Reading a file of any length piece by piece, in the same small memory
// whatever its length: the session journal, which a household keeps for a
// lifetime of paydays.

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

#include "core/status.h"

namespace core {

struct FilePiecesRead {
  bool missing = false;    // there is no file (and that was allowed)
  std::uint64_t size = 0;  // the file's length when it was opened
};

// Hands the bytes of a regular file from offset to its end to piece, 64 KiB
// at a time; piece returns false to stop. The file is opened as
// readWholeFile opens one (the user's own or root's links only, a FIFO or a
// device refused without a wait) but may be of any length. A missing file is
// Ok with outcome.missing set when missingAllowed, "NAME: File not found"
// otherwise. name is used in messages.
Status readFileInPieces(const std::filesystem::path& path, std::string_view name,
                        std::uint64_t offset, const std::function<bool(std::string_view)>& piece,
                        FilePiecesRead& outcome, bool missingAllowed = true);

// The lines of a text that comes in pieces cut anywhere (readFileInPieces
// hands them on): each line goes to onLine whole, without its line end, as
// soon as the piece that ends it has come, and finish hands on a last line
// that has none. onLine returns false to stop. A line longer than `longest`
// is not gathered: take and finish return false from then on, tooLong says
// why, and nothing more is handed on.
class PieceLines {
 public:
  explicit PieceLines(size_t longest = std::numeric_limits<size_t>::max()) : longest_(longest) {}

  template <class OnLine>
  bool take(std::string_view piece, OnLine&& onLine) {
    while (!tooLong_ && !piece.empty()) {
      const void* found = std::memchr(piece.data(), '\n', piece.size());
      const size_t length =
          found == nullptr ? piece.size()
                           : static_cast<size_t>(static_cast<const char*>(found) - piece.data());
      if (carried_.size() + length > longest_) {
        tooLong_ = true;
        break;
      }
      if (found == nullptr) {
        carried_.append(piece);
        break;
      }
      bool goOn = true;
      if (carried_.empty()) {
        goOn = onLine(piece.substr(0, length));
      } else {
        carried_.append(piece.substr(0, length));
        goOn = onLine(std::string_view(carried_));
        carried_.clear();
      }
      piece.remove_prefix(length + 1);
      if (!goOn) return false;
    }
    return !tooLong_;
  }

  template <class OnLine>
  bool finish(OnLine&& onLine) {
    if (tooLong_) return false;
    if (carried_.empty()) return true;
    const std::string last = std::move(carried_);
    carried_.clear();
    return onLine(std::string_view(last));
  }

  bool tooLong() const { return tooLong_; }

 private:
  size_t longest_;
  std::string carried_;  // the start of a line cut by the end of a piece
  bool tooLong_ = false;
};

}  // namespace core
