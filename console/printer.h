#pragma once
// The printer: the system's print spooler (lp), started directly with fixed
// arguments. With no spooler nothing fails.

#include <filesystem>
#include <string>

#include "console/screen.h"

namespace console {

// Where printed text goes: the spooler program (looked up in the absolute
// entries of PATH, started without a shell, fed on its standard input) and,
// when there is no working spooler, the file the screen text is appended to
// instead (through a symbolic link only when it is the user's own or root's).
struct PrinterRoute {
  std::string spooler = "lp";
  std::filesystem::path fallbackFile = "PRINTOUT.TXT";
};

// Sends a form feed (character 12) and a line end to the printer. Without a
// spooler it is dropped: a file has no sheets to end.
void sendFormFeed();
void sendFormFeed(const PrinterRoute& route);

// Sends the screen as text (25 lines) to the printer; with no spooler the
// text is appended to PRINTOUT.TXT in the current directory.
void printScreen(const Screen& screen);
void printScreen(const Screen& screen, const PrinterRoute& route);

// Where a printed screen went: the spooler, with the request id it gave
// ("laser-42"; empty when it gave none), or the file it was appended to;
// Nowhere when neither took it.
struct PrintReceipt {
  enum class Where { Nowhere, Spooler, File };
  Where where = Where::Nowhere;
  std::string job;
  std::filesystem::path file;
};

// printScreen, telling where the screen went.
PrintReceipt printScreenWithReceipt(const Screen& screen, const PrinterRoute& route);

// The screen as printed: 25 lines, trailing blanks trimmed, PC characters as UTF-8.
std::string screenAsText(const Screen& screen);

// Starts the spooler with `text` on its standard input and waits for it;
// true when it ran and reported success.
bool sendToSpooler(const std::string& spooler, const std::string& text);

}  // namespace console
