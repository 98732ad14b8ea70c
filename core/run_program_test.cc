// The top of the programs: every way a run ends gives its exit status, with
// the terminal restored before anything is printed; on a real (pseudo-)
// terminal the signals and a typed Ctrl-C leave the terminal mode as it was.
#include "core/run_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "console/interrupted.h"
#include "console/scripted_backend.h"
#include "core/program_stop.h"

namespace core {
namespace {

// Each ending runs inside the body, while the restore callback writes its own line to stderr. The
// captured text therefore shows the order as well as the message: "restored" has to come first.
TEST(RunProgram, EveryEndingGivesItsStatusAndRestoresBeforePrinting) {
  const struct {
    const char* what;
    std::function<void()> ending;
    int status;
    std::string printed;
  } cases[] = {
      {"End Session", [] {}, 0, "restored\n"},
      {"file error", [] { stopProgram("BUDGDATA: File not found"); }, 1,
       "restored\ntallyset: BUDGDATA: File not found\n"},
      {"stop already under the name", [] { stopProgram("tallyset: no data set"); }, 1,
       "restored\ntallyset: no data set\n"},
      {"Ctrl-C typed", [] { throw console::Interrupted{}; }, 130, "restored\n"},
      {"keys ran out", [] { throw console::ScriptEnded{}; }, 0, "restored\n"},
      {"other failure", [] { throw std::runtime_error("the terminal has gone"); }, 1,
       "restored\ntallyset: the terminal has gone\n"},
  };
  for (const auto& c : cases) {
    console::ScriptedBackend backend;
    // A full path, because a message carries only what follows the last slash:
    // /usr/local/bin/tallyset gives the prefix "tallyset: ".
    std::string program = "/usr/local/bin/tallyset";
    char* argv[] = {program.data(), nullptr};
    bool consoleUsable = false;
    testing::internal::CaptureStderr();
    const int status = runProgramOn(
        backend, 1, argv,
        [&](console::Console& con, int, char**) {
          // Noted before the ending runs, since an ending may leave the body by an exception.
          consoleUsable = con.backend == &backend;
          c.ending();
        },
        [] { std::fputs("restored\n", stderr); });
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.printed) << c.what;
    EXPECT_EQ(status, c.status) << c.what;
    EXPECT_TRUE(consoleUsable) << c.what;
  }
}

// A program run in a child process whose controlling terminal is a fresh
// pseudo-terminal; the test acts as the terminal window.
// What the program on the terminal prints once it is up and waiting for keys.
constexpr std::string_view kReady = "Ready";

// The order of use is start, waitFor, then a signal or typed bytes, then exitStatus. The parent
// keeps far_ open throughout, so the terminal's mode and its last output can still be read after
// the child has ended.
class ProgramOnTerminal {
 public:
  ProgramOnTerminal() {
    // O_NOCTTY here and below keeps the terminal from becoming the test process's own controlling
    // terminal.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master_);
    unlockpt(master_);
    farName_ = ptsname(master_);
    far_ = open(farName_.c_str(), O_RDWR | O_NOCTTY);
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(master_, TIOCSWINSZ, &size);
    tcgetattr(far_, &before_);
  }
  ~ProgramOnTerminal() {
    close(far_);
    close(master_);
  }

  void start() {
    // The parent returns with the child's process id; the child runs the program and leaves
    // through _exit, never back into the test.
    child_ = fork();
    if (child_ != 0) return;
    // Only a session leader without a controlling terminal can acquire one by opening it, so this
    // must precede the open.
    setsid();
    const int terminal = open(farName_.c_str(), O_RDWR);  // becomes the controlling terminal
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    setenv("TERM", "xterm-256color", 1);
    // Inherited values would describe the terminal the tests were started from, not this 80x25
    // one.
    unsetenv("LINES");
    unsetenv("COLUMNS");
    char program[] = "tallyset";
    char* argv[] = {program, nullptr};
    _exit(runProgram(1, argv, [](console::Console& con, int, char**) {
      console::print(con.screen, std::string(kReady));
      for (;;) console::readKey(con);
    }));
  }

  // Reads what the program sends until `marker` appears (or a few seconds pass).
  bool waitFor(std::string_view marker) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The search covers all output since the start, so a marker split between two reads is found,
    // and one that arrived during an earlier wait succeeds at once.
    while (output_.find(marker) == std::string::npos) {
      if (std::chrono::steady_clock::now() > end) return false;
      pollfd ready{master_, POLLIN, 0};
      // The short poll brings the loop back to the deadline check even when the program sends
      // nothing.
      if (poll(&ready, 1, 50) <= 0) continue;
      char buffer[1024];
      const ssize_t n = read(master_, buffer, sizeof buffer);
      if (n > 0) output_.append(buffer, static_cast<size_t>(n));
    }
    return true;
  }

  void type(std::string_view bytes) {
    ASSERT_EQ(write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void signal(int number) { kill(child_, number); }

  // Blocks until the child ends and reaps it, so it is called once per start. Death by a signal
  // comes back negative: an uncaught SIGTERM gives -15, a handled one the exit status 143.
  int exitStatus() {
    int status = 0;
    waitpid(child_, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

  bool modeAsBefore() const {
    termios after{};
    tcgetattr(far_, &after);
    return after.c_iflag == before_.c_iflag && after.c_oflag == before_.c_oflag &&
           after.c_lflag == before_.c_lflag && after.c_cflag == before_.c_cflag &&
           std::equal(std::begin(after.c_cc), std::end(after.c_cc), std::begin(before_.c_cc));
  }

  // Shows that there was something to restore; otherwise modeAsBefore would also hold for a
  // program that never touched the mode.
  bool modeChanged() const {
    termios now{};
    tcgetattr(far_, &now);
    return now.c_lflag != before_.c_lflag;
  }

 private:
  int master_ = -1;
  int far_ = -1;
  std::string farName_;
  termios before_{};
  pid_t child_ = -1;
  std::string output_;
};

constexpr std::string_view kFullScreenMode = "\x1b[?1049h";
constexpr std::string_view kNormalScreenBack = "\x1b[?1049l";

// The statuses are 128 plus the signal number: SIGINT 2 gives 130, SIGTERM 15 gives 143, SIGHUP 1
// gives 129.
TEST(RunProgramOnATerminal, SignalsEndTheProgramWithTheTerminalModeRestored) {
  const struct {
    int signal;
    int status;
  } cases[] = {{SIGINT, 130}, {SIGTERM, 143}, {SIGHUP, 129}};
  for (const auto& c : cases) {
    ProgramOnTerminal terminal;
    terminal.start();
    ASSERT_TRUE(terminal.waitFor(kFullScreenMode)) << c.signal;
    ASSERT_TRUE(terminal.waitFor(kReady)) << c.signal;  // the program's screen: it is up
    EXPECT_TRUE(terminal.modeChanged()) << c.signal;
    terminal.signal(c.signal);
    EXPECT_EQ(terminal.exitStatus(), c.status) << c.signal;
    EXPECT_TRUE(terminal.waitFor(kNormalScreenBack)) << c.signal;
    EXPECT_TRUE(terminal.modeAsBefore()) << c.signal;
  }
}

TEST(RunProgramOnATerminal, CtrlCTypedEndsTheProgramLikeAnInterrupt) {
  ProgramOnTerminal terminal;
  terminal.start();
  ASSERT_TRUE(terminal.waitFor(kFullScreenMode));
  ASSERT_TRUE(terminal.waitFor(kReady));
  // The body's loop reads and drops the two letters; the byte 3 after them is Ctrl-C.
  terminal.type("ab\x03");
  EXPECT_EQ(terminal.exitStatus(), 130);
  EXPECT_TRUE(terminal.waitFor(kNormalScreenBack));
  EXPECT_TRUE(terminal.modeAsBefore());
}

}  // namespace
}  // namespace core
