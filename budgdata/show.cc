/*
 * Prints a data file as a plain-text summary. runShowCommand checks the arguments, reads the file
 * into a BudgetData and passes it to writeBudgetSummary, which writes the cycle, items, income,
 * savings and the result per budget period in that order. Nothing goes to out before the file has
 * been read successfully. The sections share small helpers for row numbers, codes and amounts,
 * which keep the columns aligned.
 */
#include "budgdata/show.h"

#include <string_view>

#include "budgdata/data_file_loading.h"
#include "budgdata/export_tables.h"
#include "budgdata/pc_text.h"
#include "core/budget_figures.h"
#include "core/command_line.h"
#include "core/data_file.h"
#include "core/masks.h"

namespace tools {

namespace {

constexpr std::string_view kAmountMask = "########.##";

std::string amount(float value) {
  return core::formatMask(value, kAmountMask);
}

// A PC text as shown characters, blank-padded to width characters; a longer
// text is shown whole rather than cut, so nothing the file holds is hidden.
std::string padded(std::string_view pcText, size_t width) {
  // The padding is worked out from the shown characters and not from shown.size(): byte 0x82 takes
  // two bytes in UTF-8 but one column.
  std::string shown = utf8OfPcText(pcText);
  if (shownWidth(pcText) < width) shown.append(width - shownWidth(pcText), ' ');
  return shown;
}

std::string rowNumber(int number) {
  std::string text = std::to_string(number);
  // Right-aligned in three columns. The size test comes first because 3 - size would wrap to a
  // huge unsigned count for longer numbers.
  return std::string(text.size() < 3 ? 3 - text.size() : 0, ' ') + text;
}

// A label in the first 22 columns, then the amount; a longer label keeps one
// blank before the amount.
constexpr size_t kLabelWidth = 22;

// The width is passed separately because label is already UTF-8, whose size counts bytes and not
// columns.
void writeAmountLine(std::ostream& out, const std::string& label, size_t labelWidth, float value) {
  out << label << std::string(labelWidth < kLabelWidth ? kLabelWidth - labelWidth : 1, ' ')
      << amount(value) << '\n';
}

void writeAmountLine(std::ostream& out, std::string_view label, float value) {
  writeAmountLine(out, std::string(label), label.size(), value);
}

// A row of the income or reserve table: its number and code, then the amount.
void writeCodeLine(std::ostream& out, int number, std::string_view code, float value) {
  // The 5 is three columns of row number and two blanks. Code "GAS" makes a width of 8, so 14
  // blanks follow and the amount field starts in column 23.
  writeAmountLine(out, rowNumber(number) + "  " + utf8OfPcText(code), 5 + shownWidth(code), value);
}

// An unknown letter is no error here, unlike in the budget rules; the rest of the summary is still
// printed.
void writeCycle(const core::BudgetData& data, std::ostream& out) {
  const std::string_view name = core::cycleName(data.programType);
  out << "Cycle: " << utf8OfPcText(data.programType) << " ("
      << (name.empty() ? std::string_view("no budget period for this letter") : name) << ")\n";
}

void writeItems(const core::BudgetData& data, std::ostream& out) {
  const std::vector<int> slots = slotsInUse(data);
  if (slots.empty()) {
    out << "\nItems: no budget items yet\n";
    return;
  }
  out << "\nItems (" << slots.size() << " in use, " << data.timePaymentCount << " time-payment)\n";
  // The headings match the widths below: 3 + 2 + 5 + 2 + 4 columns, then amounts of 11 with one
  // blank between them.
  out << "  #  CODE   FREQ    PAYMENT  BUDGET FIG     ARREARS\n";
  for (const int i : slots) {
    const core::BudgetItem& item = data.items[static_cast<size_t>(i)];
    out << rowNumber(i) << "  " << padded(item.itemCode, 5) << "  " << padded(item.frequency, 4)
        << amount(item.payment) << ' ' << amount(item.budgetFigure) << ' ' << amount(item.arrears)
        << (isBlankItem(item) ? "  (blank item)" : "") << '\n';
  }
}

void writeIncome(const core::BudgetData& data, std::ostream& out) {
  out << "\nIncome sources\n";
  // Rows count from 1, and empty ones are skipped without renumbering, so the number shown is the
  // row's own.
  for (int j = 1; j <= core::kIncomeSources; ++j) {
    const core::IncomeSource& source = data.incomes[static_cast<size_t>(j)];
    if (!core::isEmptyRowCode(source.incomeCode))
      writeCodeLine(out, j, source.incomeCode, source.incomeFigure);
  }
  writeAmountLine(out, "Total income", core::totalIncomeOf(data));
}

// The savings totals are shown as stored, as the programs show them.
void writeSavings(const core::BudgetData& data, std::ostream& out) {
  out << "\nSavings\n";
  writeAmountLine(out, "Total savings", data.totalSavings);
  for (int k = 1; k <= core::kReserveAccounts; ++k) {
    const core::ReserveAccount& account = data.reserves[static_cast<size_t>(k)];
    if (!core::isEmptyRowCode(account.reserveCode))
      writeCodeLine(out, k, account.reserveCode, account.reserveAmount);
  }
  writeAmountLine(out, "Total reserves", data.totalReserves);
  writeAmountLine(out, "Free savings", data.freeSavings);
  writeAmountLine(out, "Checking balance", data.checkingBalance);
}

void writeIncomeMinusExpenses(const core::BudgetData& data, std::ostream& out) {
  out << "\nPer budget period\n";
  writeAmountLine(out, "Total income", core::totalIncomeOf(data));
  writeAmountLine(out, "Total expenses", core::totalExpensesOf(data));
  writeAmountLine(out, "Income minus expenses", core::freeAmountOf(data));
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
  // A file whose name begins with "-" comes after "--".
  core::SplitWords words = core::splitAtEndOfOptions(args);
  // Looks only at words before "--", and has to run before the operands are appended, or a file
  // name such as "-x" would be taken for an option. The first word is enough, as more than one
  // word is refused anyway.
  const bool option = !words.options.empty() && words.options[0].starts_with('-');
  words.options.insert(words.options.end(), words.operands.begin(), words.operands.end());
  if (words.options.size() > 1 || option) {
    err << "usage: budgdata show [--] [FILE]\n";
    // Exit status 2 means wrong usage, 1 a file that could not be read.
    return 2;
  }
  const std::string file = words.options.empty() ? kDefaultDataFile : words.options[0];
  core::BudgetData data;
  if (const core::Status status = core::readBudgetDataFile(file, data); !status) {
    err << "budgdata: " << status.message << '\n';
    return 1;
  }
  writeBudgetSummary(data, out);
  return 0;
}

}  // namespace tools
