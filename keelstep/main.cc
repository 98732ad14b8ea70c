// keelstep: creates BUDGDATA and CLRVALUE in the current directory.
#include <iostream>
#include <string>
#include <vector>

#include "keelstep/keelstep.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tools::runKeelstep(args, ".", std::cin, std::cout, std::cerr);
}
