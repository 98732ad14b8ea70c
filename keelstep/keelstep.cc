/*
 * Sets up a data directory with a fresh budget file and a colour file from the command line.
 * runKeelstep parses the words into an Options, answers help and version requests, checks the
 * directory and hands over to writeDataSet, which takes the lock, looks for an existing budget,
 * settles the cycle and calls writeFiles. A parsing error travels in a string that is empty while
 * all is well; later failures print one message to err and return 1. The cycle must be known
 * before writeFiles runs.
 */
#include "keelstep/keelstep.h"

#include <cctype>
#include <optional>
#include <system_error>

#include "core/colour_file.h"
#include "core/command_line.h"
#include "core/data_dir_lock.h"
#include "core/data_file.h"
#include "core/escaped_text.h"
#include "core/fresh_data_set.h"

namespace tools {

namespace {

constexpr std::string_view kUsageText =
    "usage: keelstep [-C DIR] [--cycle W|B|S|M] [--backup N] [--force]\n"
    "       keelstep -h | --help | --version\n"
    "Writes BUDGDATA and CLRVALUE into the data directory: an empty budget of\n"
    "38 vacant item slots for the cycle (W weekly, B biweekly, S twice monthly,\n"
    "M monthly), no income sources or reserve accounts, and the default colours.\n"
    "  -C DIR, --directory DIR  the data directory (default: the current one)\n"
    "  --cycle LETTER  the budget cycle; without it the cycle is asked\n"
    "  --backup N      the copy after each save: 4 BUDGDATA.BAK, 1 or 51 drive A,\n"
    "                  2, 5..50 or 52 and above drive B, 0, 3 or negative none\n"
    "                  (default 3)\n"
    "  --force         replace an existing BUDGDATA (its budget is lost)\n"
    "  -h, --help      this text\n"
    "  --version       the version of the suite\n"
    "  --              ends the options (keelstep takes no other word)\n";
constexpr core::ProgramUsage kUsage{"keelstep", kUsageText};

struct Options {
  // Empty means no --cycle was given; writeDataSet then fills it from the question, so a script
  // that passes the option is not asked.
  std::optional<std::string> cycle;
  std::filesystem::path directory;  // -C DIR; empty: the one runKeelstep is given
  std::int16_t backupMode = 3;
  bool force = false;
  bool help = false;
  bool version = false;
};

// "w" is taken as "W": the set-up only makes the four cycles.
std::optional<std::string> cycleLetter(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(0, 1);
  // The trimming above lets " w " through as "W", while an empty answer or a word such as "weekly"
  // is refused here.
  if (text.size() != 1) return std::nullopt;
  // The cast to unsigned char matters: toupper is undefined for a negative char, which a byte
  // outside ASCII can be.
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (letter != 'W' && letter != 'B' && letter != 'S' && letter != 'M') return std::nullopt;
  return std::string(1, letter);
}

// Takes a whole number that fits the 16 bits of backupMode. stoi stops at the first character it
// cannot use, so "4x" converts to 4 with used at 1; comparing used with the length of 2 refuses
// it.
std::optional<std::int16_t> backupModeFrom(const std::string& text) {
  size_t used = 0;
  try {
    const int value = std::stoi(text, &used);
    if (used != text.size() || value < -32768 || value > 32767) return std::nullopt;
    return static_cast<std::int16_t>(value);
  } catch (const std::logic_error&) {
    // Both exceptions of stoi derive from logic_error: invalid_argument for text without a number,
    // the empty text included, and out_of_range for a number too large for int.
    return std::nullopt;
  }
}

// Reads the options; a wrong one is described in problem.
Options parseOptions(const std::vector<std::string>& args, std::string& problem) {
  Options options;
  bool optionsEnded = false;
  for (size_t n = 0; n < args.size() && problem.empty(); ++n) {
    // The comma expression sets problem first and then returns options, so the caller sees the
    // error.
    if (optionsEnded) return problem = "unexpected argument " + args[n], options;
    if (args[n] == core::kEndOfOptions) {
      optionsEnded = true;
      continue;
    }
    if (auto directory = core::directoryOption(args, n, problem)) {
      // An absolute directory replaces what was gathered so far: -C a -C b gives a/b, but -C a -C
      // /b gives /b.
      options.directory /= *directory;  // each relative to the one before, as make does
      continue;
    }
    // directoryOption can also fail with a message of its own; without this break the word would
    // go on to the tests below, which could overwrite that message.
    if (!problem.empty()) break;
    std::string word = args[n], value;
    const size_t equals = word.find('=');
    const bool takesValue = word.starts_with("--cycle") || word.starts_with("--backup");
    // Both spellings end up as a bare option in word and its text in value: "--cycle=W" is split
    // at position 7 into "--cycle" and "W".
    if (equals != std::string::npos) {
      value = word.substr(equals + 1);
      word.resize(equals);
    } else if (takesValue && (word == "--cycle" || word == "--backup")) {
      if (n + 1 >= args.size()) return problem = word + " needs a value", options;
      // The next argument is taken whatever it looks like, which lets "--backup -1" pass a
      // negative mode. Advancing n keeps the loop from reading the value again as an option.
      value = args[++n];
    }
    if (word == "--help" || word == "-h") {
      options.help = true;
    } else if (word == "--version") {
      options.version = true;
    } else if (word == "--force") {
      options.force = true;
    } else if (word == "--cycle") {
      options.cycle = cycleLetter(value);
      if (!options.cycle) problem = "the cycle is W, B, S or M, not \"" + value + "\"";
    } else if (word == "--backup") {
      const auto mode = backupModeFrom(value);
      if (mode)
        options.backupMode = *mode;
      else
        problem = "the backup mode is a whole number, not \"" + value + "\"";
    } else {
      problem = (args[n].starts_with('-') ? "unknown option " : "unexpected argument ") + args[n];
    }
  }
  return options;
}

// Asks until one of the four letters is typed; none at the end of the input.
std::optional<std::string> askCycle(std::istream& in, std::ostream& out) {
  for (;;) {
    out << "Budget cycle (W = weekly, B = biweekly, S = twice monthly, M = monthly): "
        << std::flush;
    std::string answer;
    // A last line without a newline still counts as an answer; getline fails only when nothing is
    // left to read.
    if (!std::getline(in, answer)) return std::nullopt;
    if (auto letter = cycleLetter(answer)) return letter;
    out << "Please answer W, B, S or M.\n";
  }
}

bool dataFileExists(const std::filesystem::path& dir) {
  std::error_code error;
  // symlink_status looks at the link itself, so a BUDGDATA that is a dangling link still counts as
  // existing.
  return std::filesystem::exists(std::filesystem::symlink_status(dir / core::kDataFileName, error));
}

// The colours first: a BUDGDATA without its CLRVALUE would look finished.
int writeFiles(const std::filesystem::path& dir, const Options& options, std::ostream& out,
               std::ostream& err) {
  // Precondition: the cycle is set. writeDataSet returns early when it is not.
  const std::string& cycle = *options.cycle;
  core::Status status = core::writeColourFile(dir, core::defaultColourSettings());
  if (status) status = core::writeDataFile(dir, core::freshDataSet(cycle, options.backupMode));
  if (!status) {
    err << "keelstep: " << status.message << "\n";
    return 1;
  }
  out << "keelstep: wrote BUDGDATA (cycle " << cycle << ", " << core::layoutLineCount(cycle)
      << " lines, backup mode " << options.backupMode << ") and CLRVALUE\n";
  return 0;
}

// Writing the data set while a program of the suite works on it would lose
// that program's work or this one's: the same lock as theirs.
int writeDataSet(const std::filesystem::path& dir, Options& options, std::istream& in,
                 std::ostream& out, std::ostream& err) {
  // Declared at function level so that it lives until the return: the existence check, the
  // question and both writes all happen under one lock.
  core::DataDirLock lock;
  if (const core::Status status = core::lockDataDir(dir, lock); !status) {
    err << "keelstep: " << status.message << "\n";
    return 1;
  }
  // Checked before the cycle is asked, so nobody answers the question just to be refused.
  if (!options.force && dataFileExists(dir)) {
    err << "keelstep: BUDGDATA already exists here; it holds a budget that would be lost.\n"
           "Run keelstep --force to replace it.\n";
    return 1;
  }
  if (!options.cycle) options.cycle = askCycle(in, out);
  if (!options.cycle) {
    err << "keelstep: no cycle was given; nothing written\n";
    return 1;
  }
  return writeFiles(dir, options, out, err);
}

}  // namespace

int runKeelstep(const std::vector<std::string>& args, const std::filesystem::path& dir,
                std::istream& in, std::ostream& out, std::ostream& err) {
  std::string problem;
  Options options = parseOptions(args, problem);
  // A wrong option wins over help and version: "--help --bogus" is refused. Those two in turn come
  // before the directory check below, so they work even when that directory is missing.
  if (!problem.empty()) return core::refuseCommandLine(err, kUsage.name, problem);
  if (options.help) {
    core::printHelp(out, kUsage);
    return 0;
  }
  if (options.version) {
    out << core::versionLine(kUsage.name) << "\n";
    return 0;
  }
  // An absolute -C directory replaces dir here; an empty one leaves dir as the place to write.
  const std::filesystem::path dataDir = dir / options.directory;
  // A missing path sets error and gives the system's text; a path that exists as a plain file sets
  // none, hence the wording supplied below.
  if (std::error_code error; !std::filesystem::is_directory(dataDir, error)) {
    err << "keelstep: the data directory " << core::escapeControlBytes(options.directory.string())
        << " cannot be used (" << (error ? error.message() : std::string("not a directory"))
        << ")\n";
    return 1;
  }
  return writeDataSet(dataDir, options, in, out, err);
}

}  // namespace tools
