/*
 * Tries runInChild on real children that exit by themselves, die of a signal or outlast their time
 * limit.
 */
#include "core/child_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "core/atomic_file.h"

namespace core {
namespace {

TEST(ChildRun, WhatTheChildHandsBackAndPrintsComesBackAndItsEndIsTold) {
  ChildRun run;
  ASSERT_TRUE(runInChild(
                  [](int fd) {
                    // stderr is used because _exit flushes no stdio buffers, so text still held in
                    // stdout could be lost.
                    std::fputs("a library's message\n", stderr);
                    // The 7 shows both that the write succeeded and that the work's value becomes
                    // the exit status.
                    return writeAll(fd, "found 3 lines") == 0 ? 7 : 1;
                  },
                  5, run)
                  .ok);
  EXPECT_EQ(run.exitCode, 7);
  EXPECT_EQ(run.result, "found 3 lines");
  EXPECT_EQ(run.printed, "a library's message\n");
  EXPECT_FALSE(run.timedOut);

  ASSERT_TRUE(runInChild([](int) { return ::raise(SIGKILL); }, 5, run).ok);
  EXPECT_EQ(run.signal, SIGKILL);  // (a crash under the sanitizers exits with 1 instead)
  EXPECT_EQ(run.exitCode, -1);

  ASSERT_TRUE(runInChild(
                  [](int) -> int {
                    // pause returns after a handled signal, hence the loop; the one-second alarm
                    // ends it.
                    for (;;) ::pause();
                  },
                  1, run)
                  .ok);
  EXPECT_TRUE(run.timedOut);
}

}  // namespace
}  // namespace core
