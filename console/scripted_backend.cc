/*
 * Plays scripted keys back to the code under test. Typed text, lines and single keys join one
 * queue, and readKey takes from its front, so they come out in the order given.
 */
#include "console/scripted_backend.h"

namespace console {

void ScriptedBackend::type(std::string_view keys) {
  static const struct {
    std::string_view name;
    const std::string* key;
  } named[] = {{"{UP}", &kUp}, {"{DOWN}", &kDown}, {"{LEFT}", &kLeft}, {"{RIGHT}", &kRight}};
  while (!keys.empty()) {
    bool matched = false;
    for (const auto& entry : named) {
      if (keys.starts_with(entry.name)) {
        keys_.push_back(*entry.key);
        keys.remove_prefix(entry.name.size());
        matched = true;
        break;
      }
    }
    if (matched) continue;
    if (keys.starts_with("{ENTER}")) {
      keys_.push_back("\r");
      keys.remove_prefix(7);
      continue;
    }
    // A brace that opens none of the known names is queued as an ordinary character.
    keys_.push_back(std::string(1, keys.front()));
    keys.remove_prefix(1);
  }
}

void ScriptedBackend::line(std::string_view text) {
  // Escapes are not read here: "{UP}" gives four separate keys.
  for (char ch : text) keys_.push_back(std::string(1, ch));
  keys_.push_back("\r");
}

void ScriptedBackend::key(std::string keyText) { keys_.push_back(std::move(keyText)); }

void ScriptedBackend::present(const Screen&) { ++presents_; }

std::string ScriptedBackend::readKey(const Screen&) {
  if (keys_.empty()) throw ScriptEnded{};
  std::string next = keys_.front();
  keys_.pop_front();
  return next;
}

// Answers at once whatever the timeout, and leaves the key in the queue for readKey.
bool ScriptedBackend::keyWaiting(const Screen&, int) {
  ++pauses_;
  return !keys_.empty();
}

}  // namespace console
