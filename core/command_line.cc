/*
 * Answers information requests and refuses wrong command lines. answerInformationRequest reacts to
 * a lone word and leaves the rest to its caller, while checkProgramCommandLine judges the words
 * itself. Both return an exit status when the program should end and nothing when it should go on.
 */
#include "core/command_line.h"

#include "core/program_switch.h"

#ifndef SUITE_VERSION
#error "SUITE_VERSION is set by the build from the project's version"
#endif

namespace core {

namespace {

bool isHelpWord(std::string_view word) {
  return word == "--help" || word == "-h";
}

}  // namespace

std::string_view suiteVersion() {
  return SUITE_VERSION;
}

std::string versionLine(std::string_view name) {
  std::string line(name);
  line += " (household budget suite) ";
  line += suiteVersion();
  return line;
}

void printHelp(std::ostream& out, const ProgramUsage& program) {
  out << versionLine(program.name) << "\n" << program.usage;
}

std::optional<int> answerInformationRequest(const std::vector<std::string>& args,
                                            const ProgramUsage& program, std::ostream& out) {
  // Help next to another word is not answered: "show --help" goes back to the caller.
  if (args.size() != 1) return std::nullopt;
  if (isHelpWord(args[0])) {
    printHelp(out, program);
    return 0;
  }
  if (args[0] == "--version") {
    out << versionLine(program.name) << "\n";
    return 0;
  }
  return std::nullopt;
}

int refuseCommandLine(std::ostream& err, std::string_view name, std::string_view problem) {
  err << name << ": " << problem << " (see " << name << " --help)\n";
  return kWrongCommandLineStatus;
}

bool runsProgram(const std::vector<std::string>& args) {
  // Only the first word counts, so "5 --hand-over" does not run the program, and what follows the
  // option is not checked here.
  return args.empty() || args[0] == kHandOverOption;
}

std::optional<int> checkProgramCommandLine(const std::vector<std::string>& args,
                                           const ProgramUsage& program, std::ostream& out,
                                           std::ostream& err) {
  // This has to come first, or the loop would refuse the hand-over option as unknown.
  if (runsProgram(args)) return std::nullopt;
  bool help = false;
  // Nothing is printed until all words have passed, so "--help BUDGDATA" gives the refusal alone.
  for (const std::string& word : args) {
    if (isHelpWord(word)) help = true;
    if (isHelpWord(word) || word == "--version") continue;
    const bool option = word.starts_with('-');
    return refuseCommandLine(err, program.name,
                             (option ? "unknown option " : "unexpected argument ") + word);
  }
  // Only --help and --version: the help holds the version too.
  if (help) {
    printHelp(out, program);
  } else {
    out << versionLine(program.name) << "\n";
  }
  return 0;
}

}  // namespace core
