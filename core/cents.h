#pragma once
// Amounts to the cent: the one rounding of the budget session's steps, of
// the amounts they store and of the journal's postings, so that BUDGDATA and
// BUDGLOG.journal always move by the same whole cents.

#include <cstdint>
#include <initializer_list>

#include "core/rounding.h"

namespace core {

// The whole number of cents nearest to amount, half a cent up (-0.005 is 0
// cents, as 0.005 is 1), worked out in double.
inline double wholeCentsOf(double amount) {
  return roundDown(amount * 100 + 0.5);
}

// An amount to the nearest cent, half a cent up, stored as single precision.
inline float roundToCent(double amount) {
  return static_cast<float>(wholeCentsOf(amount) / 100);
}

// A sum or difference of amounts to the cent, each amount taken to its
// cent first: a float holds an amount within half a cent only so far (up to
// 131,071.99), and the errors of two such amounts added could round their
// sum to the next cent, where BUDGDATA and the journal must move by the same.
inline float sumToCent(std::initializer_list<double> amounts) {
  double cents = 0;
  for (const double amount : amounts) cents += wholeCentsOf(amount);
  return static_cast<float>(cents / 100);
}

// The cents as a count. Amounts a data file can hold but no household has
// are held to what a 64-bit count keeps exact (and a NaN is 0), so that a
// posting is always a whole number of cents and every transaction balances.
inline std::int64_t centsOf(double amount) {
  constexpr double kLimit = 9e15;
  const double cents = wholeCentsOf(amount);
  if (!(cents == cents)) return 0;
  return static_cast<std::int64_t>(cents < -kLimit ? -kLimit : cents > kLimit ? kLimit : cents);
}

}  // namespace core
