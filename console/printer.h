#pragma once
// The printer: the system's print spooler (lp), started directly with fixed
// arguments. With no spooler nothing fails.

#include "console/screen.h"

namespace console {

// Sends a form feed (character 12) and a line end to the printer.
void sendFormFeed();

// Sends the screen as text (25 lines) to the printer; with no spooler the
// text is appended to PRINTOUT.TXT in the current directory.
void printScreen(const Screen& screen);

}  // namespace console
