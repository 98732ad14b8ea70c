#pragma once
// A backend for tests: keys come from a script, the screen is read back by the
// test. When the keys run out, readKey throws ScriptEnded so the run ends cleanly.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"

namespace console {

class ScriptedBackend : public Backend {
 public:
  ScriptedBackend() = default;

  // Queues keys: every character is one key; the escapes "{UP}", "{DOWN}",
  // "{LEFT}", "{RIGHT}" queue extended keys and "\r" (or "{ENTER}") is Enter.
  void type(std::string_view keys);
  // Queues a typed line followed by Enter.
  void line(std::string_view text);
  // Queues one key exactly as given (one or two characters).
  void key(std::string keyText);
  // Queues keys as type() does, typed ahead: each is already there when the
  // program next waits for a key with a timeout (keyWaiting), as the keys of
  // a user who types before a pause ends. Keys queued otherwise come once
  // the program waits without a timeout, after every pause.
  void typeAhead(std::string_view keys);

  size_t keysLeft() const { return keys_.size(); }
  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  int pauses() const { return pauses_; }

  void present(const Screen& screen) override;
  std::string readKey(const Screen& screen) override;
  bool keyWaiting(const Screen& screen, int timeoutMs) override;
  void beep() override { ++beeps_; }

 private:
  struct Queued {
    std::string key;
    bool typedAhead = false;
  };
  void queue(std::string key, bool typedAhead = false);
  std::deque<Queued> keys_;
  int beeps_ = 0;
  int presents_ = 0;
  int pauses_ = 0;
};

inline const std::string kUp = std::string("\0H", 2);
inline const std::string kDown = std::string("\0P", 2);
inline const std::string kLeft = std::string("\0K", 2);
inline const std::string kRight = std::string("\0M", 2);

}  // namespace console
