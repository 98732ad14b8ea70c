#include "budget_init/item_moves.h"

#include <algorithm>
#include <utility>

namespace tallyset {

namespace {

core::BudgetItem& slotOf(core::BudgetData& data, int i) { return data.items[static_cast<size_t>(i)]; }

bool isFreeSlot(const core::BudgetData& data, int i) {
  return data.items[static_cast<size_t>(i)].itemCode == core::kVacantCode;
}

// The first free slot of first..last, both kept inside the item slots; 0 when none.
int firstFreeSlot(const core::BudgetData& data, int first, int last) {
  first = std::max(first, 1);
  last = std::min(last, core::kItemSlots);
  for (int i = first; i <= last; ++i)
    if (isFreeSlot(data, i)) return i;
  return 0;
}

int itemCountOf(const core::BudgetData& data) {
  return std::clamp<int>(data.itemCount, 0, core::kItemSlots);
}

// The time-payment block as far as it lies inside the list: a count typed
// larger than the list (or below 0) must not make room outside the list.
int timePaymentBlockEnd(const core::BudgetData& data) {
  return std::clamp<int>(data.timePaymentCount, 0, itemCountOf(data));
}

// The fields that belong to the item and go with it when it changes slots:
// op(first's field, second's field) for each of them. The carried fields
// stay with their slot. Moving and exchanging both go through this list, so
// an item field is added here once.
template <typename Op>
void forEachMovedField(const core::BudgetData& data, core::BudgetItem& first, core::BudgetItem& second, Op op) {
  op(first.itemCode, second.itemCode);
  op(first.frequency, second.frequency);
  op(first.interestRate, second.interestRate);
  op(first.escrow, second.escrow);
  op(first.payment, second.payment);
  op(first.budgetFigure, second.budgetFigure);
  op(first.reserveHeld, second.reserveHeld);
  op(first.itemSpare, second.itemSpare);
  op(first.balance, second.balance);
  op(first.arrears, second.arrears);
  for (int w = 1; w <= data.shape.dueWeeks && w < static_cast<int>(first.dueWeekFlag.size()); ++w)
    op(first.dueWeekFlag[static_cast<size_t>(w)], second.dueWeekFlag[static_cast<size_t>(w)]);
  for (size_t m = 1; m <= 12; ++m) op(first.dueMonthFlag[m], second.dueMonthFlag[m]);
}

void clearAmountsAndFlags(core::BudgetData& data, core::BudgetItem& it) {
  it.interestRate = 0;
  it.escrow = 0;
  it.payment = 0;
  it.budgetFigure = 0;
  it.reserveHeld = 0;
  it.itemSpare = 0;
  it.balance = 0;
  it.arrears = 0;
  for (int w = 1; w <= data.shape.dueWeeks && w < static_cast<int>(it.dueWeekFlag.size()); ++w)
    it.dueWeekFlag[static_cast<size_t>(w)] = 0;
  for (size_t m = 1; m <= 12; ++m) it.dueMonthFlag[m] = 0;
}

// Items from..to (from <= to) move down one place each, the last one first.
void moveDown(core::BudgetData& data, int from, int to) {
  for (int j = to; j >= from; --j) moveItem(data, j, j + 1);
}

NewItemSlot reused(int slot) { return {NewItemSlot::Kind::ReusedFreeSlot, slot}; }

NewItemSlot movedInto(core::BudgetData& data, int slot) {
  blankSlot(data, slot);
  return {NewItemSlot::Kind::MovedItems, slot};
}

}  // namespace

void moveItem(core::BudgetData& data, int from, int to) {
  if (!core::isItemIndex(from) || !core::isItemIndex(to) || from == to) return;
  forEachMovedField(data, slotOf(data, to), slotOf(data, from), [](auto& target, auto& source) { target = source; });
}

void exchangeItems(core::BudgetData& data, int a, int b) {
  if (!core::isItemIndex(a) || !core::isItemIndex(b) || a == b) return;
  forEachMovedField(data, slotOf(data, a), slotOf(data, b), [](auto& x, auto& y) { std::swap(x, y); });
}

void vacateSlot(core::BudgetData& data, int slot) {
  if (!core::isItemIndex(slot)) return;
  auto& it = slotOf(data, slot);
  it.itemCode = core::kVacantCode;
  it.frequency = "0";
  clearAmountsAndFlags(data, it);
}

void blankSlot(core::BudgetData& data, int slot) {
  if (!core::isItemIndex(slot)) return;
  auto& it = slotOf(data, slot);
  it.itemCode = core::kVacantCode;
  it.frequency = "-";
  clearAmountsAndFlags(data, it);
}

NewItemSlot makeRoomForTimePaymentItem(core::BudgetData& data) {
  const int count = itemCountOf(data);
  const int block = timePaymentBlockEnd(data);
  if (const int k = firstFreeSlot(data, 1, block)) return reused(k);

  if (const int s = firstFreeSlot(data, block + 1, count)) {
    const int newItem = block + 1;
    data.timePaymentCount = static_cast<std::int16_t>(newItem);
    if (s == newItem) return reused(s);
    moveDown(data, newItem, s - 1);
    return movedInto(data, newItem);
  }

  if (count >= core::kItemSlots) return {};
  const int newItem = block + 1;
  data.itemCount = static_cast<std::int16_t>(count + 1);
  data.timePaymentCount = static_cast<std::int16_t>(newItem);
  if (newItem > count) return reused(newItem);  // the list ends with the block
  moveDown(data, newItem, count);
  return movedInto(data, newItem);
}

NewItemSlot makeRoomForOtherItem(core::BudgetData& data) {
  const int count = itemCountOf(data);
  const int block = timePaymentBlockEnd(data);
  if (const int s = firstFreeSlot(data, block + 1, count)) return reused(s);

  if (count == 0) {
    // An empty list has no MISC to move: the new item is the first.
    data.itemCount = 1;
    return reused(1);
  }
  if (count < core::kItemSlots) {
    moveItem(data, count, count + 1);
    data.itemCount = static_cast<std::int16_t>(count + 1);
    return movedInto(data, count);
  }

  const int k = firstFreeSlot(data, 1, block);
  if (k == 0) return {};
  data.timePaymentCount = static_cast<std::int16_t>(block - 1);
  if (k == block) return reused(k);
  for (int j = k; j < block; ++j) moveItem(data, j + 1, j);
  return movedInto(data, block);
}

void deleteItemAt(core::BudgetData& data, int n) {
  const int count = itemCountOf(data);
  if (n < 1 || n > count) return;
  auto& last = slotOf(data, count);
  last.reserveHeld = static_cast<float>(static_cast<double>(last.reserveHeld) +
                                        static_cast<double>(slotOf(data, n).reserveHeld));
  for (int j = n; j < count; ++j) moveItem(data, j + 1, j);
  // Nothing of the old last item may stay behind outside the list: the
  // income report adds the budget figures of every slot.
  vacateSlot(data, count);
  data.itemCount = static_cast<std::int16_t>(count - 1);
  if (data.timePaymentCount >= n) data.timePaymentCount = static_cast<std::int16_t>(data.timePaymentCount - 1);
}

}  // namespace tallyset
