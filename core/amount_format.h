#pragma once
// The form in which BUDGDATA stores an amount.

#include <cstdint>
#include <string>

namespace core {

// The shortest decimal form of the single-precision value with at most 7
// significant digits: no leading zero before the point, no trailing zeros, no
// point for whole values. From 10,000,000 in magnitude on, and below .01, the
// exponent form with a two-digit exponent: 1.5E+07, 2.5E-03. The form chosen
// reads back to a value that is written the same way again, so a file read
// and saved without changes stays byte-identical. Not-finite values have no
// form in the file; they are refused before writing (see data_file.h).
std::string formatAmount(float value);

// The value BUDGDATA gives back for an amount once saved: written in that
// form and read again. Up to 99,999.99 every cent survives; past it the
// seven digits keep dimes, then dollars.
float storedAmount(float value);

// A count of cents (the journal's) and an amount (BUDGDATA's) that are the
// same once stored: all the difference is BUDGDATA's rounding.
bool sameOnceStored(std::int64_t cents, float amount);

// A count of cents as a plain decimal with two places: "-12.34", "0.05"
// (the statements, budgdata's tables; the journal puts "$" before it).
std::string centsText(std::int64_t cents);

}  // namespace core
