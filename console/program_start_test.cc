// Starting a sibling program: only from the running program's own directory.
#include "console/program_start.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>

#include "tests/support/child_process.h"

namespace console {
namespace {

constexpr const char* kSelf = "program_start_test";  // this test, a sibling of itself

TEST(ProgramStart, FindsTheDirectoryOfItsOwnExecutable) {
  const auto directory = ownExecutableDirectory();
  ASSERT_FALSE(directory.empty());
  EXPECT_TRUE(std::filesystem::exists(directory / kSelf));
  EXPECT_TRUE(siblingIsRunnable(kSelf));
}

TEST(ProgramStart, RefusesMissingNonExecutableAndPathNames) {
  const auto plain = ownExecutableDirectory() / "program_start_test_plain_file";
  // The temporary stream is closed at the end of this statement, so the text is on file before the
  // check. A file made this way has no execute permission, which is what gets it refused.
  std::ofstream(plain) << "not a program\n";
  EXPECT_FALSE(siblingIsRunnable("program_start_test_plain_file"));
  std::filesystem::remove(plain);
  // The last two names are refused for their slash, before the file system is asked.
  for (const char* name : {"no_such_program", "", ".", "..", "../tests/program_start_test", "/bin/sh"})
    EXPECT_FALSE(siblingIsRunnable(name)) << name;
  try {
    execSibling("no_such_program", {});
    FAIL() << "returned";
  } catch (const ProgramStartFailed& failure) {
    EXPECT_EQ(failure.message, "File not found");
  }
}

TEST(ProgramStart, ReplacesTheProgramWithTheSiblingAndItsArguments) {
  // A successful execSibling would replace the test runner itself, so it is called in a child.
  const auto [status, output] = testing_support::runInChild([] {
    try {
      // The started copy only lists the tests that match the filter. Finding one name in the
      // output and not the other shows that both arguments arrived.
      execSibling(kSelf, {"--gtest_list_tests", "--gtest_filter=ProgramStart.Finds*"});
    } catch (...) {
    }
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(output.find("FindsTheDirectoryOfItsOwnExecutable"), std::string::npos) << output;
  EXPECT_EQ(output.find("RefusesMissing"), std::string::npos);
}

}  // namespace
}  // namespace console
