/*
 * Prints a data file as a readable summary: cycle, items, income, savings, then income against
 * expenses. runShowCommand checks the words, loads the file into a BudgetData and passes it to
 * writeBudgetSummary, which calls one writer per section in printing order. The writers only read
 * the data and share the small helpers for amounts, padded codes and row numbers.
 */
#include "tools/budgdata_show.h"

#include <string_view>

#include "core/masks.h"
#include "tools/budget_totals.h"
#include "tools/data_file_loading.h"
#include "tools/pc_text.h"

namespace tools {

namespace {

constexpr std::string_view kAmountMask = "########.##";

std::string amount(float value) { return core::formatMask(value, kAmountMask); }

// A PC text as shown characters, blank-padded to width characters; a longer
// text is shown whole rather than cut, so nothing the file holds is hidden.
std::string padded(std::string_view pcText, size_t width) {
  // Padding goes by shown width, not by bytes, since one character can take several bytes in
  // UTF-8. The comparison also keeps the unsigned subtraction from wrapping round for a longer
  // text.
  std::string shown = utf8OfPcText(pcText);
  if (shownWidth(pcText) < width) shown.append(width - shownWidth(pcText), ' ');
  return shown;
}

// Right-aligned to three places: 7 becomes two blanks and 7, 38 one blank and 38. Longer numbers
// are left as they are.
std::string rowNumber(int number) {
  std::string text = std::to_string(number);
  return std::string(text.size() < 3 ? 3 - text.size() : 0, ' ') + text;
}

void writeCycle(const core::BudgetData& data, std::ostream& out) {
  const std::string_view name = cycleName(data.programType);
  out << "Cycle: " << utf8OfPcText(data.programType) << " ("
      << (name.empty() ? std::string_view("no budget period for this letter") : name) << ")\n";
}

void writeItems(const core::BudgetData& data, std::ostream& out) {
  // The heading and the loop both use this count rather than data.itemCount, so the number
  // announced is the number of rows printed.
  const int count = listedItemCount(data);
  out << "\nItems (" << count << " in use, " << data.timePaymentCount << " time-payment)\n";
  out << "  #  CODE   FREQ      PAYMENT   BUDGET FIG      ARREARS\n";
  for (int i = 1; i <= count; ++i) {
    const core::BudgetItem& item = data.items[static_cast<size_t>(i)];
    out << rowNumber(i) << "  " << padded(item.itemCode, 5) << "  " << padded(item.frequency, 4)
        << amount(item.payment) << "  " << amount(item.budgetFigure) << "  "
        << amount(item.arrears) << '\n';
  }
}

void writeIncome(const core::BudgetData& data, std::ostream& out) {
  out << "\nIncome sources\n";
  out << "  #  CODE        FIGURE\n";
  for (int j = 1; j <= core::kIncomeSources; ++j) {
    const core::IncomeSource& source = data.incomes[static_cast<size_t>(j)];
    // Skipped rows keep their place in the numbering: with only sources 1 and 3 filled, the list
    // shows 1 and 3.
    if (isEmptyRowCode(source.incomeCode)) continue;
    out << rowNumber(j) << "  " << padded(source.incomeCode, 5) << amount(source.incomeFigure)
        << '\n';
  }
  out << "     TOTAL" << amount(totalIncomeOf(data)) << '\n';
}

// Totals of the savings block are shown as stored, as the programs show them.
void writeSavings(const core::BudgetData& data, std::ostream& out) {
  out << "\nSavings\n";
  out << "     SAVINGS" << amount(data.totalSavings) << '\n';
  for (int k = 1; k <= core::kReserveAccounts; ++k) {
    const core::ReserveAccount& account = data.reserves[static_cast<size_t>(k)];
    if (isEmptyRowCode(account.reserveCode)) continue;
    out << rowNumber(k) << "  " << padded(account.reserveCode, 5) << "  "
        << amount(account.reserveAmount) << '\n';
  }
  out << "     RESERVES" << amount(data.totalReserves) << '\n';
  out << "     FREE    " << amount(data.freeSavings) << '\n';
  out << "\nChecking balance " << amount(data.checkingBalance) << '\n';
}

void writeIncomeMinusExpenses(const core::BudgetData& data, std::ostream& out) {
  out << "\nTotal income     " << amount(totalIncomeOf(data)) << '\n';
  out << "Total expenses   " << amount(totalExpensesOf(data)) << '\n';
  out << "Income minus expenses" << amount(freeAmountOf(data)) << '\n';
}

}  // namespace

void writeBudgetSummary(const core::BudgetData& data, std::ostream& out) {
  writeCycle(data, out);
  writeItems(data, out);
  writeIncome(data, out);
  writeSavings(data, out);
  writeIncomeMinusExpenses(data, out);
}

int runShowCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // A word starting with a dash is refused as an option, so a file with such a name has to be
  // given with a path, as in ./-name.
  if (args.size() > 1 || (args.size() == 1 && args[0].starts_with('-'))) {
    err << "usage: budgdata show [FILE]\n";
    return 2;
  }
  const std::string file = args.empty() ? kDefaultDataFile : args[0];
  core::BudgetData data;
  // Loading comes before any printing, so a file that fails to load gives a message on err, status
  // 1 and nothing on out.
  if (const core::Status status = loadDataFile(file, data); !status) {
    err << "budgdata: " << status.message << '\n';
    return 1;
  }
  writeBudgetSummary(data, out);
  return 0;
}

}  // namespace tools
