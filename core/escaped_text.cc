/*
 * Prepares text and directory names for messages; shownDirectory makes the path absolute and
 * passes it through escapeControlBytes.
 */
#include "core/escaped_text.h"

#include <system_error>

namespace core {

std::string escapeControlBytes(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Unsigned, so that bytes from 128 up give valid kHex indices: 0x9b yields 9 and 11.
    const auto byte = static_cast<unsigned char>(ch);
    if (byte == '\\') {
      out += "\\\\";
    } else if (byte < 32 || byte >= 127) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += ch;
    }
  }
  return out;
}

std::string shownDirectory(const std::filesystem::path& dir) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(dir.empty() ? "." : dir, error);
  std::string text = (error ? dir : absolute.lexically_normal()).string();
  // Normalising "/a/." leaves "/a/"; the size test keeps the root "/" whole.
  if (text.size() > 1 && text.back() == '/') text.pop_back();
  return escapeControlBytes(text);
}

}  // namespace core
