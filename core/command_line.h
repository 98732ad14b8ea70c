#pragma once
// The command line the programs of the suite share. --help and --version are
// answered before the terminal or any file is touched; a word a program does
// not know is refused with one line on stderr and status 2, so that a script
// can tell a wrong command line from a run that failed (status 1).

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace core {

inline constexpr int kWrongCommandLineStatus = 2;

// The one version of the whole suite, set where the build names the project.
std::string_view suiteVersion();

// What a program says about itself: its name as typed ("tallyset") and its
// usage text (the usage lines, a few lines on what it does, its options),
// ending with a line end.
struct ProgramUsage {
  std::string_view name;
  std::string_view usage;
};

// "tallyset (household budget suite) 1.0.0"
std::string versionLine(std::string_view name);

// --help: the version line, then the usage text.
void printHelp(std::ostream& out, const ProgramUsage& program);

// Answers a command line that is only "--help" (or "-h") or "--version" on
// out and returns status 0; returns nothing for every other command line,
// which the program reads itself.
std::optional<int> answerInformationRequest(const std::vector<std::string>& args,
                                            const ProgramUsage& program, std::ostream& out);

// The one-line refusal "keelstep: unknown option --x (see keelstep --help)";
// returns kWrongCommandLineStatus.
int refuseCommandLine(std::ostream& err, std::string_view name, std::string_view problem);

// The word that ends the options: every word after it is an operand, even
// one that begins with "-".
inline constexpr std::string_view kEndOfOptions = "--";

// A command line split at its first "--": the words before it may be
// options, the words after it are operands only.
struct SplitWords {
  std::vector<std::string> options;
  std::vector<std::string> operands;
};
SplitWords splitAtEndOfOptions(const std::vector<std::string>& args);

// The data directory option of every program, as make, git and tar have it:
// "-C DIR", "-CDIR", "--directory DIR" or "--directory=DIR" at args[n]. Gives
// the directory and moves n onto its value's word; nothing when args[n] is
// another word. A missing or empty value is described in problem.
std::optional<std::string> directoryOption(const std::vector<std::string>& args, size_t& n,
                                           std::string& problem);

// What the command line of a full-screen program asks of its run.
struct ProgramRun {
  // The data directory for the whole run (-C DIR); none: the current one.
  std::optional<std::string> directory;
  // Started by a sibling with the hand-over ("--hand-over <fd>" first,
  // checked when the hand-over is received).
  bool handOver = false;
};

// The command line of a full-screen program, which takes no operand: none,
// -C DIR (repeated, each relative to the one before, as make does) and "--",
// or the hand-over a sibling passes, runs the program and gives nothing
// back, with run filled; --help and --version (the help when both are
// given) are answered and anything else is refused, and the exit status is
// returned.
std::optional<int> checkProgramCommandLine(const std::vector<std::string>& args,
                                           const ProgramUsage& program, std::ostream& out,
                                           std::ostream& err, ProgramRun& run);
std::optional<int> checkProgramCommandLine(const std::vector<std::string>& args,
                                           const ProgramUsage& program, std::ostream& out,
                                           std::ostream& err);

}  // namespace core
