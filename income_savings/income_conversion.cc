#include <cmath>
#include <limits>

#include "core/rounding.h"
#include "income_savings/income_block.h"

// Turning an income, as it is received, into the figure for one budget
// period of the cycle, rounded to the nearest cent.
namespace purserep {

namespace {

// Weeks in a month and its product with 100 are the single-precision values
// the stored income figures were always computed with; keeping them as float
// constants keeps the cents of existing data sets.
constexpr float kWeeksInMonth = 4.3f;
constexpr float kMonthlyFromWeekly = 430.00003f;

// One cell of the conversion table: the amount times `times`, divided by
// `divisor`, in cents. asEntered: the income already comes once a period.
struct Conversion {
  bool asEntered = true;
  double times = 1;
  double divisor = 1;
};

constexpr Conversion kAsEntered{};
constexpr Conversion by(double times, double divisor = 1) { return {false, times, divisor}; }

enum class Cycle { Weekly, BiweeklyOrHalfMonth, Monthly, Unknown };

Cycle cycleOf(std::string_view programType) {
  if (programType == "W") return Cycle::Weekly;
  if (programType == "B" || programType == "S") return Cycle::BiweeklyOrHalfMonth;
  if (programType == "M" || programType == "m") return Cycle::Monthly;
  return Cycle::Unknown;
}

Conversion weeklyBudget(char frequency) {
  switch (frequency) {
    case 'W': return kAsEntered;
    case 'B': case 'T': return by(100, 2);
    case 'M': return by(100, kWeeksInMonth);
    case 'Q': return by(100, 13);
    case 'S': return by(100, 26);
    case 'A': return by(100, 52);
    default: return kAsEntered;
  }
}

Conversion twoWeekBudget(char frequency) {
  switch (frequency) {
    case 'W': return by(200);
    case 'B': case 'T': return kAsEntered;
    case 'M': return by(200, kWeeksInMonth);
    case 'Q': return by(200, 13);
    case 'S': return by(200, 26);
    case 'A': return by(200, 52);
    default: return kAsEntered;
  }
}

// Biweekly and twice-monthly pay both count as 2.15 weeks of a 4.3-week month.
Conversion monthlyBudget(char frequency) {
  switch (frequency) {
    case 'W': return by(kMonthlyFromWeekly);
    case 'B': case 'T': return by(kMonthlyFromWeekly, 2);
    case 'M': return kAsEntered;
    case 'Q': return by(100, 3);
    case 'S': return by(100, 6);
    case 'A': return by(100, 12);
    default: return kAsEntered;
  }
}

Conversion conversionFor(char frequency, std::string_view programType) {
  switch (cycleOf(programType)) {
    case Cycle::Weekly: return weeklyBudget(frequency);
    case Cycle::BiweeklyOrHalfMonth: return twoWeekBudget(frequency);
    case Cycle::Monthly: return monthlyBudget(frequency);
    case Cycle::Unknown: break;  // a cycle letter with no rule: keep the amount
  }
  return kAsEntered;
}

}  // namespace

float convertIncomeAmount(float amount, char frequency, std::string_view programType) {
  const Conversion conversion = conversionFor(frequency, programType);
  if (conversion.asEntered) return amount;
  const double cents =
      core::roundDown(static_cast<double>(amount) * conversion.times / conversion.divisor + 0.5);
  const double figure = cents / 100;
  // A figure past single precision cannot be stored; the prompt refuses it.
  if (!(std::fabs(figure) <= std::numeric_limits<float>::max()))
    return std::numeric_limits<float>::infinity();
  return static_cast<float>(figure);
}

}  // namespace purserep
