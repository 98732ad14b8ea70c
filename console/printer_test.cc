// The printer through a stand-in spooler script, and the PRINTOUT.TXT
// fallback when there is no working spooler.
#include "console/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <filesystem>

#include "tests/support/test_support.h"

namespace console {
namespace {

using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

// A spooler that keeps its arguments and its input as files in dir.
std::string fakeSpooler(const TempDir& dir, int exitStatus) {
  const auto script = dir / "lp";
  writeFile(script, "#!/bin/sh\nprintf '%s ' \"$@\" >> '" + (dir / "arguments").string() +
                        "'\ncat >> '" + (dir / "spooled").string() + "'\nexit " +
                        std::to_string(exitStatus) + "\n");
  chmod(script.c_str(), 0700);
  return script.string();
}

Screen sampleScreen() {
  Screen screen;
  locate(screen, 1, 1);
  print(screen, "MENU   ");
  locate(screen, 3, 5);
  print(screen, "Use \x18 and \x19");
  return screen;
}

const std::string kSampleText = "MENU\n\n    Use \u2191 and \u2193\n" + std::string(22, '\n');

TEST(Printer, ScreenTextTrimsEachRowAndWritesUtf8) {
  EXPECT_EQ(screenAsText(sampleScreen()), kSampleText);
}

TEST(Printer, SendsTheScreenAndTheFormFeedToTheSpooler) {
  TempDir dir;
  const PrinterRoute route{fakeSpooler(dir, 0), dir / "PRINTOUT.TXT"};
  printScreen(sampleScreen(), route);
  sendFormFeed(route);
  EXPECT_EQ(readFile(dir / "spooled"), kSampleText + "\f\r\n");
  EXPECT_EQ(readFile(dir / "arguments"), "-s -s ");  // fixed arguments, nothing else
  EXPECT_FALSE(std::filesystem::exists(dir / "PRINTOUT.TXT"));
}

TEST(Printer, WithoutAWorkingSpoolerTheScreenIsAppendedToThePrintoutFile) {
  TempDir dir;
  const PrinterRoute failing{fakeSpooler(dir, 1), dir / "PRINTOUT.TXT"};
  const PrinterRoute missing{(dir / "no-such-lp").string(), dir / "PRINTOUT.TXT"};
  printScreen(sampleScreen(), failing);
  printScreen(sampleScreen(), missing);
  sendFormFeed(failing);
  sendFormFeed(missing);
  EXPECT_EQ(readFile(dir / "PRINTOUT.TXT"), kSampleText + kSampleText);  // form feeds dropped
}

TEST(Printer, ASpoolerThatStopsReadingEndsNothingButThePrint) {
  TempDir dir;
  const auto script = dir / "lp";
  writeFile(script, "#!/bin/sh\nexec 0<&-\nexit 0\n");
  chmod(script.c_str(), 0700);
  EXPECT_FALSE(sendToSpooler(script.string(), std::string(1 << 20, 'x')));  // no SIGPIPE
}

// Sets PATH and the current directory for one case, and puts them back.
class PathAndDirectory {
 public:
  PathAndDirectory(const char* path, const std::filesystem::path& dir)
      : hadPath_(std::getenv("PATH") != nullptr), path_(hadPath_ ? std::getenv("PATH") : ""),
        dir_(std::filesystem::current_path()) {
    setenv("PATH", path, 1);
    std::filesystem::current_path(dir);
  }
  ~PathAndDirectory() {
    if (hadPath_) setenv("PATH", path_.c_str(), 1);
    else unsetenv("PATH");
    std::filesystem::current_path(dir_);
  }

 private:
  bool hadPath_;
  std::string path_;
  std::filesystem::path dir_;
};

// With "." (or an empty entry, which means the same) in PATH, an "lp"
// planted in the data directory would run at every print: only absolute
// entries are searched.
TEST(Printer, TheSpoolerIsLookedUpInAbsolutePathEntriesAlone) {
  TempDir dir;
  std::filesystem::create_directories(dir / "spool" / "bin");
  std::filesystem::create_directory(dir / "planted");
  const std::string plantedLp =
      "#!/bin/sh\n/bin/cat > /dev/null; echo ran >> '" + (dir / "planted-ran").string() + "'\n";
  for (const char* where : {"lp", "planted/lp"}) {
    writeFile(dir / where, plantedLp);
    chmod((dir / where).c_str(), 0700);
  }
  const std::string realLp = "#!/bin/sh\n/bin/cat >> '" + (dir / "spooled").string() + "'\n";
  writeFile(dir / "spool" / "bin" / "lp", realLp);
  chmod((dir / "spool" / "bin" / "lp").c_str(), 0700);
  const std::string absolute = (dir / "spool" / "bin").string();
  const struct {
    std::string path;
    bool spooled;
  } cases[] = {
      {".:" + absolute, true},
      {":" + absolute, true},
      {absolute + "::", true},
      {".", false},
      {"", false},
      {"planted:spool/bin", false},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(dir / "spooled");
    std::filesystem::remove(dir / "PRINTOUT.TXT");
    {
      const PathAndDirectory scope(c.path.c_str(), dir.path());
      printScreen(sampleScreen(), PrinterRoute{"lp", "PRINTOUT.TXT"});
    }
    EXPECT_EQ(std::filesystem::exists(dir / "spooled"), c.spooled) << "PATH=" << c.path;
    EXPECT_EQ(std::filesystem::exists(dir / "PRINTOUT.TXT"), !c.spooled) << "PATH=" << c.path;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "planted-ran"));
}

// PRINTOUT.TXT planted as a link by another user who can write the data
// directory (to the user's notes) is not followed; the user's own link is,
// and a FIFO put there does not block the print.
TEST(Printer, ThePrintoutFileIsAppendedOnlyThroughTheUsersOwnLinks) {
  TempDir dir;
  const PrinterRoute noSpooler{(dir / "no-such-lp").string(), dir / "PRINTOUT.TXT"};
  writeFile(dir / "notes.txt", "my notes\n");
  std::filesystem::create_symlink("notes.txt", dir / "PRINTOUT.TXT");
  printScreen(sampleScreen(), noSpooler);
  EXPECT_EQ(readFile(dir / "notes.txt"), "my notes\n" + kSampleText);

  if (geteuid() == 0) {
    writeFile(dir / "notes.txt", "my notes\n");
    ASSERT_EQ(lchown((dir / "PRINTOUT.TXT").c_str(), 4242, 4242), 0);
    printScreen(sampleScreen(), noSpooler);
    EXPECT_EQ(readFile(dir / "notes.txt"), "my notes\n");
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "PRINTOUT.TXT"));
  }

  std::filesystem::remove(dir / "PRINTOUT.TXT");
  ASSERT_EQ(mkfifo((dir / "PRINTOUT.TXT").c_str(), 0600), 0);
  alarm(20);  // a print that blocks on the FIFO ends the test here
  printScreen(sampleScreen(), noSpooler);
  alarm(0);
}

}  // namespace
}  // namespace console
