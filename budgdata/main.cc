// budgdata: check, show and export a data file, and import it from JSON.
#include <iostream>
#include <string>
#include <vector>

#include "budgdata/budgdata.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return tools::runBudgdata(args, std::cin, std::cout, std::cerr);
}
