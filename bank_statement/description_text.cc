/*
 * A run of blanks or tabs is only remembered, and written as one blank when another character
 * follows, so none ends the text.
 */
#include "bank_statement/description_text.h"

namespace statement {

std::string normalisedDescription(std::string_view text) {
  std::string normal;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t') {
      blank = !normal.empty();
      continue;
    }
    if (blank) normal += ' ';
    blank = false;
    normal += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return normal;
}

}  // namespace statement
