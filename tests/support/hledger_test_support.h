#pragma once
// hledger's own balances of the journal's accounts, for the tests of
// the budget session that check the journal with the real hledger. Header-only.

#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace budget_fixture {

// hledger's balance of each account under the query, in cents; an account
// whose balance is 0 is not listed.
inline std::map<std::string, std::int64_t> hledgerBalances(const std::vector<std::string>& files,
                                                           const std::string& query,
                                                           std::string& output) {
  std::vector<std::string> argv = {"hledger"};
  for (const std::string& file : files) argv.insert(argv.end(), {"-f", file});
  argv.insert(argv.end(), {"balance", query, "--flat", "--no-total", "--no-elide", "-O", "csv"});
  const testing_support::RunResult run = testing_support::runProgram(argv);
  output = run.output;
  std::map<std::string, std::int64_t> balances;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    // "account","$12.34" (an empty account's balance is "0", without the $)
    const size_t split = line.find("\",\"");
    if (split == std::string::npos || line.starts_with("\"account\"")) continue;
    const std::string account = line.substr(1, split - 1);
    std::string amount = line.substr(split + 3);
    amount.erase(amount.find('"'));
    if (const size_t dollar = amount.find('$'); dollar != std::string::npos)
      amount.erase(0, dollar + 1);
    balances[account] = std::llround(std::stod(amount) * 100);
  }
  return balances;
}

}  // namespace budget_fixture
