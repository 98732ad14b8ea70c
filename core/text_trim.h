#pragma once
// Blanks taken off both ends of a text, without a copy: an answer typed at
// a question (blanks alone), or a field or a line of a file the household
// or its bank wrote (blanks and tabs, and a carriage return at the end that
// a CRLF file leaves).

#include <string_view>

namespace core {

inline std::string_view trimmedBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

inline std::string_view trimmedFileText(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

}  // namespace core
