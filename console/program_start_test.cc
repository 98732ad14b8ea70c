// Starting a sibling program: only from the running program's own directory.
#include "console/program_start.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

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
  std::ofstream(plain) << "not a program\n";
  EXPECT_FALSE(siblingIsRunnable("program_start_test_plain_file"));
  std::filesystem::remove(plain);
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
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const pid_t child = fork();
  if (child == 0) {
    dup2(ends[1], STDOUT_FILENO);
    try {
      execSibling(kSelf, {"--gtest_list_tests", "--gtest_filter=ProgramStart.Finds*"});
    } catch (...) {
    }
    _exit(99);
  }
  close(ends[1]);
  std::string output;
  char buffer[512];
  for (ssize_t n; (n = read(ends[0], buffer, sizeof buffer)) > 0;) output.append(buffer, static_cast<size_t>(n));
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_NE(output.find("FindsTheDirectoryOfItsOwnExecutable"), std::string::npos) << output;
  EXPECT_EQ(output.find("RefusesMissing"), std::string::npos);
}

}  // namespace
}  // namespace console
