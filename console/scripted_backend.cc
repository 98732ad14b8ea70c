/*
 * Keeps scripted keys in one first-in, first-out queue: the typing methods append at the back,
 * readKey takes from the front, and an empty queue ends the run by exception instead of blocking.
 */
#include "console/scripted_backend.h"

namespace console {

void ScriptedBackend::queue(std::string key, bool typedAhead) {
  keys_.push_back({std::move(key), typedAhead});
}

void ScriptedBackend::typeAhead(std::string_view keys) {
  const size_t before = keys_.size();
  type(keys);
  // Marks by queue index, not by character count, since an escape is a single entry: "{UP}x" adds
  // two.
  for (size_t n = before; n < keys_.size(); ++n) keys_[n].typedAhead = true;
}

void ScriptedBackend::type(std::string_view keys) {
  static const struct {
    std::string_view name;
    const std::string* key;
  } named[] = {{"{UP}", &kUp}, {"{DOWN}", &kDown}, {"{LEFT}", &kLeft}, {"{RIGHT}", &kRight}};
  while (!keys.empty()) {
    bool matched = false;
    for (const auto& entry : named) {
      if (keys.starts_with(entry.name)) {
        queue(*entry.key);
        keys.remove_prefix(entry.name.size());
        matched = true;
        break;
      }
    }
    if (matched) continue;
    if (keys.starts_with("{ENTER}")) {
      queue("\r");
      keys.remove_prefix(7);
      continue;
    }
    // An unknown escape falls through to here one character at a time, so "{F1}" queues four keys.
    queue(std::string(1, keys.front()));
    keys.remove_prefix(1);
  }
}

void ScriptedBackend::line(std::string_view text) {
  // Escapes are not interpreted here: "{UP}" becomes four keys before the Enter.
  for (char ch : text) queue(std::string(1, ch));
  queue("\r");
}

void ScriptedBackend::key(std::string keyText) {
  queue(std::move(keyText));
}

void ScriptedBackend::present(const Screen&) {
  ++presents_;
}

std::string ScriptedBackend::readKey(const Screen&) {
  if (keys_.empty()) throw ScriptEnded{};
  std::string next = std::move(keys_.front().key);
  keys_.pop_front();
  return next;
}

bool ScriptedBackend::keyWaiting(const Screen&, int) {
  ++pauses_;
  // Only the front key counts: a typed-ahead key behind an ordinary one stays unseen until readKey
  // removes that one.
  return !keys_.empty() && keys_.front().typedAhead;
}

}  // namespace console
