/*
 * Works out what a step changed by comparing the data set before and after it, writes that as
 * journal comment lines, and reads such lines back one at a time. To take a step back, the lines
 * are collected into one StepChanges, holdsStepResult tells whether the data set still has the
 * step's results, and putBackBefore then restores the earlier values. Writer and reader share the
 * lead words and the order of the fields, so a change to one needs the same change in the other.
 */
#include "budget_session/step_changes.h"

#include <cstdlib>
#include <string>

#include "budget_session/money_steps.h"
#include "core/amount_format.h"
#include "core/budget_figures.h"
#include "core/ledger_accounts.h"

namespace budget {

namespace {

// Lines already in a journal carry these exact words; with other words here they would no longer
// be read.
constexpr std::string_view kLead = "; step ";
constexpr std::string_view kChanged = " changed ";

// a != a holds for NaN alone, so a field that was NaN and still is counts as unchanged.
bool same(float a, float b) {
  return a == b || (a != a && b != b);
}

// The same once in BUDGDATA: a value read back from the journal's line is
// the one BUDGDATA's seven digits keep, which a value in memory past
// 99,999.99 may be a few units of the last place away from.
bool sameAsStored(float held, float recorded) {
  // For example, 123456.78 in seven digits is 123456.8, which reads back as a different float, yet
  // both format to the same text.
  return same(held, recorded) || core::formatAmount(held) == core::formatAmount(recorded);
}

// "A to B" in BUDGDATA's amount form.
std::string fromTo(float before, float after) {
  return core::formatAmount(before) + " to " + core::formatAmount(after);
}

// Takes "word A to B" off the front of text (", " between two of them).
bool takeFromTo(std::string_view& text, std::string_view word, float& before, float& after) {
  if (text.starts_with(", ")) text.remove_prefix(2);
  // The blank after the word is part of the match, so "change" does not accept "changed".
  if (!text.starts_with(word) || text.size() <= word.size() || text[word.size()] != ' ')
    return false;
  text.remove_prefix(word.size() + 1);
  const auto amount = [&text](float& value) {
    const size_t end = text.find_first_of(" ,");
    const std::string piece(text.substr(0, end));
    if (piece.empty()) return false;
    char* stop = nullptr;
    value = std::strtof(piece.c_str(), &stop);
    // The whole piece must be a number: "12x" is refused instead of being read as 12.
    if (stop != piece.c_str() + piece.size()) return false;
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
    return true;
  };
  if (!amount(before) || !text.starts_with(" to ")) return false;
  text.remove_prefix(4);
  return amount(after);
}

// The slot alone is not enough: once it holds an item with another code, the recorded amounts
// belong to something else. Null covers both that and a slot that is no step item.
const core::BudgetItem* itemAt(const core::BudgetData& data, const ItemChange& change) {
  if (!isStepItem(data, change.slot)) return nullptr;
  const core::BudgetItem& item = data.items[static_cast<size_t>(change.slot)];
  if (core::accountComponentOf(item.itemCode) != change.code) return nullptr;
  return &item;
}

}  // namespace

StepChanges stepChangesOf(const std::string& stepId, const core::BudgetData& before,
                          const core::BudgetData& after) {
  StepChanges changes;
  changes.stepId = stepId;
  changes.checkingBefore = before.checkingBalance;
  changes.checkingAfter = after.checkingBalance;
  changes.changeBefore = before.checkingChange;
  changes.changeAfter = after.checkingChange;
  // Both checking fields share one flag because they share one line, so a move of either records
  // both.
  changes.checkingChanged = !same(before.checkingBalance, after.checkingBalance) ||
                            !same(before.checkingChange, after.checkingChange);
  for (int i = 1; i <= core::listedItemCount(after); ++i) {
    const core::BudgetItem& was = before.items[static_cast<size_t>(i)];
    const core::BudgetItem& is = after.items[static_cast<size_t>(i)];
    if (same(was.reserveHeld, is.reserveHeld) && same(was.arrears, is.arrears) &&
        same(was.balance, is.balance))
      continue;
    // The values follow the order of the fields in ItemChange. Swapping two floats there would
    // still compile and would exchange their amounts. The loan flag is also set for an item of
    // another kind whose balance moved, since that balance would otherwise not be written.
    ItemChange change{i,
                      core::accountComponentOf(is.itemCode),
                      was.reserveHeld,
                      is.reserveHeld,
                      was.arrears,
                      is.arrears,
                      isTimePaymentItem(after, i) || !same(was.balance, is.balance),
                      was.balance,
                      is.balance};
    changes.items.push_back(change);
  }
  return changes;
}

std::string stepChangesText(const StepChanges& changes) {
  if (changes.empty()) return {};
  const std::string lead = std::string(kLead) + changes.stepId + std::string(kChanged);
  std::string out;
  if (changes.checkingChanged)
    out += lead + "checking " + fromTo(changes.checkingBefore, changes.checkingAfter) +
           ", change " + fromTo(changes.changeBefore, changes.changeAfter) + "\n";
  for (const ItemChange& item : changes.items) {
    out += lead + "item " + std::to_string(item.slot) + " " + item.code + ": envelope " +
           fromTo(item.heldBefore, item.heldAfter) + ", arrears " +
           fromTo(item.arrearsBefore, item.arrearsAfter);
    if (item.loan) out += ", balance " + fromTo(item.balanceBefore, item.balanceAfter);
    out += "\n";
  }
  return out + "\n";
}

// Called once for each line with the same changes: a checking line replaces, an item line appends,
// so a line read twice lists its item twice. The line must come without its newline, which would
// stay in the last amount and make it fail.
bool readStepChangeLine(std::string_view line, StepChanges& changes) {
  if (!line.starts_with(kLead)) return false;
  line.remove_prefix(kLead.size());
  const size_t idEnd = line.find(kChanged);
  if (idEnd == std::string_view::npos || idEnd == 0) return false;
  const std::string stepId(line.substr(0, idEnd));
  line.remove_prefix(idEnd + kChanged.size());
  if (line.starts_with("checking ")) {
    // Read into locals first, so a line refused halfway leaves changes as it was.
    float checkingBefore = 0, checkingAfter = 0, changeBefore = 0, changeAfter = 0;
    if (!takeFromTo(line, "checking", checkingBefore, checkingAfter) ||
        !takeFromTo(line, "change", changeBefore, changeAfter) || !line.empty())
      return false;
    changes.stepId = stepId;
    changes.checkingChanged = true;
    changes.checkingBefore = checkingBefore;
    changes.checkingAfter = checkingAfter;
    changes.changeBefore = changeBefore;
    changes.changeAfter = changeAfter;
    return true;
  }
  if (!line.starts_with("item ")) return false;
  line.remove_prefix(5);
  ItemChange item;
  const size_t slotEnd = line.find(' ');
  const std::string slot(line.substr(0, slotEnd));
  // One or two digits keep std::stoi from throwing; whether the slot exists is left to itemAt.
  if (slot.empty() || slot.size() > 2 || slot.find_first_not_of("0123456789") != std::string::npos)
    return false;
  item.slot = std::stoi(slot);
  line.remove_prefix(slotEnd == std::string_view::npos ? line.size() : slotEnd + 1);
  const size_t codeEnd = line.find(": ");
  if (codeEnd == std::string_view::npos) return false;
  item.code = std::string(line.substr(0, codeEnd));
  line.remove_prefix(codeEnd + 2);
  if (!takeFromTo(line, "envelope", item.heldBefore, item.heldAfter) ||
      !takeFromTo(line, "arrears", item.arrearsBefore, item.arrearsAfter))
    return false;
  // Whatever follows the arrears must be a complete balance, with nothing after it.
  if (!line.empty()) {
    if (!takeFromTo(line, "balance", item.balanceBefore, item.balanceAfter) || !line.empty())
      return false;
    item.loan = true;
  }
  changes.stepId = stepId;
  changes.items.push_back(item);
  return true;
}

// Looks just at the fields the step recorded, so later changes to other items do not matter, and
// empty changes give true.
bool holdsStepResult(const core::BudgetData& data, const StepChanges& changes) {
  if (changes.checkingChanged && (!sameAsStored(data.checkingBalance, changes.checkingAfter) ||
                                  !sameAsStored(data.checkingChange, changes.changeAfter)))
    return false;
  for (const ItemChange& change : changes.items) {
    const core::BudgetItem* item = itemAt(data, change);
    if (item == nullptr || !sameAsStored(item->reserveHeld, change.heldAfter) ||
        !sameAsStored(item->arrears, change.arrearsAfter) ||
        (change.loan && !sameAsStored(item->balance, change.balanceAfter)))
      return false;
  }
  return true;
}

// Sets the earlier values outright, without looking at the present ones: checking recorded as 1000
// to 1500 becomes 1000 even if it now holds 1400. Hence holdsStepResult has to be asked first. An
// item no longer under its code is skipped.
void putBackBefore(core::BudgetData& data, const StepChanges& changes) {
  if (changes.checkingChanged) {
    data.checkingBalance = changes.checkingBefore;
    data.checkingChange = changes.changeBefore;
  }
  for (const ItemChange& change : changes.items) {
    if (itemAt(data, change) == nullptr) continue;
    core::BudgetItem& item = data.items[static_cast<size_t>(change.slot)];
    item.reserveHeld = change.heldBefore;
    item.arrears = change.arrearsBefore;
    if (change.loan) item.balance = change.balanceBefore;
  }
}

}  // namespace budget
