#include "core/program_switch.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "console/program_start.h"
#include "console/terminal_session.h"
#include "core/data_dir_lock.h"
#include "core/data_file.h"
#include "core/escaped_text.h"
#include "core/program_stop.h"

namespace core {

namespace {

// With these set, neither contents nor size can change and no further seal can be added, so what
// the receiver measures is what it then reads.
constexpr unsigned kHandOverSeals = F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL;
constexpr off_t kLargestHandOver = 4 << 20;

std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return out;
}

std::string upperCaseName(std::string_view text) {
  std::string out(text);
  for (char& ch : out) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return out;
}

bool writeAll(int fd, const std::string& text) {
  // write may take fewer bytes than asked, so the loop resumes at sent. An interrupted call is
  // repeated; any other call without progress is a failure.
  size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = write(fd, text.data() + sent, text.size() - sent);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

Status refuse(std::string_view why) { return Status::Error("hand-over: " + std::string(why)); }

// What the user can do when a switch fails: the switch itself saves
// nothing and changes nothing on disk, and the menu it started from is only
// reached after the last step was saved.
constexpr std::string_view kWhatToDo =
    ". The switch changed nothing in BUDGDATA, which holds your last save: start tallyset or purserep "
    "again in the data directory.";

[[noreturn]] void stopSwitch(const std::string& message) { stopProgram(message + std::string(kWhatToDo)); }

// The descriptor number of "--hand-over <fd>": a plain decimal above the
// three standard streams.
int descriptorOf(const char* text) {
  const std::string_view digits = text;
  int fd = -1;
  // from_chars must use up the whole text: "7abc" stops at the a and "99999999999" overflows int,
  // so both give -1, as does "1", which would name standard output.
  const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), fd);
  if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size() || fd < 3)
    return -1;
  return fd;
}

void checkCycleLetter(const Suite& suite, const BudgetData& handedOver) {
  std::string fileLetter;
  const Status status = readProgramType(suite.dataDir, fileLetter);
  if (!status) stopSwitch("hand-over: the data file cannot be checked (" + status.message + ")");
  requireSameCycleLetter(handedOver.programType, fileLetter);
}

// The hand-over named on the command line, read and checked; false when
// there is none. No file is read.
bool readHandOver(int argc, char** argv, BudgetData& data, SessionState& session) {
  if (argc < 2 || argv[1] != kHandOverOption) return false;
  // "--hand-over <fd>", and the data directory's lock when the switch passed
  // it ("--data-lock <fd>", adopted by main before the program got here).
  const bool lockPassed = argc == 5 && argv[3] == kDataLockOption;
  const int fd = argc == 3 || lockPassed ? descriptorOf(argv[2]) : -1;
  if (fd < 0)
    stopProgram("hand-over: expected \"--hand-over <descriptor>\" (the programs of the suite give it when "
                "they switch; start the program without it)");
  std::string text;
  Status status = readSealedHandOver(fd, text);
  close(fd);
  if (status) status = parseHandOver(text, data, session);
  if (!status) stopSwitch(status.message);
  return true;
}

void install(Suite& suite, BudgetData&& data, SessionState&& session) {
  // Runs after the checks, so a refused hand-over leaves the Suite as it was. The flag becomes 1
  // whatever the sender's text said.
  suite.data = std::move(data);
  suite.session = std::move(session);
  suite.session.handOverFlag = 1;
}

}  // namespace

int sealedHandOverFd(const std::string& text) {
  const int fd = memfd_create("budget-hand-over", MFD_ALLOW_SEALING);  // inherited across exec
  if (fd < 0) stopSwitch(std::string("hand-over: cannot be prepared (") + std::strerror(errno) + ")");
  // A memfd starts with mode 0777; the hand-over is for this user alone.
  if (fchmod(fd, 0600) != 0 || !writeAll(fd, text) || fcntl(fd, F_ADD_SEALS, kHandOverSeals) != 0) {
    const std::string why = std::strerror(errno);
    close(fd);
    stopSwitch("hand-over: cannot be prepared (" + why + ")");
  }
  return fd;
}

Status readSealedHandOver(int fd, std::string& text) {
  const int seals = fcntl(fd, F_GET_SEALS);
  if (seals < 0) return refuse("descriptor " + std::to_string(fd) + " is not a sealed hand-over");
  if ((static_cast<unsigned>(seals) & kHandOverSeals) != kHandOverSeals)
    return refuse("descriptor " + std::to_string(fd) + " is not sealed");
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kLargestHandOver)
    return refuse("descriptor " + std::to_string(fd) + " is not a hand-over of a readable size");
  text.assign(static_cast<size_t>(info.st_size), '\0');
  size_t got = 0;
  while (got < text.size()) {
    // The inherited descriptor shares its file offset with the writer, which left it at the end of
    // the text; a plain read would get nothing, so pread names the position itself.
    const ssize_t n = pread(fd, text.data() + got, text.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return refuse("cannot be read");
    got += static_cast<size_t>(n);
  }
  return Status::Ok();
}

void switchProgram(Suite& suite, std::string_view name) {
  const std::string executable = lowerCase(name);
  const std::string shownName = upperCaseName(name);
  if (!console::siblingIsRunnable(executable)) stopProgram(shownName + ": File not found");
  const int fd = sealedHandOverFd(formatHandOver(suite.data, suite.session, suite.program.handOverName));
  std::vector<std::string> arguments{std::string(kHandOverOption), std::to_string(fd)};
  // The lock on the data set goes with the hand-over: the descriptors stay
  // open across the exec, so no other program can slip in between.
  const auto inheritable = [&](bool yes) {
    bool all = true;
    for (const int lockFd : suite.dataDirLocks)
      all = fcntl(lockFd, F_SETFD, yes ? 0 : FD_CLOEXEC) == 0 && all;
    return all;
  };
  const bool passLock = !suite.dataDirLocks.empty() && inheritable(true);
  if (passLock) {
    arguments.emplace_back(kDataLockOption);
    arguments.push_back(dataLockArgument(suite.dataDirLocks));
  }
  console::restoreActiveTerminal();
  try {
    console::execSibling(executable, arguments);
  } catch (const console::ProgramStartFailed& failure) {
    close(fd);
    if (!suite.dataDirLocks.empty()) inheritable(false);
    stopProgram(shownName + ": " + failure.message);
  }
}

void requireSameCycleLetter(std::string_view handedOver, std::string_view fileLetter) {
  if (fileLetter != handedOver)
    stopSwitch("hand-over: its cycle letter \"" + escapeControlBytes(handedOver) + "\" is not the one of BUDGDATA (\"" +
               escapeControlBytes(fileLetter) + "\")");
}

bool receiveHandOver(Suite& suite, int argc, char** argv) {
  BudgetData data;
  SessionState session;
  if (!readHandOver(argc, argv, data, session)) return false;
  checkCycleLetter(suite, data);
  install(suite, std::move(data), std::move(session));
  return true;
}

bool takeHandOver(Suite& suite, int argc, char** argv) {
  BudgetData data;
  SessionState session;
  if (!readHandOver(argc, argv, data, session)) return false;
  install(suite, std::move(data), std::move(session));
  return true;
}

}  // namespace core
