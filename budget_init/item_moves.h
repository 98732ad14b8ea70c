#pragma once
// Moving whole budget items to make room for a new item or to close the gap
// of a deleted one, keeping the list in its order: the time-payment items
// first, then the other items, MISC last.

#include "core/budget_data.h"

namespace tallyset {

// Copies item `from` into slot `to`: code, frequency, interest, escrow, the
// six amounts and the due-week (as many as the cycle has) and due-month
// flags. The carried fields stay with their slot.
void moveItem(core::BudgetData& data, int from, int to);
// Items a and b change places with the same fields a move copies; the
// carried fields stay with their slot.
void exchangeItems(core::BudgetData& data, int a, int b);
// A slot outside the list: never entered, nothing in it.
void vacateSlot(core::BudgetData& data, int slot);
// A slot inside the list that an item moved out of: a blank item, so that
// nothing of the moved item is counted twice if the new item is not entered.
void blankSlot(core::BudgetData& data, int slot);

// Where a new item goes.
struct NewItemSlot {
  enum class Kind { ReusedFreeSlot, MovedItems, NoRoom };
  Kind kind = Kind::NoRoom;
  int slot = 0;  // the new item's index (not for NoRoom)
};

// Makes room for a time-payment item: a free slot of the time-payment block,
// else the first free slot after it with the items between moved down, else
// one more item with every other item moved down.
NewItemSlot makeRoomForTimePaymentItem(core::BudgetData& data);
// Makes room for another item: a free slot after the time-payment block,
// else the place before MISC, else (38 items) a free slot of the
// time-payment block, which then shrinks by one.
NewItemSlot makeRoomForOtherItem(core::BudgetData& data);

// Deletes item n (1..itemCount): its reserve goes to the last item, the items
// after it move up, and the slot that falls outside the list is vacated.
void deleteItemAt(core::BudgetData& data, int n);

}  // namespace tallyset
