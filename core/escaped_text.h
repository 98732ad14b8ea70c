#pragma once
// Text from a file (a value of BUDGDATA, a link's destination, a process
// name) quoted in a message: a control byte in it would reach the terminal
// as a command (retitle the window, clear the screen), so it is shown as
// \xNN instead.

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

// Bytes 0..31, 127 and 128..255 (the C1 controls among them) become "\xNN"
// (lower-case hex); a backslash becomes "\\", so that the shown text reads
// back unambiguously. Printable ASCII stays as it is.
std::string escapeControlBytes(std::string_view text);

// A directory as messages name it: absolute, without "." steps or a
// trailing slash, escaped ("/home/ann/budget" for "." there).
std::string shownDirectory(const std::filesystem::path& dir);

}  // namespace core
