#pragma once
// The statements the tests read: one month of a household's checking
// account (two paydays, the electric bill, groceries, water, the car loan,
// fuel, the bank's fee) in the shapes banks export it, under fixtures/.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace statement::testing {

inline std::filesystem::path fixturePath(std::string_view name) {
  return std::filesystem::path(__FILE__).parent_path() / "fixtures" / name;
}

struct ExpectedLine {
  std::string date;
  std::string description;
  std::int64_t cents;
};

// In date order; the closing balance is 3476.30.
inline const std::vector<ExpectedLine> kMarchLines = {
    {"2026-03-02", "ACME CORP PAYROLL", 150000},      {"2026-03-04", "CITY ELECTRIC", -8420},
    {"2026-03-06", "FRESHMART GROCERY #1123", -6215}, {"2026-03-10", "METRO WATER DEPT", -4500},
    {"2026-03-15", "FIRST AUTO LOAN", -28900},        {"2026-03-16", "ACME CORP PAYROLL", 150000},
    {"2026-03-20", "SHELL OIL, 4471", -3840},         {"2026-03-28", "MONTHLY SERVICE FEE", -495},
};
inline constexpr std::int64_t kMarchClosingCents = 347630;

}  // namespace statement::testing
