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
    message = stop.message;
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
// and the files untouched; nothing for a command line the program runs with.
// The answer is put together in memory and written with stdio: the programs
// use no standard C++ stream, which spares every start and every switch
// setting those streams up.
std::optional<int> answerCommandLine(int argc, char** argv, const ProgramUsage& usage) {
  std::vector<std::string> args;
  for (int n = 1; n < argc; ++n) args.emplace_back(argv[n]);
  if (runsProgram(args)) return std::nullopt;
  std::ostringstream out, err;
  const auto status = checkProgramCommandLine(args, usage, out, err);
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

}  // namespace

int runProgram(int argc, char** argv, const ProgramUsage& usage, const ProgramBody& body) {
  if (const auto status = answerCommandLine(argc, argv, usage)) return *status;
  return runProgram(argc, argv, body);
}

int runSuiteProgram(int argc, char** argv, const ProgramUsage& usage, DataDirLock& lock,
                    const ProgramBody& body) {
  if (const auto status = answerCommandLine(argc, argv, usage)) return *status;
  if (!lockDataDirAtStart(argc, argv, lock)) return 1;
  return runProgram(argc, argv, body);
}

}  // namespace core
