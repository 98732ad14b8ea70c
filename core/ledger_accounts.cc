#include "core/ledger_accounts.h"

#include <cstdio>

#include "console/cp437.h"
#include "core/amount_format.h"
#include "core/budget_figures.h"

namespace core {

std::string journalDollarsOf(std::int64_t cents) {
  return "$" + centsText(cents);
}

namespace {

bool isUpperHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

std::string hexEscape(char c) {
  char buffer[4];
  std::snprintf(buffer, sizeof buffer, "_%02X", static_cast<unsigned char>(c));
  return buffer;
}

// hledger ends an account name at two blanks and trims it at either end, and
// reads ':' as the start of a subaccount; control bytes and the PC
// character 255 (a no-break space) would not show.
bool mustBeEscaped(std::string_view code, size_t at, const std::string& component) {
  const auto c = static_cast<unsigned char>(code[at]);
  if (c == ':' || c < 0x20 || c == 0x7F || c == 0xFF) return true;
  if (c == ' ')
    return at == 0 || at + 1 == code.size() || component.empty() || component.back() == ' ';
  // A '_' before two hex digits would read as an escape itself.
  return c == '_' && at + 2 < code.size() && isUpperHexDigit(code[at + 1]) &&
         isUpperHexDigit(code[at + 2]);
}

}  // namespace

std::string accountComponentOf(std::string_view code) {
  std::string component;
  for (size_t at = 0; at < code.size(); ++at) {
    const auto c = static_cast<unsigned char>(code[at]);
    if (mustBeEscaped(code, at, component))
      component += hexEscape(code[at]);
    else if (c >= 0x80)
      component += console::utf8OfPcChar(c);  // the character the screen shows
    else
      component += code[at];
  }
  return component;
}

namespace {

// name, or with " row N" added (again) until no name used before is it.
std::string uniqueName(std::string name, int rowNumber, std::set<std::string>& used) {
  const std::string row = " row " + std::to_string(rowNumber);
  while (used.contains(name)) name += row;
  used.insert(name);
  return name;
}

}  // namespace

std::string uniqueAccountName(std::string_view prefix, std::string_view code, int rowNumber,
                              std::set<std::string>& used) {
  const std::string component = accountComponentOf(code);
  if (component.empty())
    return uniqueName(std::string(prefix) + "row " + std::to_string(rowNumber), rowNumber, used);
  return uniqueName(std::string(prefix) + component, rowNumber, used);
}

ItemAccountNames itemAccountNames(const core::BudgetData& data, std::string_view prefix) {
  ItemAccountNames names;
  std::set<std::string> used;
  for (int i = 1; i <= core::kItemSlots; ++i) {
    const core::BudgetItem& item = data.items[static_cast<size_t>(i)];
    names[static_cast<size_t>(i)] =
        isVacantOrBlankItem(item)
            ? uniqueName(std::string(prefix) + "blank row " + std::to_string(i), i, used)
            : uniqueAccountName(prefix, item.itemCode, i, used);
  }
  return names;
}

}  // namespace core
