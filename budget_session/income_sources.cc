/*
 * Works out what a deposit should offer from each income source. offeredFromSource ties the rest
 * together: incomeAccountOf names the journal account, the history gives its last deposit, and the
 * stored number, read as a letter, decides how many arrivals to multiply by. Without a last
 * deposit no dates are compared.
 */
#include "budget_session/income_sources.h"

#include <algorithm>
#include <string_view>

#include "budget_session/money_steps.h"
#include "budget_session/session_calendar.h"
#include "core/budget_figures.h"
#include "core/ledger_accounts.h"

namespace budget {

namespace {

// A letter's place plus one is the number kept in the data, so moving a letter would change the
// meaning of saved rows.
constexpr std::string_view kArrivalLetters = "WBTMQSA";

}  // namespace

std::vector<int> sourcesInUse(const core::BudgetData& data) {
  std::vector<int> sources;
  for (int j = 1; j <= core::kIncomeSources; ++j)
    if (!core::isEmptyRowCode(data.incomes[static_cast<size_t>(j)].incomeCode))
      sources.push_back(j);
  return sources;
}

bool isArrivalLetter(char letter) {
  return letter != 0 && kArrivalLetters.find(letter) != std::string_view::npos;
}

char arrivalOf(const core::IncomeSource& source) {
  const float code = source.incomeExtra2;
  // Small whole numbers are exact in a float, so == is enough; 2 gives 'B', while 2.5 or 9 matches
  // nothing and gives 0.
  for (size_t n = 0; n < kArrivalLetters.size(); ++n)
    if (code == static_cast<float>(n + 1)) return kArrivalLetters[n];
  return 0;
}

void setArrival(core::IncomeSource& source, char frequency) {
  const size_t at = kArrivalLetters.find(frequency);
  source.incomeExtra2 = at == std::string_view::npos ? 0.0f : static_cast<float>(at + 1);
}

std::string incomeAccountOf(const core::IncomeSource& source) {
  const std::string component = core::accountComponentOf(source.incomeCode);
  return "income:" + (component.empty() ? std::string("PAY") : component);
}

int arrivalsSince(char frequency, const std::string& lastDate, const std::string& sessionDate) {
  const auto last = journalDateParts(lastDate);
  const auto now = journalDateParts(sessionDate);
  if (!last || !now || !isArrivalLetter(frequency)) return 1;
  const long days = dayNumberOf(*now) - dayNumberOf(*last);
  const int months = monthsBetween(*last, *now);
  int arrivals = 0;
  switch (frequency) {
    case 'W':
      // Whole division drops the rest: 4 days give 0, 5 to 11 give 1, 12 give 2.
      arrivals = static_cast<int>((days + 2) / 7);
      break;
    case 'B':
      arrivals = static_cast<int>((days + 4) / 14);
      break;
    case 'T':
      arrivals = static_cast<int>((days + 3) / 15);
      break;
    case 'M':
      arrivals = months;
      break;
    case 'Q':
      arrivals = months / 3;
      break;
    case 'S':
      arrivals = months / 6;
      break;
    case 'A':
      arrivals = months / 12;
      break;
    default:
      arrivals = 1;
      break;
  }
  // A session date before the last deposit would count below zero; it offers nothing instead.
  return std::max(0, arrivals);
}

float offeredFromSource(const core::BudgetData& data, int j, const StepHistory& history,
                        const std::string& sessionDate) {
  if (j < 1 || j > core::kIncomeSources) return 0;
  const core::IncomeSource& source = data.incomes[static_cast<size_t>(j)];
  const auto last = history.deposits.find(incomeAccountOf(source));
  if (last == history.deposits.end()) return roundToCent(source.incomeFigure);
  const int arrivals = arrivalsSince(arrivalOf(source), last->second.date, sessionDate);
  // 65000 cents and two arrivals offer 1300.00; no arrival since offers 0.
  return roundToCent(static_cast<double>(last->second.cents) / 100 * arrivals);
}

}  // namespace budget
