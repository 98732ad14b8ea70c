#pragma once
// Ctrl-C typed at the keyboard. The terminal runs in raw mode, so Ctrl-C
// arrives as key 3 instead of a signal; the backend throws Interrupted, the
// program's top (core::runProgram) restores the terminal and exits with the
// status of an interrupt (130), printing nothing. Nothing is saved.

namespace console {

struct Interrupted {};

inline constexpr int kInterruptExitStatus = 130;  // 128 + SIGINT

}  // namespace console
