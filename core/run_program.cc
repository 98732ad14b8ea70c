#include "core/run_program.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/interrupted.h"
#include "console/terminal_session.h"
#include "core/data_directory.h"
#include "core/program_stop.h"

namespace core {

namespace {

std::string programName(int argc, char** argv) {
  if (argc < 1 || argv[0] == nullptr) return "budget suite";
  const std::string path = argv[0];
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

int runProgramOn(console::Backend& backend, int argc, char** argv, const ProgramBody& body,
                 const std::function<void()>& restore) {
  // The console holds the 80x25 screen: on the heap, not on main's stack.
  auto con = std::make_unique<console::Console>();
  con->backend = &backend;
  int status = 0;
  std::string message;
  try {
    body(*con, argc, argv);
  } catch (const ProgramStop& stop) {
    // Under the program's name, as every message of the suite on stderr, so
    // that a script or a shell with several programs running can tell whose.
    const std::string name = programName(argc, argv);
    message = stop.message.empty() || stop.message.starts_with(name + ": ")
                  ? stop.message
                  : name + ": " + stop.message;
    status = stop.exitStatus;
  } catch (const console::Interrupted&) {
    status = console::kInterruptExitStatus;
  } catch (const console::ScriptEnded&) {
    status = 0;  // a scripted run whose keys ran out
  } catch (const std::exception& error) {
    message = programName(argc, argv) + ": " + error.what();
    status = 1;
  }
  restore();
  if (!message.empty()) std::fprintf(stderr, "%s\n", message.c_str());
  return status;
}

int runProgram(int argc, char** argv, const ProgramBody& body) {
  std::unique_ptr<console::TerminalSession> session;
  try {
    session = std::make_unique<console::TerminalSession>();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", programName(argc, argv).c_str(), error.what());
    return 1;
  }
  return runProgramOn(session->backend(), argc, argv, body, [&session] { session->restore(); });
}

namespace {

// --help, --version or a wrong command line: the exit status, the terminal
// and the files untouched; nothing for a command line the program runs with,
// whose run is then filled in.
// The answer is put together in memory and written with stdio: the programs
// use no standard C++ stream, which spares every start and every switch
// setting those streams up.
std::optional<int> answerCommandLine(int argc, char** argv, const ProgramUsage& usage,
                                     ProgramRun& run) {
  std::vector<std::string> args;
  for (int n = 1; n < argc; ++n) args.emplace_back(argv[n]);
  std::ostringstream out, err;
  const auto status = checkProgramCommandLine(args, usage, out, err, run);
  if (!status) return std::nullopt;
  const std::string refusal = err.str(), answer = out.str();
  std::fwrite(refusal.data(), 1, refusal.size(), stderr);
  // A help that could not be written (a full disk, a closed pipe) is no success.
  if (std::fwrite(answer.data(), 1, answer.size(), stdout) != answer.size() ||
      std::fflush(stdout) != 0) {
    std::fprintf(stderr, "%.*s: the standard output cannot be written\n",
                 static_cast<int>(usage.name.size()), usage.name.data());
    return 1;
  }
  return status;
}

void printRefusal(const ProgramUsage& usage, const std::string& message) {
  std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(usage.name.size()), usage.name.data(),
               message.c_str());
}

// Enters the data directory that -C names and, on a start from the shell,
// makes sure there is a data set in it at all: a directory with neither file
// gets what to do instead of "CLRVALUE: File not found". False (the refusal
// printed) when the program must not start.
bool findDataDirectory(const ProgramUsage& usage, const ProgramRun& run) {
  if (run.directory) {
    if (const Status status = enterDataDirectory(*run.directory); !status) {
      printRefusal(usage, status.message);
      return false;
    }
  }
  if (run.handOver || holdsDataSet()) return true;
  printRefusal(usage, noDataSetMessage(usage.name));
  return false;
}

}  // namespace

int runProgram(int argc, char** argv, const ProgramUsage& usage, const ProgramBody& body) {
  ProgramRun run;
  if (const auto status = answerCommandLine(argc, argv, usage, run)) return *status;
  if (!findDataDirectory(usage, run)) return 1;
  return runProgram(argc, argv, body);
}

int runSuiteProgram(int argc, char** argv, const ProgramUsage& usage, DataDirLock& lock,
                    const ProgramBody& body) {
  ProgramRun run;
  if (const auto status = answerCommandLine(argc, argv, usage, run)) return *status;
  if (!findDataDirectory(usage, run)) return 1;
  if (!lockDataDirAtStart(argc, argv, lock)) return 1;
  return runProgram(argc, argv, body);
}

}  // namespace core
