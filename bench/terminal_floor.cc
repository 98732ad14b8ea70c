// The floor of the start-up benchmark: a process that only brings the
// terminal up through the suite's program top and takes it down again.
#include "core/run_program.h"

int main(int argc, char** argv) {
  return core::runProgram(argc, argv, [](console::Console&, int, char**) {});
}
