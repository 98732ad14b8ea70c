/*
 * Checks that zeroing clears what it should, spares what it should and reaches the disk.
 * fillEverything gives the fields values that differ from the zeroed ones, prepare puts that data
 * set in memory and in BUDGDATA, and expectZeroed lists the state wanted afterwards. The tests
 * then run zeroAllValues on scripted keys, once for each way the question can go: agreed,
 * unanswered and refused. A field added to the data set belongs in both fillEverything and
 * expectZeroed, or its clearing goes unchecked.
 */
#include "budget_init/zero_values.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "budget_init/tally_test_support.h"
#include "core/colour_roles.h"
#include "core/data_file.h"
#include "tests/support/test_support.h"

namespace tallyset {
namespace {

using test_support::TallyFixture;

// A data set with something other than the zeroed value in every field.
void fillEverything(core::BudgetData& data) {
  for (size_t i = 1; i <= core::kItemSlots; ++i) {
    auto& it = data.items[i];
    it.itemCode = "IT" + std::to_string(i);
    it.frequency = "Q";
    it.interestRate = .16f;
    it.escrow = 12.5f;
    it.payment = 300;
    it.budgetFigure = 25;
    it.reserveHeld = 7.5f;
    it.itemSpare = 1.25f;
    it.balance = 9000;
    it.arrears = -20;
    // The number of due weeks depends on the cycle, so the loop takes its bound from the data
    // set's shape.
    for (int w = 1; w <= data.shape.dueWeeks; ++w) it.dueWeekFlag[static_cast<size_t>(w)] = 1;
    for (size_t m = 1; m <= 12; ++m) it.dueMonthFlag[m] = 1;
    it.itemAuxNumber = 4;
    for (size_t k = 1; k <= 3; ++k) it.itemAuxText[k] = "AUX";
  }
  for (size_t k = 1; k <= 6; ++k) data.spareItemRow[k] = 3;
  for (size_t j = 1; j <= core::kIncomeSources; ++j)
    data.incomes[j] = {"PAY", 1.5f, 2.5f, 400};
  for (size_t k = 1; k <= core::kReserveAccounts; ++k) data.reserves[k] = {"CAR", 55};
  data.checkingBalance = 100;
  data.checkingChange = 5;
  data.checkingStartBalance = 90;
  data.totalSavings = 800;
  data.totalReserves = 275;
  data.freeSavings = 525;
  for (size_t n = 1; n <= core::kAuxListLength; ++n) {
    data.auxListA[n] = "A";
    data.auxListB[n] = "B";
  }
  // 20 is neither 0 nor 38, so the later check on the count proves that zeroing set it.
  data.itemCount = 20;
  data.timePaymentCount = 3;
  data.auxNumber = 6;
  data.auxAmount = 6.5f;
  data.auxText = "TXT";
  data.auxFlagB = 1;
  // From here on the values must survive zeroing; expectZeroed looks for the same 7, 1, 1 and 4
  // again.
  data.auxFlagA = 7;
  data.budgetRevised = 1;
  data.incomeSavingsInitiated = 1;
  data.backupMode = 4;
  // A shape may have no rows in this table, and then there is no element to mark.
  if (data.shape.behindRows > 0) data.weeksBehindTable[1][1] = 9;
}

// Used on the data set in memory and on the one read back from disk. The traces name the cycle and
// the item, since a bare failure inside these loops would not tell which one broke.
void expectZeroed(const core::BudgetData& data, std::string_view cycle) {
  SCOPED_TRACE(std::string(cycle));
  for (size_t i = 1; i <= core::kItemSlots; ++i) {
    const auto& it = data.items[i];
    SCOPED_TRACE("item " + std::to_string(i));
    EXPECT_EQ(it.itemCode, "-----");
    EXPECT_EQ(it.frequency, "0");
    EXPECT_TRUE(core::isVacantSlot(it));
    EXPECT_EQ(it.interestRate, 0);
    EXPECT_EQ(it.escrow, 0);
    EXPECT_EQ(it.payment, 0);
    EXPECT_EQ(it.budgetFigure, 0);
    EXPECT_EQ(it.reserveHeld, 0);
    EXPECT_EQ(it.itemSpare, 0);
    EXPECT_EQ(it.balance, 0);
    EXPECT_EQ(it.arrears, 0);
    for (int w = 1; w <= data.shape.dueWeeks; ++w) EXPECT_EQ(it.dueWeekFlag[static_cast<size_t>(w)], 0);
    for (size_t m = 1; m <= 12; ++m) EXPECT_EQ(it.dueMonthFlag[m], 0);
    EXPECT_EQ(it.itemAuxNumber, 0);
    for (size_t k = 1; k <= 3; ++k) EXPECT_EQ(it.itemAuxText[k], "0");
  }
  for (size_t k = 1; k <= 6; ++k) EXPECT_EQ(data.spareItemRow[k], 0);
  for (size_t j = 1; j <= core::kIncomeSources; ++j) {
    // Income and reserve codes end up empty because their records are replaced by default ones,
    // whereas a vacant item shows dashes and the auxiliary texts hold "0".
    EXPECT_EQ(data.incomes[j].incomeCode, "");
    EXPECT_EQ(data.incomes[j].incomeExtra1, 0);
    EXPECT_EQ(data.incomes[j].incomeExtra2, 0);
    EXPECT_EQ(data.incomes[j].incomeFigure, 0);
  }
  for (size_t k = 1; k <= core::kReserveAccounts; ++k) {
    EXPECT_EQ(data.reserves[k].reserveCode, "");
    EXPECT_EQ(data.reserves[k].reserveAmount, 0);
  }
  EXPECT_EQ(data.checkingBalance, 0);
  EXPECT_EQ(data.checkingChange, 0);
  EXPECT_EQ(data.checkingStartBalance, 0);
  EXPECT_EQ(data.totalSavings, 0);
  EXPECT_EQ(data.totalReserves, 0);
  EXPECT_EQ(data.freeSavings, 0);
  for (size_t n = 1; n <= core::kAuxListLength; ++n) {
    EXPECT_EQ(data.auxListA[n], "0");
    EXPECT_EQ(data.auxListB[n], "0");
  }
  // Written as a number, so a change to kItemSlots fails here instead of passing unnoticed.
  EXPECT_EQ(data.itemCount, 38);
  EXPECT_EQ(data.timePaymentCount, 0);
  EXPECT_EQ(data.auxNumber, 0);
  EXPECT_EQ(data.auxAmount, 0);
  EXPECT_EQ(data.auxFlagB, 0);
  EXPECT_EQ(data.auxText, "0");
  // left alone
  EXPECT_EQ(data.programType, cycle);
  EXPECT_EQ(data.backupMode, 4);
  // fillEverything does not set this flag; the 1 is already in the fixture's data set.
  EXPECT_EQ(data.setupDone, 1);
  EXPECT_EQ(data.incomeSavingsInitiated, 1);
  EXPECT_EQ(data.auxFlagA, 7);
  EXPECT_EQ(data.budgetRevised, 1);
}

// A filled data set on disk and in memory.
void prepare(TallyFixture& s) {
  fillEverything(s.run.suite.data);
  ASSERT_TRUE(core::writeDataFile(s.dir.path(), s.run.suite.data).ok);
}

// Six runs, three cycles by two answers, because the week flags and the weeks-behind table vary in
// size with the cycle.
TEST(ZeroAllValues, YesOrZClearsTheDataSetAndSavesItWithItsBackupCopy) {
  for (std::string_view cycle : {"W", "M", "S"}) {
    for (std::string_view answer : {"Y", "z"}) {
      TallyFixture s(cycle);
      prepare(s);
      // Copied before the step, to be compared with the table read back from the file.
      const auto table = s.run.suite.data.weeksBehindTable;
      // Both states start away from their resting values, otherwise the resets checked below would
      // pass without being done.
      s.run.w.redoFlag = RedoFlag::RightRowPrepared;
      s.run.suite.menuReturn = core::MenuReturn::NotSaved;
      // The q must be passed over and the question left waiting; the lower-case z that follows in
      // half of the runs counts as Z.
      s.keys.type("q");  // not an answer
      s.keys.type(answer);
      ASSERT_TRUE(s.step(zeroAllValues)) << s.dump();
      EXPECT_EQ(s.run.w.redoFlag, RedoFlag::Clear);
      EXPECT_EQ(s.run.suite.menuReturn, core::MenuReturn::None);
      EXPECT_TEXT_AT(s, 10, 1, "All values=0. Data is being saved");
      EXPECT_EQ(s.cell(10, 1).bg, s.colour(core::bannerBg));

      // Reading the file into a separate data set shows that the cleared values were written, not
      // just held in memory.
      core::BudgetData saved;
      ASSERT_TRUE(core::readBudgetData(s.dir.path(), saved).ok);
      expectZeroed(saved, cycle);
      EXPECT_EQ(saved.weeksBehindTable, table);
      expectZeroed(s.run.suite.data, cycle);
      // prepare leaves no .BAK file, so this one comes from the step's own save. It equals the new
      // BUDGDATA, not the filled one that was there before.
      EXPECT_EQ(testing_support::readFile(s.dir / "BUDGDATA.BAK"),
                testing_support::readFile(s.dir / "BUDGDATA"));
    }
  }
}

TEST(ZeroAllValues, AsksInTheBannerColours) {
  TallyFixture s("W");
  // No key is scripted, so the step cannot finish and the question is still standing when the
  // screen is examined.
  EXPECT_FALSE(s.step(zeroAllValues));
  EXPECT_EQ(s.trimmedRow(10), "This action will cause all values to equal `0'. Proceed? (Y/N)");
  EXPECT_EQ(s.cell(10, 1).fg, s.colour(core::bannerFg));
  EXPECT_EQ(s.cell(10, 1).bg, s.colour(core::bannerBg));
  // Blank rows around the question show that the screen was cleared first.
  for (int row : {1, 9, 11, 24}) EXPECT_EQ(s.trimmedRow(row), "") << row;
}

TEST(ZeroAllValues, NChangesNothingInMemoryOrOnDisk) {
  TallyFixture s("W");
  prepare(s);
  const std::string before = testing_support::readFile(s.dir / "BUDGDATA");
  // The formatted text stands for the whole data set, so one comparison covers every field that is
  // written to the file.
  const std::string memoryBefore = core::formatBudgetData(s.run.suite.data);
  s.keys.type("n");
  ASSERT_TRUE(s.step(zeroAllValues));
  EXPECT_EQ(testing_support::readFile(s.dir / "BUDGDATA"), before);
  // Without a .BAK file it is certain that no save took place, even one that would have written
  // identical contents.
  EXPECT_FALSE(std::filesystem::exists(s.dir / "BUDGDATA.BAK"));
  EXPECT_EQ(core::formatBudgetData(s.run.suite.data), memoryBefore);
}

}  // namespace
}  // namespace tallyset
