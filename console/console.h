#pragma once
// The console a program draws on and reads from: the screen plus a backend.

#include <string>
#include <string_view>

#include "console/backend.h"
#include "console/screen.h"

namespace console {

struct Console {
  Screen screen;
  Backend* backend = nullptr;
};

// Presents the screen and waits for one key (see Backend::readKey). The print
// key is handled here: the screen goes to the printer and the wait goes on.
std::string readKey(Console& con);

enum class AfterEnter { StayOnLine, NextLine };

// Reads one typed line with echo at the cursor, up to Enter. Backspace edits;
// keys without a character are ignored; the line never runs past column 80.
// A double quote is never taken: texts of the data file cannot hold one.
std::string readLine(Console& con, AfterEnter after = AfterEnter::StayOnLine);

// The same with the line's first characters typed already (the key that
// opened the question), shown at the cursor and editable as if typed.
std::string readLine(Console& con, AfterEnter after, std::string_view typedAlready);

// Waits about timeoutMs, ended early by a key, which stays to be read: true
// when a key ended the pause. A caller that would show something that waits
// for a key of its own skips it then, so that the key typed ahead reaches the
// answer it was meant for.
[[nodiscard]] bool pauseForKey(Console& con, int timeoutMs);

void beep(Console& con);

// Presents the screen without waiting (before a slow step, such as a save).
void present(Console& con);

}  // namespace console
