/*
 * Key reading goes through waitKey, which applies the program's case rule; askYesNoMenu repeats it
 * until an accepted letter arrives.
 */
#include "core/keys.h"

namespace core {

std::string upperCase(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

std::string waitKey(Suite& suite) {
  std::string key = console::readKey(suite.con);
  // Extended keys have two characters, so the size test keeps their scan codes out of the
  // upper-casing.
  if (suite.program.upperCaseKeys && key.size() == 1) key = upperCase(key);
  return key;
}

std::string askYesNoMenu(Suite& suite) {
  for (;;) {
    const std::string key = waitKey(suite);
    if (key.size() != 1) continue;
    switch (key[0]) {
      case 'Y': case 'y': case 'N': case 'n': case 'Z': case 'z': return key;
      default: break;
    }
  }
}

std::string arrowOf(const std::string& key) { return key.size() == 2 ? key.substr(1) : key; }

}  // namespace core
