#pragma once
// Program switching: the hand-over of BudgetData and SessionState to a
// sibling program of the suite, and its arrival at the started program.
//
// The hand-over travels in a sealed anonymous memory file (memfd) that the
// started program inherits as an open descriptor, named on its command line
// ("--hand-over <fd>"): no file on disk that another user could read or
// plant, nothing left behind when the programs end.

#include <string>
#include <string_view>

#include "core/status.h"
#include "core/suite.h"

namespace core {

// The word before the descriptor on the started program's command line.
inline constexpr std::string_view kHandOverOption = "--hand-over";

// Serialises the data set and session values for the hand-over, and reads
// them back. The reader checks everything and never trusts a damaged hand-over.
// `sender` is the sending program's hand-over name (its profile's handOverName).
std::string formatHandOver(const BudgetData& data, const SessionState& session,
                           std::string_view sender = "TALLYSET");
Status parseHandOver(std::string_view text, BudgetData& data, SessionState& session);

// Replaces the running program with the sibling executable `name`
// ("tallyset", "purserep" or "budget") from the directory of the running
// program's own executable, handing over the data set and session values
// with handOverFlag 1. Does not return; a missing program stops with
// "File not found", the data file unchanged.
[[noreturn]] void switchProgram(Suite& suite, std::string_view name);

// At start-up: takes a hand-over if this program was started with one.
// Returns true (with suite.data, suite.session filled, handOverFlag 1) for a
// warm start, false for a cold start; a damaged hand-over stops the program.
bool receiveHandOver(Suite& suite, int argc, char** argv);

// The same without reading BUDGDATA, for a program that reads the data file
// itself once its title is up: it then holds the cycle letter handed over
// against the file's with requireSameCycleLetter.
bool takeHandOver(Suite& suite, int argc, char** argv);

// Stops the program when the hand-over's cycle letter is not the data file's:
// the hand-over then belongs to another data set.
void requireSameCycleLetter(std::string_view handedOver, std::string_view fileLetter);

// The steps of the two above, for the tests: a sealed memfd holding the
// text (stops the program when one cannot be made), and the text of an
// inherited descriptor after checking that it is such a sealed memfd.
int sealedHandOverFd(const std::string& text);
Status readSealedHandOver(int fd, std::string& text);

}  // namespace core
