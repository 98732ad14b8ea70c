#pragma once
// The top of each of the three full-screen programs (tallyset, purserep, budget):
// opens the terminal session, runs the program on a console, and turns every
// way the run can end into an exit status with the terminal restored.
//
//   void startPurserep(console::Console& con, int argc, char** argv) {
//     purserep::PurseRun run(con);
//     const bool warm = core::receiveHandOver(run.suite, argc, argv);
//     purserep::runPurserep(run, warm);
//   }
//   int main(int argc, char** argv) {
//     return core::runProgram(argc, argv, kUsage, startPurserep);
//   }
//
// Before anything else the command line is checked (core/command_line.h):
// --help and --version are answered, a wrong word refused with status 2,
// the terminal and the files untouched.
//
// Endings: the body returns (End Session): 0. core::ProgramStop (a file or
// device error, a damaged hand-over, a missing program to switch to): the
// terminal is restored, the message printed on stderr, status 1. Ctrl-C
// typed (console::Interrupted): nothing printed, status 130. SIGINT, SIGTERM,
// SIGHUP end the program from the signal handler with 130, 143, 129.
// switchProgram does not return: the sibling takes the process over.

#include <functional>

#include "console/console.h"
#include "core/command_line.h"
#include "core/data_dir_lock.h"

namespace core {

using ProgramBody = std::function<void(console::Console& con, int argc, char** argv)>;

int runProgram(int argc, char** argv, const ProgramUsage& usage, const ProgramBody& body);

// The start of tallyset, purserep and budget: the command line checked, then
// the data directory locked (core/data_dir_lock.h) before anything is read
// or the terminal is touched, then the program run with lock held; the body
// hands lock.fd() to its Suite so that a switch passes the lock on. A
// directory in use by another program: its message and status 1.
int runSuiteProgram(int argc, char** argv, const ProgramUsage& usage, DataDirLock& lock,
                    const ProgramBody& body);

// The same without a command-line check, for a program that reads its
// command line itself.
int runProgram(int argc, char** argv, const ProgramBody& body);

// The same on a given backend instead of the real terminal (tests); restore
// is what runProgram does to the terminal before printing a message.
int runProgramOn(console::Backend& backend, int argc, char** argv, const ProgramBody& body,
                 const std::function<void()>& restore);

}  // namespace core
