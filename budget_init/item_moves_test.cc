/*
 * Runs the operations that make room for, delete and move budget items on lists written as short
 * strings, and compares what comes out with strings in the same notation. listOf turns a string
 * into a data set and codesOf turns the result back, so a table row can state a whole list before
 * and after. The table test passes each row to one operation, then checks order, time-payment
 * count, reserves and the slots behind the list. The other two tests call moveItem directly, for
 * the fields it carries and for indexes outside the slots.
 */
#include "budget_init/item_moves.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/fresh_data_set.h"

namespace tallyset {
namespace {

// A list written as its codes, "_" for a blank item ("-----", frequency "-").
// Item i holds reserve i and budget figure 10 * i, so that moved items and
// copies can be told apart.
core::BudgetData listOf(std::string_view codes, int timePaymentCount, std::string_view cycle = "W") {
  core::BudgetData data = core::freshDataSet(cycle);
  std::istringstream in{std::string(codes)};
  std::string code;
  int i = 0;
  while (in >> code) {
    // The index is raised before it is used, so the first code lands in slot 1 and slot 0 stays
    // out of the list. An empty string never enters the loop and gives an itemCount of 0.
    auto& it = data.items[static_cast<size_t>(++i)];
    it.itemCode = code == "_" ? "-----" : code;
    it.frequency = code == "_" ? "-" : "M";
    it.reserveHeld = code == "_" ? 0.0f : static_cast<float>(i);
    it.budgetFigure = code == "_" ? 0.0f : static_cast<float>(10 * i);
    it.payment = it.budgetFigure;
    // Week 2 is the only week flagged for a real item, which gives the table test one known flag
    // to look for in a slot that should have been blanked.
    for (size_t w = 1; w <= 5; ++w) it.dueWeekFlag[w] = code == "_" ? 0 : static_cast<std::int16_t>(w == 2);
    // Neighbouring items get different months: item 1 gets month 2, item 11 month 12, and item 12
    // wraps round to month 1.
    it.dueMonthFlag[static_cast<size_t>(1 + i % 12)] = code == "_" ? 0 : 1;
  }
  data.itemCount = static_cast<std::int16_t>(i);
  // The count is stored as given, even when it does not fit the list, because two table rows start
  // from 20 and from -7.
  data.timePaymentCount = static_cast<std::int16_t>(timePaymentCount);
  return data;
}

// tp time-payment items T1.., others items O1.., and MISC.
std::string listText(int tp, int others) {
  // The list has tp + others + 1 items. listText(5, 32) and listText(4, 33) therefore both fill
  // all 38 slots, which the rows without room depend on.
  std::string text;
  for (int i = 1; i <= tp; ++i) text += "T" + std::to_string(i) + " ";
  for (int i = 1; i <= others; ++i) text += "O" + std::to_string(i) + " ";
  return text + "MISC";
}

// The inverse of listOf for the codes. It stops at itemCount, so a copy left behind the list does
// not show here; expectNothingAfterTheList looks for that.
std::string codesOf(const core::BudgetData& data) {
  std::string text;
  for (int i = 1; i <= data.itemCount; ++i) {
    const auto& code = data.items[static_cast<size_t>(i)].itemCode;
    text += (text.empty() ? "" : " ") + (code == "-----" ? std::string("_") : code);
  }
  return text;
}

// Every slot after the list is vacant and counts nothing.
void expectNothingAfterTheList(const core::BudgetData& data) {
  // With 38 items the loop has no slot to visit. The amounts are checked besides the vacancy,
  // since a leftover reserve or budget figure would still hold money of an item that has moved.
  for (int i = data.itemCount + 1; i <= core::kItemSlots; ++i) {
    const auto& it = data.items[static_cast<size_t>(i)];
    EXPECT_TRUE(core::isVacantSlot(it)) << "slot " << i << " holds " << it.itemCode;
    EXPECT_EQ(it.budgetFigure, 0) << i;
    EXPECT_EQ(it.reserveHeld, 0) << i;
  }
}

enum class Op { AddTimePayment, AddOther, Delete };

// One row of the table. deleteNumber is 0 for the two adding operations, and kind and newSlot are
// not compared for a deletion.
struct Situation {
  std::string_view name;
  std::string codes;
  int timePaymentCount;
  Op op;
  int deleteNumber;
  NewItemSlot::Kind kind;
  int newSlot;
  std::string expectedCodes;
  int expectedTimePaymentCount;
};

TEST(AddAndDelete, KeepTheListInItsOrder) {
  using Kind = NewItemSlot::Kind;
  // In the first row the block ends at slot 2, so the new item gets slot 3 and A, B and MISC go
  // from 3, 4, 5 to 4, 5, 6. In the row with a shrinking block, the 38 slots are full except slot
  // 2: T3 and T4 move up to 2 and 3, and slot 4 is handed over as the block goes from 4 items to
  // 3.
  const Situation situations[] = {
      {"time-payment item, no free slot: every other item moves down", "T1 T2 A B MISC", 2,
       Op::AddTimePayment, 0, Kind::MovedItems, 3, "T1 T2 _ A B MISC", 3},
      {"time-payment item into a blank item of the block", "T1 _ T3 A MISC", 3, Op::AddTimePayment, 0,
       Kind::ReusedFreeSlot, 2, "T1 _ T3 A MISC", 3},
      {"time-payment item, free slot after the block: the items between move down",
       "T1 A B _ C MISC", 1, Op::AddTimePayment, 0, Kind::MovedItems, 2, "T1 _ A B C MISC", 2},
      {"time-payment item, free slot just after the block", "T1 _ B MISC", 1, Op::AddTimePayment, 0,
       Kind::ReusedFreeSlot, 2, "T1 _ B MISC", 2},
      {"time-payment item into an empty block", "A B MISC", 0, Op::AddTimePayment, 0,
       Kind::MovedItems, 1, "_ A B MISC", 1},
      {"time-payment item, no room", listText(5, 32), 5, Op::AddTimePayment, 0, Kind::NoRoom, 0,
       listText(5, 32), 5},
      {"another item into a blank item after the block", "T1 A _ MISC", 1, Op::AddOther, 0,
       Kind::ReusedFreeSlot, 3, "T1 A _ MISC", 1},
      {"another item, no free slot: before MISC", "T1 A B MISC", 1, Op::AddOther, 0,
       Kind::MovedItems, 4, "T1 A B _ MISC", 1},
      {"another item, 38 items, free slot inside the block: the block shrinks",
       "T1 _ T3 T4 " + listText(0, 33), 4, Op::AddOther, 0, Kind::MovedItems, 4,
       "T1 T3 T4 _ " + listText(0, 33), 3},
      {"another item, 38 items, the last slot of the block free", "T1 T2 _ " + listText(0, 34), 3,
       Op::AddOther, 0, Kind::ReusedFreeSlot, 3, "T1 T2 _ " + listText(0, 34), 2},
      {"another item, no room", listText(4, 33), 4, Op::AddOther, 0, Kind::NoRoom, 0,
       listText(4, 33), 4},
      {"another item into an empty list", "", 0, Op::AddOther, 0, Kind::ReusedFreeSlot, 1, "_", 0},
      {"a time-payment count beyond the list makes no room outside it", "T1 T2 MISC", 20,
       Op::AddTimePayment, 0, Kind::ReusedFreeSlot, 4, "T1 T2 MISC _", 4},
      {"a negative time-payment count is an empty block", "A B MISC", -7, Op::AddTimePayment, 0,
       Kind::MovedItems, 1, "_ A B MISC", 1},
      {"delete a time-payment item", "T1 T2 T3 A B MISC", 3, Op::Delete, 2, Kind::NoRoom, 0,
       "T1 T3 A B MISC", 2},
      {"delete another item", "T1 T2 A B MISC", 2, Op::Delete, 3, Kind::NoRoom, 0, "T1 T2 B MISC", 2},
      {"delete the last time-payment item", "T1 T2 A MISC", 2, Op::Delete, 2, Kind::NoRoom, 0,
       "T1 A MISC", 1},
      {"delete MISC itself", "T1 A MISC", 1, Op::Delete, 3, Kind::NoRoom, 0, "T1 A", 1},
      {"delete from a full list leaves no copy of the last item", listText(2, 35), 2, Op::Delete, 1,
       Kind::NoRoom, 0, "T2 " + listText(0, 35), 1},
      {"delete the only item", "MISC", 0, Op::Delete, 1, Kind::NoRoom, 0, "", 0},
  };
  for (const auto& s : situations) {
    SCOPED_TRACE(std::string(s.name));
    core::BudgetData data = listOf(s.codes, s.timePaymentCount);
    const int count = data.itemCount;
    // Both reserves are read before the operation, because afterwards the same indexes may belong
    // to other items. An empty list has no last item, hence the 0.
    const float miscReserve = count > 0 ? data.items[static_cast<size_t>(count)].reserveHeld : 0;
    const float deletedReserve =
        s.deleteNumber > 0 ? data.items[static_cast<size_t>(s.deleteNumber)].reserveHeld : 0;
    if (s.op == Op::Delete) {
      deleteItemAt(data, s.deleteNumber);
    } else {
      // The functions change the list themselves and return only the place. The new item is not
      // entered yet, so its slot appears as "_" in the expected codes.
      const NewItemSlot place =
          s.op == Op::AddTimePayment ? makeRoomForTimePaymentItem(data) : makeRoomForOtherItem(data);
      EXPECT_EQ(place.kind, s.kind);
      EXPECT_EQ(place.slot, s.newSlot);
      // Only a slot that another item has just left can still carry that item's values, so a
      // reused free slot is not examined.
      if (place.kind == Kind::MovedItems) {
        // Nothing of the item that moved away stays in the new item's slot.
        const auto& it = data.items[static_cast<size_t>(place.slot)];
        EXPECT_EQ(it.frequency, "-");
        EXPECT_EQ(it.budgetFigure, 0);
        EXPECT_EQ(it.arrears, 0);
        EXPECT_EQ(it.dueWeekFlag[2], 0);
      }
    }
    EXPECT_EQ(codesOf(data), s.expectedCodes);
    EXPECT_EQ(data.timePaymentCount, s.expectedTimePaymentCount);
    expectNothingAfterTheList(data);
    // Deleting the last item is left out, as no later item can take its reserve. In the row that
    // deletes item 2 of six, MISC held 6 and the deleted item 2, so MISC must end with 8.
    if (s.op == Op::Delete && s.deleteNumber < count) {
      // The reserve of the deleted item went to MISC.
      EXPECT_EQ(data.items[static_cast<size_t>(data.itemCount)].reserveHeld, miscReserve + deletedReserve);
    } else if (s.op != Op::Delete && data.itemCount > 0 && s.kind != Kind::NoRoom &&
               codesOf(data).ends_with("MISC")) {
      // Making room may shift MISC but must not alter its reserve: MISC from slot 5 still holds 5
      // in slot 6. Results that end in a blank item are skipped, since their last slot is not
      // MISC.
      EXPECT_EQ(data.items[static_cast<size_t>(data.itemCount)].reserveHeld, miscReserve);
    }
  }
}

// Repeated for three cycles because the number of due weeks a move copies depends on the cycle.
TEST(AddAndDelete, AWholeItemMovesWithItsFlags) {
  for (std::string_view cycle : {"W", "S", "M"}) {
    core::BudgetData data = listOf("T1 A B MISC", 1, cycle);
    auto& a = data.items[2];
    a.interestRate = .16f;
    a.escrow = 12.5f;
    a.balance = 900;
    a.arrears = -20;
    a.itemSpare = 3;
    // Index 0 is not a week or a month in these arrays: this flags week 2, and the next line flags
    // months 3, 6, 9 and 12.
    a.dueWeekFlag = {0, 0, 1, 0, 0, 0};
    a.dueMonthFlag = {0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    a.itemAuxNumber = 7;
    // A copy, not a reference, so the comparison does not depend on what the move does to slot 2.
    const core::BudgetItem before = a;
    // Slot 5 lies just behind the four-item list, which shows that a move is bound by the slots
    // and not by itemCount.
    moveItem(data, 2, 5);
    const auto& moved = data.items[5];
    EXPECT_EQ(moved.itemCode, "A");
    EXPECT_EQ(moved.frequency, before.frequency);
    EXPECT_EQ(moved.interestRate, before.interestRate);
    EXPECT_EQ(moved.escrow, before.escrow);
    EXPECT_EQ(moved.payment, before.payment);
    EXPECT_EQ(moved.budgetFigure, before.budgetFigure);
    EXPECT_EQ(moved.reserveHeld, before.reserveHeld);
    EXPECT_EQ(moved.itemSpare, before.itemSpare);
    EXPECT_EQ(moved.balance, before.balance);
    EXPECT_EQ(moved.arrears, before.arrears);
    EXPECT_EQ(moved.dueMonthFlag, before.dueMonthFlag);
    // Only the weeks the cycle has are compared, as a move promises nothing about the flags beyond
    // them.
    for (int w = 1; w <= data.shape.dueWeeks; ++w)
      EXPECT_EQ(moved.dueWeekFlag[static_cast<size_t>(w)], before.dueWeekFlag[static_cast<size_t>(w)]);
    // The source slot was given 7, so a 0 here shows that the number did not travel with the item.
    EXPECT_EQ(moved.itemAuxNumber, 0) << "carried fields stay with their slot";
  }
}

// Each call has one index out of range: source 0, target 39 just past the 38 slots, source -1,
// then deletions of item 0 and of item 3 in a list of two. The codes and the count must come
// through unchanged.
TEST(AddAndDelete, MovesOutsideTheSlotsAreIgnored) {
  core::BudgetData data = listOf("T1 MISC", 1);
  const core::BudgetData before = data;
  moveItem(data, 0, 1);
  moveItem(data, 2, 39);
  moveItem(data, -1, 2);
  deleteItemAt(data, 0);
  deleteItemAt(data, 3);
  EXPECT_EQ(codesOf(data), codesOf(before));
  EXPECT_EQ(data.itemCount, 2);
}

}  // namespace
}  // namespace tallyset
