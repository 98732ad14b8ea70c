#include "budget_init/budget_compute.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "budget_init/answer_handling.h"
#include "budget_init/table_geometry.h"
#include "core/colour_roles.h"
#include "core/masks.h"
#include "core/rounding.h"
#include "core/screen_text.h"

namespace tallyset {

namespace {

// Whole cents of payment / divisor, rounded down; the quotient is formed in
// double and the figure stored as a single-precision amount.
float centsDown(float payment, int divisor) {
  return static_cast<float>(core::roundDown(static_cast<double>(payment) * 100.0 / divisor) /
                            100.0);
}

float plusOneCent(float amount) { return static_cast<float>(static_cast<double>(amount) + 0.01); }

// Arrears are stored as single-precision amounts, and the data file holds
// finite amounts only: an amount behind that runs past the largest single
// (from a payment near the top of the range) is held at the largest single
// of its sign instead of becoming infinite and making the save impossible.
float storableArrears(double amount) {
  if (std::isnan(amount)) return 0;
  return static_cast<float>(std::clamp(amount, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

struct Conversion {
  int divisor = 0;  // 0: the payment is already a figure of the budget period
  bool addCent = false;
};

// How a payment due at `frequency` becomes a figure of the budget period.
// The weekly budget adds a cent to the monthly and semiannual conversions
// (four weeks a month, 24 a half year, so the rounded-down cents would fall
// short); biweekly and twice-monthly budgets both run two periods a month.
Conversion conversionFor(char cycle, char frequency) {
  switch (cycle) {
    case 'W':
      switch (frequency) {
        case 'M': return {4, true};
        case 'Q': return {12, false};
        case 'S': return {24, true};
        case 'A': return {48, false};
        default: return {};
      }
    case 'B':
    case 'S':
      switch (frequency) {
        case 'M': return {2, false};
        case 'Q': return {6, false};
        case 'S': return {12, false};
        case 'A': return {24, false};
        default: return {};
      }
    case 'M':
      switch (frequency) {
        case 'Q': return {3, false};
        case 'S': return {6, false};
        case 'A': return {12, false};
        default: return {};
      }
    default: return {};
  }
}

bool isKnownCycle(std::string_view programType) {
  return programType == "W" || programType == "B" || programType == "S" || programType == "M";
}

int monthsBetweenDueDates(std::string_view frequency) {
  if (frequency == "Q") return 3;
  if (frequency == "S") return 6;
  if (frequency == "A") return 12;
  return 0;
}

}  // namespace

float budgetFigureFor(std::string_view programType, std::string_view frequency, float payment,
                      float current) {
  if (!isKnownCycle(programType)) return current;
  if (frequency.size() != 1) return payment;
  const Conversion conversion = conversionFor(programType[0], frequency[0]);
  if (conversion.divisor == 0) return payment;
  const float figure = centsDown(payment, conversion.divisor);
  return conversion.addCent ? plusOneCent(figure) : figure;
}

int periodsPassedThisMonth(std::string_view programType, int weekOfMonth, int paydayNumber) {
  if (programType == "W") return weekOfMonth >= 1 && weekOfMonth <= 5 ? weekOfMonth - 1 : 0;
  if (programType == "B") {
    if (weekOfMonth == 3 || weekOfMonth == 4) return 1;
    return weekOfMonth == 5 ? 2 : 0;
  }
  if (programType == "S") return paydayNumber == 2 ? 1 : 0;
  return 0;
}

float periodicArrears(std::string_view frequency, float payment, float budgetFigure,
                      int sessionMonth, int dueMonth, int periodsPassed) {
  const int monthsApart = monthsBetweenDueDates(frequency);
  if (sessionMonth > dueMonth) dueMonth += 12;  // due again next year
  const int periods = monthsApart - (dueMonth - sessionMonth);
  // The monthly share carries one cent more than its rounded-down cents, so
  // that the shares never add up to less than the payment.
  float behind = 0;
  if (monthsApart != 0) {
    const float share = plusOneCent(centsDown(payment, monthsApart));
    behind = storableArrears(periods * static_cast<double>(share));
  }
  const float thisMonth = storableArrears(static_cast<double>(budgetFigure) * periodsPassed);
  behind = storableArrears(static_cast<double>(behind) + static_cast<double>(thisMonth));
  return -behind;
}

void computeBudgetFigure(TallyRun& run, int i, std::string_view letter) {
  if (!core::isItemIndex(i)) return;
  auto& it = item(run, i);
  it.frequency = std::string(letter);
  it.budgetFigure = budgetFigureFor(run.suite.data.programType, letter, it.payment, it.budgetFigure);
}

void computePeriodicItemArrears(TallyRun& run, int i, int dueMonth) {
  if (!core::isItemIndex(i)) return;
  auto& it = item(run, i);
  const auto& session = run.suite.session;
  const auto& programType = run.suite.data.programType;
  const int passed = periodsPassedThisMonth(programType, session.weekOfMonth, session.paydayNumber);
  it.arrears = periodicArrears(it.frequency, it.payment, it.budgetFigure, session.sessionMonth,
                               dueMonth, isKnownCycle(programType) ? passed : 0);
  showArrears(run, i);
}

void computeMonthlyItemArrears(TallyRun& run, int i, int dueWeek) {
  if (!core::isItemIndex(i)) return;
  const auto& data = run.suite.data;
  const auto& session = run.suite.session;
  const int week = data.programType == "S" ? session.paydayNumber : session.weekOfMonth;
  const auto& shape = data.shape;
  const bool inTable = week >= 1 && week <= shape.behindRows && week < 6 && dueWeek >= 1 &&
                       dueWeek <= shape.behindColumns && dueWeek < 5;
  if (!inTable) return;
  const int periodsBehind =
      data.weeksBehindTable[static_cast<size_t>(week)][static_cast<size_t>(dueWeek)];
  auto& it = item(run, i);
  it.arrears = storableArrears(static_cast<double>(it.budgetFigure) * periodsBehind);
  showArrears(run, i);
}

void subtractBehindAmount(TallyRun& run, int i, std::string_view answerText) {
  if (!core::isItemIndex(i)) return;
  auto& it = item(run, i);
  it.arrears = storableArrears(static_cast<double>(it.arrears) - answerValue(answerText));
}

void showArrears(TallyRun& run, int i) {
  if (!core::isItemIndex(i)) return;
  const auto& w = run.w;
  // The left half's arrears cell is nine wide, the right half's seven.
  const char* mask = w.entryColumn > kLeftHalfLastColumn ? "####.##" : "######.##";
  core::useRole(run.suite, core::Role::Normal);
  core::showAt(run.suite, w.entryRow, w.entryColumn + 1, core::formatMask(item(run, i).arrears, mask));
}

}  // namespace tallyset
