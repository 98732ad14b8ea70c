#include <cmath>
#include <string>

#include "console/console.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/rounding.h"
#include "core/screen_text.h"
#include "income_savings/expense_report.h"
#include "income_savings/expense_report_pages.h"
#include "income_savings/text_lines.h"

// What follows the budget listing: advice when the budget exceeds the
// income, or what the free amount means.
namespace purserep {

namespace {

// Rows 13 and 15 follow the text of the row above and go to a row of their
// own because they do not fit on the rest of it (row 0 below).
constexpr TextLine kSuggestions[] = {
    {7, "Suggestions: ", ""},
    {8, "    * Reduce some of the 'indefinite ", "expense' items such as clothes, recrea-"},
    {9, "      tion, miscellaneous. (menu option 2)", ""},
    {10, "    * Eliminate budget items. (menu-option 5)", ""},
    {11, "    * Adjust any estimated income-items. (menu-option 3)", ""},
    {12, "    * If you have a time-payment item with a small balance, but a ", "large "},
    {0, "      payment, consider refinancing the item.", ""},
    {14, "    * Last resort, consider obtaining a 'consolidation' loan  to pay ", ""},
    {0, "      off your debts, if the resulting payment is less than the total ", ""},
    {16, "      payments now being made.", ""},
    {17, "    * Pay off an account using your savings, if any.", ""},
};

void showSuggestions(PurseRun& run) { showTextLines(run.suite, kSuggestions, 1); }

// The choice letters stand out in yellow on the normal background.
void showChoiceLetter(PurseRun& run, std::string_view letter) {
  auto& suite = run.suite;
  console::setColour(suite.con.screen, core::kYellow, core::colourValue(suite, core::normalBg));
  core::show(suite, letter);
  core::useRole(suite, core::Role::Normal);
}

void drawAdvicePage(PurseRun& run, double shortfall) {
  auto& suite = run.suite;
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  core::useRole(suite, core::Role::Banner);
  core::showAt(suite, 3, 30, "Welcome to Quandry Alley");
  core::useRole(suite, core::Role::Normal);
  core::showAt(suite, 4, 30, "~~~~~~~~~~~~~~~~~~~~~~~~");
  core::showAt(suite, 5, 1, "You have budgeted $");
  core::show(suite, core::formatMask(shortfall, "####.##"));
  core::show(suite, " more than your income.");
  showSuggestions(run);
  core::showAt(suite, 19, 1, "Do you wish to revise your ");
  showChoiceLetter(run, "B");
  core::show(suite, "udget or ");
  showChoiceLetter(run, "I");
  core::show(suite, "ncome (B,I,(N)o)");
}

bool isReviseAnswer(const std::string& text) {
  return text.size() == 1 && std::string_view("BbIiNn").find(text[0]) != std::string_view::npos;
}

// Reads after "? " until B, I or N (either case), each time a row further
// down. The screen never scrolls: once on the bottom row the reading stays
// there, the row blanked before each new "? ".
std::string readReviseAnswer(PurseRun& run) {
  auto& suite = run.suite;
  int row = 20;
  for (;;) {
    core::useRole(suite, core::Role::Normal);
    if (row > console::kRows) {
      row = console::kRows;
      core::blankRow(suite, row);
    }
    core::showAt(suite, row, 1, "? ");
    const std::string text = console::readLine(suite.con, console::AfterEnter::NextLine);
    if (isReviseAnswer(text)) return text;
    ++row;
  }
}

}  // namespace

// Rounded here rather than by the floating-point environment, whose mode the
// figure must not depend on.
double overBudgetAmount(float freeAmount) {
  const double shortfall = -static_cast<double>(freeAmount);
  double whole = core::roundDown(shortfall);
  const double fraction = shortfall - whole;
  if (fraction > 0.5 || (fraction == 0.5 && core::isOddWhole(whole))) whole += 1;
  return whole;
}

ReportAnswer showAdvicePage(PurseRun& run, float freeAmount) {
  auto& suite = run.suite;
  const console::Screen report = suite.con.screen;
  drawAdvicePage(run, overBudgetAmount(freeAmount));
  const std::string answer = readReviseAnswer(run);
  run.w.answer = answer;
  if (answer == "B" || answer == "b") {
    run.w.reportAnswer = ReportAnswer::ReviseBudget;
    return ReportAnswer::ReviseBudget;
  }
  if (answer == "I" || answer == "i") {
    run.w.reportAnswer = ReportAnswer::ReviseIncome;
    return ReportAnswer::ReviseIncome;
  }
  suite.con.screen = report;
  return ReportAnswer::Continue;
}

void showFreeAmountExplanation(PurseRun& run) {
  auto& suite = run.suite;
  const TextLine lines[] = {
      {23, "The flashing figure is your Power. According to the budget ", "you have set up, "},
      {24, "this is the only amount of your income ", "that is free to improve your "},
      {25, "financial status. May you use it wisely. Press any key ", "to continue."},
  };
  core::useRole(suite, core::Role::Prompt);
  for (const TextLine& line : lines) {
    core::blankRow(suite, line.row);
    showTextLine(suite, line, 1);
  }
  core::waitKey(suite);
}

void finishReport(PurseRun& run, float freeAmount) {
  auto& suite = run.suite;
  for (int row = 23; row <= 25; ++row) core::blankRow(suite, row);
  core::useRole(suite, core::Role::Normal);
  core::showAt(suite, 20, 61, core::formatMask(freeAmount, "#####.##"));
  core::useRole(suite, core::Role::Prompt);
  core::locate(suite, 24, 1);
  run.w.reportAnswer = ReportAnswer::Continue;
}

}  // namespace purserep
