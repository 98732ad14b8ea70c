#include <cstdlib>
#include <limits>
#include <string>

#include "console/screen.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/screen_text.h"
#include "income_savings/income_editor.h"

// The check every amount prompt of PURSEREP puts a typed amount through.
namespace purserep {

namespace {

bool isCommandLetter(std::string_view text) {
  if (text.size() != 1) return false;
  switch (text[0]) {
    case 'D': case 'd': case 'E': case 'e': case 'Z': case 'z': case 'H': case 'h': return true;
    default: return false;
  }
}

bool holdsOnlyAmountCharacters(std::string_view text) {
  for (char ch : text)
    if (ch != ' ' && ch != '.' && (ch < '0' || ch > '9')) return false;
  return true;
}

// The value of a checked entry: blanks are skipped and the number ends at a
// second full stop. Only digits and one point reach strtod.
double amountValue(std::string_view text) {
  std::string number;
  bool pointSeen = false;
  for (char ch : text) {
    if (ch == ' ') continue;
    if (ch == '.') {
      if (pointSeen) break;
      pointSeen = true;
    }
    number.push_back(ch);
  }
  if (number.empty() || number == ".") return 0;
  return std::strtod(number.c_str(), nullptr);
}

// Halfway between the largest single and the next power of two: from here
// on a value rounds to an infinity.
constexpr double kSingleRoundingLimit = 0x1.ffffffp+127;

float toSingle(double value) {
  constexpr float largest = std::numeric_limits<float>::max();
  return value > largest ? largest : static_cast<float>(value);
}

}  // namespace

void showNumberEntryError(PurseRun& run, std::string_view text, NumberForm form) {
  auto& suite = run.suite;
  const auto blankArea = [&] {
    if (form == NumberForm::FullRow) core::blankRow(suite, 24);
    else core::blankRight(suite, 24);
  };
  core::useRole(suite, core::Role::Prompt);
  blankArea();
  core::locate(suite, 24, form == NumberForm::FullRow ? 1 : 20);
  core::show(suite, "Your entry, ");
  core::show(suite, text);
  core::show(suite, " is in error. Press any key");
  // A long entry carries the end of the message on to row 25; it goes with the key.
  const bool carriedOn = suite.con.screen.row == console::kRows;
  core::waitKey(suite);
  blankArea();
  if (carriedOn) core::blankRow(suite, console::kRows);
}

NumberEntry checkNumberEntry(PurseRun& run, std::string_view text, NumberForm form) {
  if (isCommandLetter(text)) return {EntryKind::CommandLetter, 0};
  if (holdsOnlyAmountCharacters(text)) {
    const double value = amountValue(text);
    // An amount past single precision cannot be held as money: refused like
    // any other entry in error rather than stored as an infinity. Up to the
    // midpoint above the largest single the amount rounds to that largest
    // single (340282350000000000000000000000000000000 is its printed form).
    if (value < kSingleRoundingLimit) return {EntryKind::Number, toSingle(value)};
  }
  showNumberEntryError(run, text, form);
  return {EntryKind::Rejected, 0};
}

}  // namespace purserep
