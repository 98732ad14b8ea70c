#pragma once
// The checksum of the suite's own files and records (the hand-over, the redo
// record of a budget step): 64-bit FNV-1a, written as 16 hexadecimal digits.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace core {

inline constexpr std::uint64_t kChecksumStart = 14695981039346656037ull;

// Goes on from hash over bytes, so that a text in pieces sums as a whole.
inline std::uint64_t checksumOf(std::string_view bytes, std::uint64_t hash = kChecksumStart) {
  for (const char ch : bytes) {
    hash ^= static_cast<unsigned char>(ch);
    hash *= 1099511628211ull;
  }
  return hash;
}

inline std::string hex16(std::uint64_t value) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace core
