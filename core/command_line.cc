/*
 * Reads the command line a program was started with and decides whether it runs, answers a
 * question or refuses. checkProgramCommandLine walks the words in order, lets directoryOption take
 * directory values and joins them; an empty return means go on, a number is the exit status to end
 * with. answerInformationRequest and splitAtEndOfOptions serve programs that read their remaining
 * words themselves.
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
  // Only a lone word is answered, so "--help x" is left to the caller.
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

SplitWords splitAtEndOfOptions(const std::vector<std::string>& args) {
  SplitWords words;
  bool ended = false;
  for (const std::string& word : args) {
    // Only the first "--" is dropped: "a -- b -- c" gives the option a and the operands b, "--"
    // and c.
    if (!ended && word == kEndOfOptions) {
      ended = true;
      continue;
    }
    (ended ? words.operands : words.options).push_back(word);
  }
  return words;
}

// An empty return has two meanings: another word leaves problem untouched, while a missing value
// fills it. The caller therefore passes an empty problem and tests it afterwards.
std::optional<std::string> directoryOption(const std::vector<std::string>& args, size_t& n,
                                           std::string& problem) {
  const std::string& word = args[n];
  std::optional<std::string> value;
  if (word == "-C" || word == "--directory") {
    // The next word is taken whatever it looks like, so "-C --help" names a directory called
    // "--help". With no next word, n stays put and the check below reports it.
    if (n + 1 < args.size()) value = args[++n];
  } else if (word.starts_with("--directory=")) {
    // 12 is the length of "--directory=".
    value = word.substr(12);
  } else if (word.starts_with("-C")) {
    value = word.substr(2);
  } else {
    return std::nullopt;
  }
  if (!value || value->empty()) {
    problem = "option " + (word.starts_with("--") ? std::string("--directory") : "-C") +
              " needs a directory";
    return std::nullopt;
  }
  return value;
}

namespace {

// "-C a -C b" is the directory a/b, as make and git take it; an absolute one
// starts again.
std::string joinedDirectory(const std::optional<std::string>& before, const std::string& next) {
  // a, then b, then /c gives a, a/b and finally /c.
  if (!before || next.starts_with('/')) return next;
  return *before + "/" + next;
}

}  // namespace

std::optional<int> checkProgramCommandLine(const std::vector<std::string>& args,
                                           const ProgramUsage& program, std::ostream& out,
                                           std::ostream& err, ProgramRun& run) {
  run = ProgramRun{};
  // Counts only as the first word, and the words after it are not looked at here.
  if (!args.empty() && args[0] == kHandOverOption) {
    run.handOver = true;
    return std::nullopt;
  }
  bool help = false, version = false, optionsEnded = false;
  for (size_t n = 0; n < args.size(); ++n) {
    const std::string& word = args[n];
    if (!optionsEnded) {
      if (word == kEndOfOptions) {
        optionsEnded = true;
        continue;
      }
      // Only noted for now, so that a wrong word later still refuses the line: "--help --x" ends
      // with status 2, not with the help.
      if (isHelpWord(word)) {
        help = true;
        continue;
      }
      if (word == "--version") {
        version = true;
        continue;
      }
      std::string problem;
      if (auto directory = directoryOption(args, n, problem)) {
        run.directory = joinedDirectory(run.directory, *directory);
        continue;
      }
      // Tells a directory option without its value from a word that is no directory option, which
      // falls through to the refusal below.
      if (!problem.empty()) return refuseCommandLine(err, program.name, problem);
    }
    // After "--" even "-x" is reported as an unexpected argument, since no operand is accepted.
    const bool option = !optionsEnded && word.starts_with('-');
    return refuseCommandLine(err, program.name,
                             (option ? "unknown option " : "unexpected argument ") + word);
  }
  if (!help && !version) return std::nullopt;
  // --help and --version: the help holds the version too.
  if (help) {
    printHelp(out, program);
  } else {
    out << versionLine(program.name) << "\n";
  }
  return 0;
}

std::optional<int> checkProgramCommandLine(const std::vector<std::string>& args,
                                           const ProgramUsage& program, std::ostream& out,
                                           std::ostream& err) {
  // For callers that need only the verdict; the directory and the hand-over mark are dropped with
  // run.
  ProgramRun run;
  return checkProgramCommandLine(args, program, out, err, run);
}

}  // namespace core
