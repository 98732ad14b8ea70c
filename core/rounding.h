#pragma once
// The whole-number roundings of amounts, figures and typed counts (cents
// rounded down, halves away from zero or to the even neighbour, the parity
// of a whole figure, powers of ten for a mask's places), worked out here on
// the double itself. They give exactly what floor, round, nearbyint, fmod
// and pow give for these uses, and keep the programs off the maths library,
// which would cost every start and every switch the loading of one more
// shared library.

#include <cmath>
#include <cstdint>

namespace core {

namespace rounding_detail {

// From 2^52 up every double is a whole number (and so are infinities);
// a NaN is not below it either.
inline bool hasFraction(double x) {
  return std::fabs(x) < 4503599627370496.0;
}

// x without its fraction, toward zero; x must have one (|x| < 2^52).
inline double truncated(double x) {
  return static_cast<double>(static_cast<std::int64_t>(x));
}

}  // namespace rounding_detail

// The largest whole number not above x (floor).
inline double roundDown(double x) {
  if (!rounding_detail::hasFraction(x)) return x;
  double whole = rounding_detail::truncated(x);
  if (whole > x) whole -= 1;
  return std::copysign(whole, x);  // -0.0 stays -0.0 (whole is 0 only when x is in -0..1)
}

// Whether a finite whole number is odd (fmod(whole, 2) != 0).
inline bool isOddWhole(double whole) {
  return roundDown(whole / 2) * 2 != whole;
}

// The nearest whole number, halves away from zero (round).
inline double roundHalfAwayFromZero(double x) {
  if (!rounding_detail::hasFraction(x)) return x;
  double whole = rounding_detail::truncated(x);
  const double fraction = x - whole;  // exact
  if (fraction >= 0.5) whole += 1;
  if (fraction <= -0.5) whole -= 1;
  return std::copysign(whole, x);  // -0.3 gives -0.0, as round does
}

// The nearest whole number, halves to the even one (nearbyint in the
// rounding mode the programs keep: to nearest).
inline double roundHalfToEven(double x) {
  if (!rounding_detail::hasFraction(x)) return x;
  double whole = rounding_detail::truncated(x);
  const double fraction = x - whole;  // exact
  const double size = std::fabs(fraction);
  if (size > 0.5 || (size == 0.5 && isOddWhole(whole))) whole += fraction > 0 ? 1 : -1;
  return std::copysign(whole, x);
}

// 10^places for places >= 0; exact up to 10^22, as pow(10, places) is.
inline double powerOfTen(int places) {
  double power = 1;
  for (int n = 0; n < places; ++n) power *= 10;
  return power;
}

}  // namespace core
