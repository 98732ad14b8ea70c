#include "budgdata/ledger_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "core/budget_figures.h"
#include "core/data_file.h"

namespace tools {

namespace {

struct Posting {
  std::string account;
  std::string amount;  // empty: the journal works it out
};

std::string dollars(float value) {
  return "$" + plainDecimalOf(core::formatAmount(value));
}

void addItemPostings(const core::BudgetData& data, std::vector<Posting>& postings) {
  const core::ItemAccountNames names = core::itemAccountNames(data, core::kExpensePrefix);
  // All 38 slots, as the expense total counts them.
  for (int i = 1; i <= core::kItemSlots; ++i) {
    const core::BudgetItem& item = data.items[static_cast<size_t>(i)];
    if (core::isVacantOrBlankItem(item) || item.budgetFigure == 0) continue;
    postings.push_back({names[static_cast<size_t>(i)], dollars(item.budgetFigure)});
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

void writeRule(std::string_view period, std::string_view description,
               const std::vector<Posting>& postings, std::ostream& out) {
  size_t width = 0;
  for (const Posting& posting : postings) width = std::max(width, posting.account.size());
  out << "~ " << period << "  " << description << '\n';
  for (const Posting& posting : postings) {
    out << "    " << posting.account;
    if (!posting.amount.empty())
      out << std::string(width - posting.account.size() + 2, ' ') << posting.amount;
    out << '\n';
  }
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

std::vector<std::string> periodExpressionsOf(std::string_view programType) {
  if (programType == "W") return {"weekly"};
  if (programType == "B") return {"biweekly"};
  if (programType == "S") return {"every 1st day of month", "every 16th day of month"};
  if (programType == "M") return {"monthly"};
  return {};
}

core::Status writeLedgerRules(const core::BudgetData& data, std::ostream& out) {
  const std::vector<std::string> periods = periodExpressionsOf(data.programType);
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
      << " budget: budget figures and income per budget period,\n"
      << "; the free amount (income minus expenses) on " << kUnbudgetedAccount << ".\n";
  if (postings.empty()) {
    out << "; No item or income source has a figure.\n";
    return core::Status::Ok();
  }
  postings.push_back({std::string(kUnbudgetedAccount), {}});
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
