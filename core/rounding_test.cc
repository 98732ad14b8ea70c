#include "core/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace core {
namespace {

std::uint64_t bitsOf(double x) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &x, sizeof x);
  return bits;
}

// The values where a rounding of its own goes wrong first: signed zeros,
// halves, the last doubles below a half and below 2^52, and past them.
std::vector<double> edgeValues() {
  const double inf = std::numeric_limits<double>::infinity();
  std::vector<double> values = {0.0,
                                0.3,
                                0.5,
                                0.49999999999999994,
                                1.5,
                                2.5,
                                -0.5,
                                -1.5,
                                -2.5,
                                0.1 * 3,
                                4503599627370495.5,
                                4503599627370496.0,
                                9007199254740993.0,
                                1e300,
                                std::numeric_limits<double>::denorm_min(),
                                std::numeric_limits<double>::min(),
                                inf,
                                std::nan("")};
  const size_t count = values.size();
  for (size_t n = 0; n < count; ++n) {
    values.push_back(-values[n]);
    values.push_back(std::nextafter(values[n], inf));
    values.push_back(std::nextafter(values[n], -inf));
  }
  return values;
}

// Random amounts and cents of every size the programs meet, and random bit
// patterns for the rest of the doubles.
std::vector<double> randomValues() {
  std::mt19937_64 random(1992);
  std::vector<double> values;
  std::uniform_real_distribution<double> cents(-1e9, 1e9);
  for (int n = 0; n < 300000; ++n) {
    values.push_back(cents(random));
    values.push_back(std::round(cents(random)) + 0.5);  // a half: away, or to the even one
    const std::uint64_t bits = random();
    double any = 0;
    std::memcpy(&any, &bits, sizeof any);
    values.push_back(any);
  }
  return values;
}

TEST(Rounding, GivesWhatTheMathsLibraryGivesBitForBit) {
  for (const auto& values : {edgeValues(), randomValues()}) {
    for (const double x : values) {
      if (std::isnan(x)) {
        EXPECT_TRUE(std::isnan(roundDown(x)));
        EXPECT_TRUE(std::isnan(roundHalfAwayFromZero(x)));
        EXPECT_TRUE(std::isnan(roundHalfToEven(x)));
        continue;
      }
      ASSERT_EQ(bitsOf(roundDown(x)), bitsOf(std::floor(x))) << x;
      ASSERT_EQ(bitsOf(roundHalfAwayFromZero(x)), bitsOf(std::round(x))) << x;
      ASSERT_EQ(bitsOf(roundHalfToEven(x)), bitsOf(std::nearbyint(x))) << x;
      const double whole = std::floor(x);
      if (std::isfinite(whole)) {
        ASSERT_EQ(isOddWhole(whole), std::fmod(whole, 2.0) != 0) << whole;
      }
    }
  }
}

TEST(Rounding, PowersOfTenAreExact) {
  for (int places = 0; places <= 22; ++places) {
    EXPECT_EQ(powerOfTen(places), std::pow(10.0, places)) << places;
  }
}

}  // namespace
}  // namespace core
