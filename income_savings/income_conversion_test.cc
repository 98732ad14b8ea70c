#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "income_savings/income_block.h"

namespace purserep {
namespace {

struct ConversionCase {
  float amount;
  char frequency;
  const char* programType;
  float expected;
};

std::string describe(const ConversionCase& c) {
  return std::to_string(c.amount) + " " + c.frequency + " in a " + c.programType + " budget";
}

// Expected figures are worked by hand: amount x 100 (x 200, x 430.00003),
// then / divisor, + 0.5, floor, / 100, with 4.3 taken as its single value.
constexpr ConversionCase kEveryCell[] = {
    // Weekly budget.
    {1000, 'W', "W", 1000}, {1000, 'B', "W", 500},    {1000, 'T', "W", 500},
    {1000, 'M', "W", 232.56f}, {1000, 'Q', "W", 76.92f}, {1000, 'S', "W", 38.46f},
    {1000, 'A', "W", 19.23f},
    // Biweekly and twice-monthly budgets share one column.
    {1000, 'W', "B", 2000}, {1000, 'B', "B", 1000},   {1000, 'T', "B", 1000},
    {1000, 'M', "B", 465.12f}, {1000, 'Q', "B", 153.85f}, {1000, 'S', "B", 76.92f},
    {1000, 'A', "B", 38.46f},
    {1000, 'W', "S", 2000}, {1000, 'B', "S", 1000},   {1000, 'T', "S", 1000},
    {1000, 'M', "S", 465.12f}, {1000, 'Q', "S", 153.85f}, {1000, 'S', "S", 76.92f},
    {1000, 'A', "S", 38.46f},
    // Monthly budget, by either case of its letter.
    {1000, 'W', "M", 4300}, {1000, 'B', "M", 2150},   {1000, 'T', "M", 2150},
    {1000, 'M', "M", 1000}, {1000, 'Q', "M", 333.33f}, {1000, 'S', "M", 166.67f},
    {1000, 'A', "M", 83.33f},
    {1000, 'W', "m", 4300}, {1000, 'M', "m", 1000},   {1000, 'A', "m", 83.33f},
};

constexpr ConversionCase kExamples[] = {
    {1000, 'M', "W", 232.56f},
    {300, 'W', "M", 1290.00f},
    {52, 'A', "B", 2.00f},
    {500, 'B', "W", 250.00f},
    {500, 'T', "W", 250.00f},
    {100, 'W', "M", 430.00f},
};

// The single-precision constants decide the cent in these: with 4.3 and 430
// as exact decimals they would give 1393.67 and 1.50.
constexpr ConversionCase kSinglePrecisionConstants[] = {
    {5992.76f, 'M', "W", 1393.66f},
    {2996.38f, 'M', "B", 1393.66f},
    {0.35f, 'W', "M", 1.51f},
    {0.70f, 'B', "M", 1.51f},
};

// Cents that fall exactly on a half round up; a typed 0.01 is held as a
// single just below 0.01, so its half cent rounds down.
constexpr ConversionCase kHalfCents[] = {
    {0.25f, 'B', "W", 0.13f},
    {0.75f, 'T', "W", 0.38f},
    {0.01f, 'B', "W", 0.00f},
    {0.05f, 'B', "W", 0.03f},
};

// Cells that keep the amount are not rounded to cents.
constexpr ConversionCase kAsEnteredUnrounded[] = {
    {123.456f, 'W', "W", 123.456f},
    {123.456f, 'B', "S", 123.456f},
    {123.456f, 'M', "m", 123.456f},
};

// A cycle letter with no conversion rule keeps the amount as entered.
constexpr ConversionCase kNoRule[] = {
    {1000, 'M', "X", 1000},
    {1000, 'W', "w", 1000},
    {1000, 'A', "", 1000},
};

template <size_t N>
void expectAll(const ConversionCase (&cases)[N]) {
  for (const ConversionCase& c : cases)
    EXPECT_EQ(convertIncomeAmount(c.amount, c.frequency, c.programType), c.expected)
        << describe(c);
}

TEST(ConvertIncomeAmount, EveryCellOfTheTable) { expectAll(kEveryCell); }
TEST(ConvertIncomeAmount, WorkedExamples) { expectAll(kExamples); }
TEST(ConvertIncomeAmount, SinglePrecisionConstantsDecideTheCent) {
  expectAll(kSinglePrecisionConstants);
}
TEST(ConvertIncomeAmount, ExactHalfCentsRoundUp) { expectAll(kHalfCents); }
TEST(ConvertIncomeAmount, AsEnteredCellsAreNotRounded) { expectAll(kAsEnteredUnrounded); }
TEST(ConvertIncomeAmount, UnknownCycleLetterKeepsTheAmount) { expectAll(kNoRule); }

TEST(ConvertIncomeAmount, FigurePastSinglePrecisionIsInfiniteNotUndefined) {
  const float largest = std::numeric_limits<float>::max();
  EXPECT_TRUE(std::isinf(convertIncomeAmount(largest, 'W', "M")));
  EXPECT_EQ(convertIncomeAmount(largest, 'W', "W"), largest);
}

}  // namespace
}  // namespace purserep
