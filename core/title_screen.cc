#include "core/title_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "core/colour_roles.h"
#include "core/screen_text.h"

namespace core {

namespace {

struct TitleBand {
  std::string_view name;
  int column;
  int width;  // the name with one blank either side
};

TitleBand bandFor(ProgramKind program) {
  if (program == ProgramKind::Purserep) return {"Report Income & Savings Program", 23, 33};
  if (program == ProgramKind::Budget) return {"BUDGET SESSION", 32, 16};
  return {"BUDGET INITIATION", 30, 19};
}

// Rows 17 to 20: the rights notice, the maker, the maker's postal address.
constexpr std::array<std::string_view, 4> kCreditLines{
    "All rights reserved.",
    "Household Budget Suite project",
    "1 Example Street",
    "Anytown, ST 00000",
};

void fullRow(Suite& suite, int row, Role role, char ch) {
  useRole(suite, role);
  showAt(suite, row, 1, std::string(80, ch));
}

// A rule, a stripe and a rule, on three rows from `first`.
void drawRules(Suite& suite, int first) {
  fullRow(suite, first, Role::TitleRule, '-');
  fullRow(suite, first + 1, Role::TitleStripe, '%');
  fullRow(suite, first + 2, Role::TitleRule, '-');
}

void drawNameBand(Suite& suite, const TitleBand& band) {
  auto& screen = suite.con.screen;
  const int bandBg = colourValue(suite, titleNameBg);
  const std::string blanks(static_cast<size_t>(band.width), ' ');
  console::setBackground(screen, bandBg);  // the foreground stays the rule's
  showAt(suite, 8, band.column, blanks);
  showAt(suite, 9, band.column, " ");
  useRole(suite, Role::TitleName);
  show(suite, band.name);
  console::setBackground(screen, bandBg);
  show(suite, " ");
  showAt(suite, 10, band.column, blanks);
}

void drawCredits(Suite& suite) {
  useRole(suite, Role::TitleCredits);
  int row = 17;
  for (const std::string_view line : kCreditLines) {
    const int column = (80 - static_cast<int>(line.size())) / 2 + 1;
    showAt(suite, row++, column, line);
  }
}

}  // namespace

void showTitleScreen(Suite& suite) {
  useRole(suite, Role::TitleRule);
  clearScreen(suite);
  drawRules(suite, 4);
  drawNameBand(suite, bandFor(suite.program));
  useRole(suite, Role::TitleRule);
  showAt(suite, 12, 34, "(VERSION 5)");
  drawRules(suite, 13);
  drawCredits(suite);
  console::setColour(suite.con.screen, kYellow, colourValue(suite, titleRuleBg));
  showAt(suite, 24, 32, "Please Stand By");
  // The title stays up while the data file is read.
  console::present(suite.con);
}

}  // namespace core
