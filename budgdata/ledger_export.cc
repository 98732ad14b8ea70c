#include "budgdata/ledger_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/amount_format.h"
#include "core/budget_figures.h"
#include "core/data_file.h"
#include "core/ledger_accounts.h"
#include "core/rounding.h"

namespace tools {

namespace {

struct Posting {
  std::string account;
  std::string amount;  // empty: the journal works it out
};

// The data file's digits, with the cents written out as the journal writes
// them ("$120.00", "$0.16"; more decimals kept as the file holds them).
std::string dollars(float value) {
  std::string decimal = plainDecimalOf(core::formatAmount(value));
  const size_t point = decimal.find('.');
  if (point == std::string::npos)
    decimal += ".00";
  else if (decimal.size() - point == 2)
    decimal += '0';
  return "$" + decimal;
}

// The share of a time-payment item's payment that is spent (its interest at
// the balance now, and its escrow); the rest pays the loan down.
double spentShareOf(const core::BudgetItem& item) {
  if (item.payment <= 0 || item.balance <= 0) return 1;
  const int perYear = core::paymentsPerYear(item.frequency);
  const double interest = perYear == 0 ? 0.0
                                       : static_cast<double>(item.balance) *
                                             static_cast<double>(item.interestRate) / perYear;
  const double share =
      (interest + static_cast<double>(item.escrow)) / static_cast<double>(item.payment);
  return std::clamp(share, 0.0, 1.0);
}

bool isTimePaymentSlot(const core::BudgetData& data, int i) {
  return i >= 1 && i <= std::min<int>(data.timePaymentCount, core::listedItemCount(data));
}

void addItemPostings(const core::BudgetData& data, std::vector<Posting>& postings) {
  const core::ItemAccountNames names = core::itemAccountNames(data, core::kExpensePrefix);
  const core::ItemAccountNames loans = core::itemAccountNames(data, core::kLoanPrefix);
  // All 38 slots, as the expense total counts them.
  for (int i = 1; i <= core::kItemSlots; ++i) {
    const core::BudgetItem& item = data.items[static_cast<size_t>(i)];
    if (core::isVacantOrBlankItem(item) || item.budgetFigure == 0) continue;
    const double share = isTimePaymentSlot(data, i) ? spentShareOf(item) : 1;
    if (share >= 1) {
      postings.push_back({names[static_cast<size_t>(i)], dollars(item.budgetFigure)});
      continue;
    }
    // A loan's budget figure: its interest and escrow are spent, the principal
    // pays the loan down, as the session journal books each payment.
    const auto cents = static_cast<long long>(
        core::roundHalfAwayFromZero(static_cast<double>(item.budgetFigure) * 100));
    const auto spent =
        static_cast<long long>(core::roundHalfAwayFromZero(static_cast<double>(cents) * share));
    if (spent != 0)
      postings.push_back({names[static_cast<size_t>(i)], core::journalDollarsOf(spent)});
    postings.push_back({loans[static_cast<size_t>(i)], core::journalDollarsOf(cents - spent)});
  }
}

void addIncomePostings(const core::BudgetData& data, std::set<std::string>& used,
                       std::vector<Posting>& postings) {
  for (int j = 1; j <= core::kIncomeSources; ++j) {
    const core::IncomeSource& source = data.incomes[static_cast<size_t>(j)];
    if (core::isEmptyRowCode(source.incomeCode) || source.incomeFigure == 0) continue;
    postings.push_back({core::uniqueAccountName("income:", source.incomeCode, j, used),
                        dollars(-source.incomeFigure)});
  }
}

bool allFiguresFinite(const core::BudgetData& data) {
  for (int i = 1; i <= core::kItemSlots; ++i)
    if (!std::isfinite(data.items[static_cast<size_t>(i)].budgetFigure)) return false;
  for (int j = 1; j <= core::kIncomeSources; ++j)
    if (!std::isfinite(data.incomes[static_cast<size_t>(j)].incomeFigure)) return false;
  return true;
}

// Each figure is a goal of its own, a posting in parentheses that need not
// balance: the rules hold no account that real money never reaches, and
// what is left over is the difference of income and expenses.
void writeRule(std::string_view period, std::string_view description,
               const std::vector<Posting>& postings, std::ostream& out) {
  size_t width = 0;
  for (const Posting& posting : postings) width = std::max(width, posting.account.size());
  out << "~ " << period << "  " << description << '\n';
  for (const Posting& posting : postings)
    out << "    (" << posting.account << ")" << std::string(width - posting.account.size() + 2, ' ')
        << posting.amount << '\n';
}

std::string ordinalOf(int day) {
  const int lastTwo = day % 100;
  const char* suffix = (lastTwo >= 11 && lastTwo <= 13) ? "th"
                       : day % 10 == 1                  ? "st"
                       : day % 10 == 2                  ? "nd"
                       : day % 10 == 3                  ? "rd"
                                                        : "th";
  return std::to_string(day) + suffix;
}

// The day of the month of "YYYY-MM-DD"; 0 when it is no such date.
int dayOfMonthOf(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return 0;
  const int day = (date[8] - '0') * 10 + (date[9] - '0');
  return date[8] >= '0' && date[8] <= '3' && date[9] >= '0' && date[9] <= '9' && day >= 1 &&
                 day <= 31
             ? day
             : 0;
}

// The commodity and every account of the rules declared, so that the rules
// pass `hledger check --strict` with --forecast, alone or read with the
// session journal (which declares the same ones again).
void writeDeclarations(const std::vector<Posting>& postings, std::ostream& out) {
  out << '\n' << kCommodityDirective << '\n';
  for (const Posting& posting : postings) out << "account " << posting.account << '\n';
  out << '\n';
}

}  // namespace

std::string plainDecimalOf(std::string_view amountText) {
  std::string sign;
  if (amountText.starts_with('-')) {
    sign = "-";
    amountText.remove_prefix(1);
  }
  const size_t exponentAt = amountText.find_first_of("eE");
  long exponent = 0;
  if (exponentAt != std::string_view::npos) {
    exponent = std::strtol(std::string(amountText.substr(exponentAt + 1)).c_str(), nullptr, 10);
    amountText = amountText.substr(0, exponentAt);
  }
  // The digits and where the point falls among them.
  std::string digits;
  long point = -1;
  for (const char c : amountText) {
    if (c == '.')
      point = static_cast<long>(digits.size());
    else
      digits += c;
  }
  if (point < 0) point = static_cast<long>(digits.size());
  point += exponent;
  if (point <= 0) {
    digits.insert(0, static_cast<size_t>(1 - point), '0');
    point = 1;
  }
  if (point > static_cast<long>(digits.size()))
    digits.append(static_cast<size_t>(point) - digits.size(), '0');
  std::string whole = digits.substr(0, static_cast<size_t>(point));
  std::string fraction = digits.substr(static_cast<size_t>(point));
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  while (whole.size() > 1 && whole.front() == '0') whole.erase(0, 1);
  return sign + whole + (fraction.empty() ? "" : "." + fraction);
}

std::vector<std::string> periodExpressionsOf(std::string_view programType,
                                             std::string_view firstSession) {
  const int day = dayOfMonthOf(firstSession);
  if (day != 0) {
    const std::string from = " from " + std::string(firstSession);
    if (programType == "W") return {"every 7 days" + from};
    if (programType == "B") return {"every 14 days" + from};
    if (programType == "M") return {"every " + ordinalOf(day) + " day of month" + from};
    if (programType == "S") {
      const int first = day <= 15 ? day : day - 15;
      return {"every " + ordinalOf(first) + " day of month" + from,
              "every " + ordinalOf(first + 15) + " day of month" + from};
    }
    return {};
  }
  if (programType == "W") return {"weekly"};
  if (programType == "B") return {"biweekly"};
  if (programType == "S") return {"every 1st day of month", "every 16th day of month"};
  if (programType == "M") return {"monthly"};
  return {};
}

core::Status writeLedgerRules(const core::BudgetData& data, std::ostream& out,
                              std::string_view firstSession) {
  const std::vector<std::string> periods = periodExpressionsOf(data.programType, firstSession);
  if (periods.empty())
    return core::Status::Error("the cycle letter has no budget period; no rules written");
  if (!allFiguresFinite(data))
    return core::Status::Error(
        "a budget figure or income figure is not a number; no rules written");
  std::set<std::string> used;
  std::vector<Posting> postings;
  addItemPostings(data, postings);
  addIncomePostings(data, used, postings);
  out << "; Budget rules of a " << core::cycleName(data.programType)
      << " budget: budget figures and income per budget period";
  if (dayOfMonthOf(firstSession) != 0)
    out << ",\n; from the first budget session on (" << firstSession
        << "), each period from a payday";
  out << ".\n; What is left over (income minus expenses) is the free amount.\n";
  if (postings.empty()) {
    out << "; No item or income source has a figure.\n";
    return core::Status::Ok();
  }
  writeDeclarations(postings, out);
  for (size_t p = 0; p < periods.size(); ++p) {
    if (p > 0) out << '\n';
    writeRule(periods[p],
              periods.size() > 1 ? (p == 0 ? "budget, first half of the month"
                                           : "budget, second half of the month")
                                 : "budget",
              postings, out);
  }
  return core::Status::Ok();
}

}  // namespace tools
