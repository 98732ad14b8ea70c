#include "core/ledger_accounts.h"

#include <cstdio>

#include "core/budget_figures.h"

namespace core {

namespace {

bool isKeptAsIs(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.';
}

// A blank ends an account name when another blank follows it, and is lost
// at either end of the name.
bool isSafeBlank(std::string_view code, size_t at) {
  return at > 0 && at + 1 < code.size() && code[at - 1] != ' ' && code[at + 1] != ' ';
}

std::string hexEscape(char c) {
  char buffer[4];
  std::snprintf(buffer, sizeof buffer, "_%02X", static_cast<unsigned char>(c));
  return buffer;
}

}  // namespace

std::string accountComponentOf(std::string_view code) {
  std::string component;
  for (size_t at = 0; at < code.size(); ++at) {
    const char c = code[at];
    if (isKeptAsIs(c) || (c == ' ' && isSafeBlank(code, at)))
      component += c;
    else
      component += hexEscape(c);
  }
  return component;
}

std::string uniqueAccountName(std::string_view prefix, std::string_view code, int rowNumber,
                              std::set<std::string>& used) {
  const std::string component = accountComponentOf(code);
  std::string name = std::string(prefix) + component;
  if (component.empty() || used.contains(name)) name += "_n" + std::to_string(rowNumber);
  used.insert(name);
  return name;
}

ItemAccountNames itemAccountNames(const core::BudgetData& data, std::string_view prefix) {
  ItemAccountNames names;
  std::set<std::string> used;
  for (int i = 1; i <= core::kItemSlots; ++i) {
    const core::BudgetItem& item = data.items[static_cast<size_t>(i)];
    names[static_cast<size_t>(i)] =
        isVacantOrBlankItem(item)
            ? std::string(prefix) + accountComponentOf(item.itemCode) + "_n" + std::to_string(i)
            : uniqueAccountName(prefix, item.itemCode, i, used);
  }
  return names;
}

}  // namespace core
