/*
 * Calls drawBudgetTable on filled item lists and reads the result back from the screen, cell by
 * cell or row by row. The cases cover the one-half and two-half layouts, the masks and columns of
 * a row, and the vacant slot at which drawing stops. The return value is checked along with the
 * text, since the entry code uses it to decide where to resume.
 */
#include <gtest/gtest.h>

#include <string>

#include "budget_init/budget_table.h"
#include "budget_init/tally_test_support.h"

namespace tallyset {
namespace {

using test_support::TallyFixture;

void fillItem(TallyFixture& f, int i, const std::string& code, float payment, const std::string& frequency,
              float arrears) {
  // Interest, escrow and balance keep their defaults, which is why rows filled this way show zeros
  // there.
  auto& it = f.it(i);
  it.itemCode = code;
  it.payment = payment;
  it.frequency = frequency;
  it.arrears = arrears;
}

// A list of count items named I1, I2, ... with payments of 10 times the index.
void fillList(TallyFixture& f, int count) {
  f.run.suite.data.itemCount = static_cast<std::int16_t>(count);
  for (int i = 1; i <= count; ++i) fillItem(f, i, "I" + std::to_string(i), 10.0f * static_cast<float>(i), "M", 0);
}

TEST(BudgetTable, ShortListHasOnlyTheLeftHalfUnderA52CharacterRule) {
  TallyFixture f;
  f.run.suite.session.sessionDate = "01-15-92";
  fillList(f, 12);
  // All 12 items were drawn, so the result is 12 + 1; leftRows follows the count because it is not
  // above 19.
  EXPECT_EQ(drawBudgetTable(f.run), 13);
  EXPECT_EQ(f.run.w.leftRows, 12);
  EXPECT_TEXT_AT(f, 1, 35, "- BUDGET -");
  // The title takes columns 35 to 44 and 27 blanks fill 45 to 71, which puts the date at 72.
  EXPECT_TEXT_AT(f, 1, 72, "01-15-92");
  EXPECT_EQ(f.text(1, 45, 27), std::string(27, ' '));
  EXPECT_EQ(f.trimmedRow(2), "#  CODE   INT  ESCROW   BALANCE  PAYMENT FRQ ARREARS");
  EXPECT_EQ(f.trimmedRow(3), std::string(52, '~'));
  EXPECT_EQ(f.trimmedRow(15), "12 I12   .000   0.00       0.00   120.00 M      0.00");
  EXPECT_EQ(f.trimmedRow(16), "");
  EXPECT_EQ(f.cell(4, 1).fg, f.colour(core::normalFg));
  EXPECT_EQ(f.cell(4, 1).bg, f.colour(core::normalBg));
}

TEST(BudgetTable, LongListAddsTheRightHalfAndAn80CharacterRule) {
  TallyFixture f;
  fillList(f, 38);
  EXPECT_EQ(drawBudgetTable(f.run), 39);
  EXPECT_EQ(f.run.w.leftRows, 19);
  EXPECT_TEXT_AT(f, 2, 1, "#  CODE   INT  ESCROW   BALANCE  PAYMENT FRQ ARREARS  ");
  EXPECT_TEXT_AT(f, 2, 55, "#  CODE  PAYMENT FRQ ARRS ");
  EXPECT_EQ(f.row(3), std::string(80, '~'));
  EXPECT_TEXT_AT(f, 22, 1, "19 I19  ");
  // Items 20 to 38 share rows 4 to 22 with items 1 to 19. Their three-place number starts at
  // column 53, right after the left arrears, which end at 52.
  EXPECT_TEXT_AT(f, 4, 53, " 20 I20     200.00 M    0.00");
  EXPECT_TEXT_AT(f, 22, 53, " 38 I38     380.00 M    0.00");
}

TEST(BudgetTable, EveryValueStandsThroughItsMaskAtItsColumn) {
  TallyFixture f;
  fillList(f, 25);
  auto& left = f.it(2);
  left.itemCode = "MORTGAGE";  // cut to five characters
  left.interestRate = 0.085f;
  left.escrow = 45.5f;
  left.balance = 65432.1f;
  left.payment = 612.35f;
  left.frequency = "M";
  left.arrears = -612.35f;
  // Items 2 and 21 share row 5, so one row shows both halves.
  fillItem(f, 21, "CAR", 210.4f, "B", -1234.56f);
  drawBudgetTable(f.run);

  EXPECT_TEXT_AT(f, 5, 1, " 2");
  EXPECT_TEXT_AT(f, 5, 4, "MORTG");
  EXPECT_TEXT_AT(f, 5, 10, ".085");
  EXPECT_TEXT_AT(f, 5, 15, " 45.50");
  EXPECT_TEXT_AT(f, 5, 22, "  65432.10");
  EXPECT_TEXT_AT(f, 5, 33, "  612.35");
  EXPECT_TEXT_AT(f, 5, 42, "M");
  EXPECT_TEXT_AT(f, 5, 44, "  -612.35");
  EXPECT_TEXT_AT(f, 5, 53, " 21 CAR     210.40 B ");
  // Right half: -1234.56 overflows the arrears mask "####.##"; the wider
  // piece does not fit behind column 73 and starts on the next row.
  EXPECT_EQ(f.text(5, 74, 7), std::string(7, ' '));
  // The overflowing text has 9 characters and only columns 74 to 80 are free, so it moves whole to
  // row 6. The right half is drawn after the left, so it overwrites the start of item 3's row.
  EXPECT_TEXT_AT(f, 6, 1, "%-1234.56");
}

TEST(BudgetTable, DrawingStopsAtTheFirstVacantSlot) {
  TallyFixture f;
  fillList(f, 30);
  f.it(7) = core::BudgetItem{};
  f.it(7).itemCode = "-----";
  f.it(7).frequency = "0";
  f.it(9).itemCode = "-----";  // a blank item is drawn like any other
  f.it(9).frequency = "-";
  EXPECT_EQ(drawBudgetTable(f.run), 7);
  EXPECT_TEXT_AT(f, 9, 1, " 6 I6 ");
  EXPECT_EQ(f.trimmedRow(10), "");
  // Item 9 would stand on row 12 but comes after the vacant slot 7, so it is not reached.
  EXPECT_EQ(f.trimmedRow(12), "");
  EXPECT_EQ(f.text(4, 53, 28), std::string(28, ' ')) << "items after the gap are not drawn";

  f.it(7).itemCode = "NEW";
  f.it(7).frequency = "";  // an empty frequency is vacant only with code "-----"
  // Item 7 now has a real code, so the empty frequency does not make it vacant, and all 30 items
  // are drawn.
  EXPECT_EQ(drawBudgetTable(f.run), 31);
  EXPECT_TEXT_AT(f, 12, 1, " 9 -----");
  f.it(24).itemCode = "-----";
  f.it(24).frequency = "";
  EXPECT_EQ(drawBudgetTable(f.run), 24) << "a vacant slot in the right half";
  EXPECT_TEXT_AT(f, 7, 53, " 23 I23");
  EXPECT_EQ(f.text(8, 53, 28), std::string(28, ' '));
}

TEST(BudgetTable, AnEmptyListDrawsOnlyTheHeadings) {
  TallyFixture f;  // a fresh data set: 38 vacant slots
  EXPECT_EQ(drawBudgetTable(f.run), 1);
  // The width of the rule follows itemCount, not the number of filled slots, so a list of vacant
  // slots still gets both headings.
  EXPECT_EQ(f.row(3), std::string(80, '~'));
  EXPECT_EQ(f.trimmedRow(4), "");
}

}  // namespace
}  // namespace tallyset
