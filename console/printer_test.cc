// The printer through a stand-in spooler script, and the PRINTOUT.TXT
// fallback when there is no working spooler.
#include "console/printer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
}  // namespace console
