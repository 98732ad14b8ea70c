/*
 * Draws a column of options and reads keys until Enter, for the fixed main menu and for a list the
 * caller supplies. After the first full drawing each loop repaints just the two rows whose colour
 * changes, and a step past either end is ignored. The main menu keeps suite.menuCode in line with
 * the highlighted row and takes its opening row from the session's pre-selection; the option menu
 * uses neither.
 */
#include "core/main_menu.h"

#include <array>
#include <string>
#include <string_view>

#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/screen_text.h"

namespace core {

namespace {

// The rows must span exactly the entries of kMenuLines: 16 - 7 + 1 = 10. The option menu also
// starts at kFirstRow, but its length comes from its list.
constexpr int kFirstRow = 7;
constexpr int kLastRow = 16;
constexpr int kOptionColumn = 25;

struct MenuLine {
  std::string_view text;
  MenuCode code;
};

// Rows 7..16. Two pairs of lines share a code: the program does not tell
// "Display" from "Change" apart, the steps behind them are the same.
constexpr std::array<MenuLine, 10> kMenuLines{{
    {"* Create Budget                ", MenuCode::CreateBudget},
    {"* Display Budget               ", MenuCode::DisplayBudget},
    {"* Change part of a Budget item ", MenuCode::DisplayBudget},
    {"* Initiate Income/Savings Data ", MenuCode::InitiateIncome},
    {"* Display Income and Savings   ", MenuCode::DisplayIncome},
    {"* Change Income or Savings item", MenuCode::DisplayIncome},
    {"* Load `BUDGET' Program        ", MenuCode::LoadBudget},
    {"* Zero all values              ", MenuCode::ZeroAllValues},
    {"* Add/Delete entire Budget item", MenuCode::AddDelete},
    {"* End Session                  ", MenuCode::EndSession},
}};

// The row must lie in kFirstRow..kLastRow, as the index is not checked: row 10 gives index 3,
// "Initiate Income/Savings Data".
const MenuLine& lineAt(int row) { return kMenuLines[static_cast<size_t>(row - kFirstRow)]; }

// Every text is padded to 31 characters, so the highlight is equally wide on each row and a
// repaint covers the old one.
void drawLine(Suite& suite, int row, Role role) {
  useRole(suite, role);
  showAt(suite, row, kOptionColumn, lineAt(row).text);
}

void drawMenu(Suite& suite) {
  useRole(suite, Role::Normal);
  clearScreen(suite);
  showAt(suite, 5, 38, "MENU");
  showAt(suite, 6, 38, "~~~~");
  for (int row = kFirstRow; row <= kLastRow; ++row)
    drawLine(suite, row, row == kFirstRow ? Role::Highlight : Role::Normal);
  useRole(suite, Role::Prompt);
  const std::string hint = std::string("Use ") + '\x18' + " and " + '\x19' +
                           " arrows to choose option and press ENTER.";
  showAt(suite, 23, 1, hint);
}

// The row the menu opens on, consuming the pre-selection.
int openingRow(Suite& suite) {
  const MenuPreselect preselect = suite.session.menuPreselect;
  // With any other value the highlight drawn by drawMenu already stands on the right row.
  if (preselect != MenuPreselect::IncomeSavings && preselect != MenuPreselect::LoadBudget)
    return kFirstRow;
  suite.session.menuPreselect = MenuPreselect::None;
  // These rows are tied to the order of kMenuLines: 10 is its index 3 and 13 its index 6. Moving a
  // line means changing them too.
  const int row = preselect == MenuPreselect::IncomeSavings ? 10 : 13;
  drawLine(suite, kFirstRow, Role::Normal);
  drawLine(suite, row, Role::Highlight);
  return row;
}

// Up and Down arrive as the scan codes H and P; typed as plain letters they
// act the same. TALLYSET's keys come upper-cased; PURSEREP takes either case.
int stepOf(const std::string& key) {
  const std::string arrow = arrowOf(key);
  // Only the small letters are compared here; a capital P or H has to match through arrowOf.
  if (arrow == kDownArrow || (key == "p")) return 1;
  if (arrow == kUpArrow || (key == "h")) return -1;
  return 0;
}

}  // namespace

MenuCode showMainMenu(Suite& suite) {
  drawMenu(suite);
  int row = openingRow(suite);
  // Set before the first key, so that Enter pressed at once returns the code of the opening row.
  suite.menuCode = lineAt(row).code;
  for (;;) {
    const std::string key = waitKey(suite);
    if (key == "\r") break;
    const int next = row + stepOf(key);
    // Covers keys that do not move and steps off the ends: from row 16, Down gives 17 and is
    // dropped.
    if (next == row || next < kFirstRow || next > kLastRow) continue;
    drawLine(suite, row, Role::Normal);
    drawLine(suite, next, Role::Highlight);
    row = next;
    suite.menuCode = lineAt(row).code;
  }
  useRole(suite, Role::Normal);
  return suite.menuCode;
}

namespace {

constexpr int kTitleRow = 5;

void drawOption(Suite& suite, std::span<const MenuOption> options, int index, Role role) {
  useRole(suite, role);
  showAt(suite, kFirstRow + index, kOptionColumn, options[static_cast<size_t>(index)].text);
}

void drawOptionMenu(Suite& suite, std::string_view title, std::span<const MenuOption> options,
                    int opening) {
  useRole(suite, Role::Normal);
  clearScreen(suite);
  // Half the length is rounded up: 5 characters start at 38 and end at 42, around column 40, while
  // 4 take 39 to 42. A title over 80 characters would start left of column 1.
  const int titleColumn = 41 - static_cast<int>(title.size() + 1) / 2;
  showAt(suite, kTitleRow, titleColumn, title);
  showAt(suite, kTitleRow + 1, titleColumn, std::string(title.size(), '~'));
  for (int index = 0; index < static_cast<int>(options.size()); ++index)
    drawOption(suite, options, index, index == opening ? Role::Highlight : Role::Normal);
  useRole(suite, Role::Prompt);
  const std::string hint = std::string("Use ") + '\x18' + " and " + '\x19' +
                           " arrows to choose option and press ENTER.";
  showAt(suite, 23, 1, hint);
}

}  // namespace

std::int16_t showOptionMenu(Suite& suite, std::string_view title, std::span<const MenuOption> options,
                            int opening) {
  // Nothing is drawn and no key is read for an empty list, so a caller that may pass one cannot
  // tell this 0 from an option whose code is 0.
  if (options.empty()) return 0;
  const int last = static_cast<int>(options.size()) - 1;
  // An opening index outside the list falls back to the first option: with 3 options, 3 or -1
  // becomes 0.
  int index = opening >= 0 && opening <= last ? opening : 0;
  drawOptionMenu(suite, title, options, index);
  for (;;) {
    const std::string key = waitKey(suite);
    if (key == "\r") break;
    const int next = index + stepOf(key);
    if (next == index || next < 0 || next > last) continue;
    drawOption(suite, options, index, Role::Normal);
    drawOption(suite, options, next, Role::Highlight);
    index = next;
  }
  useRole(suite, Role::Normal);
  return options[static_cast<size_t>(index)].code;
}

}  // namespace core
