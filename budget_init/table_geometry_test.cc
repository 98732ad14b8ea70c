/*
 * Checks the mapping between item numbers and screen positions in both directions, going from item
 * to row and back through the marker columns, then pins a few positions as literals.
 */
#include "budget_init/table_geometry.h"

#include <gtest/gtest.h>

#include <span>

#include "core/budget_data.h"

namespace tallyset {
namespace {

// Every item's row, read back through each marker column of its half, names the item again.
TEST(TableGeometry, EachItemIsFoundAtItsRowInEveryColumnOfItsHalf) {
  const int leftColumns[] = {kLeftRowStart,  kCodeColumn,    kInterestColumn,  kEscrowColumn,
                             kBalanceColumn, kPaymentColumn, kFrequencyColumn, kArrearsColumn};
  const int rightColumns[] = {kRightRowStart + 1, kRightCodeColumn, kRightPaymentColumn,
                              kRightFrequencyColumn, kRightArrearsColumn};
  for (int i = 1; i <= core::kItemSlots; ++i) {
    const int row = rowOfItem(i);
    EXPECT_GE(row, kFirstItemRow) << i;
    EXPECT_LE(row, kLastItemRow) << i;
    // The arrays hold 8 and 5 columns, so both arms become spans to give the conditional one type.
    for (const int column : isLeftHalfItem(i) ? std::span<const int>(leftColumns)
                                              : std::span<const int>(rightColumns)) {
      EXPECT_EQ(itemAt(row, column), i) << "item " << i << " column " << column;
      EXPECT_EQ(isLeftHalfMarker(column), isLeftHalfItem(i))
          << "item " << i << " column " << column;
    }
  }
  // Fixed values catch a shift that rowOfItem and itemAt share, which the round trip would miss:
  // 19 + 3 = 22, then item 20 restarts at row 4.
  EXPECT_EQ(rowOfItem(19), 22);
  EXPECT_EQ(rowOfItem(20), 4);
}

TEST(TableGeometry, OnlyTheTwoRowStartsAreRowStarts) {
  for (int column = 1; column <= 80; ++column)
    EXPECT_EQ(isRowStart(column), column == 1 || column == 54) << column;
}

}  // namespace
}  // namespace tallyset
