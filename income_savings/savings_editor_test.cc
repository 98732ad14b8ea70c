#include <string>

#include <gtest/gtest.h>

#include "income_savings/purse_test_support.h"
#include "income_savings/savings_block.h"
#include "income_savings/savings_editor.h"

namespace purserep {
namespace {

using testing::PurseFixture;

core::ReserveAccount& reserve(PurseFixture& f, int account) {
  return f.run.suite.data.reserves[static_cast<size_t>(account)];
}

// A block that has been entered: 600 in savings, two reserve accounts.
void enteredBlock(PurseFixture& f) {
  auto& data = f.run.suite.data;
  data.incomeSavingsInitiated = 1;
  data.totalSavings = 600;
  reserve(f, 1) = {"TAX", 100};
  reserve(f, 2) = {"INS", 50};
  for (int account = 3; account <= 5; ++account) reserve(f, account) = {"-----", 0};
  data.totalReserves = 150;
  data.freeSavings = 450;
}

void startAt(PurseFixture& f, int row, int column) {
  f.run.w.entryRow = static_cast<std::int16_t>(row);
  f.run.w.entryColumn = static_cast<std::int16_t>(column);
}

TEST(RunSavingsEditor, CursorMovesStayOnTheSavingsCells) {
  struct MoveCase {
    int row, column;
    std::string key;
    int expectedRow, expectedColumn;
  } const cases[] = {
      {14, 9, console::kLeft, 14, 9},  {14, 9, console::kUp, 14, 9},
      {14, 9, console::kRight, 14, 9}, {14, 9, console::kDown, 16, 9},
      {16, 3, console::kUp, 14, 9},    {16, 9, console::kUp, 14, 9},
      {16, 3, console::kDown, 17, 3},  {20, 3, console::kDown, 20, 3},
      {20, 9, console::kUp, 19, 9},    {17, 9, console::kLeft, 17, 3},
      {17, 3, console::kLeft, 17, 3},  {17, 3, console::kRight, 17, 9},
      // Typed capitals act as the arrows; lower-case letters do nothing.
      {16, 3, "P", 17, 3},             {16, 3, "p", 16, 3},
      {17, 9, "K", 17, 3},             {17, 9, "k", 17, 9},
      {17, 3, "H", 16, 3},             {17, 3, "x", 17, 3},
  };
  for (const MoveCase& c : cases) {
    PurseFixture f("W", core::MenuCode::DisplayIncome);
    enteredBlock(f);
    startAt(f, c.row, c.column);
    f.keys.key(c.key);
    const std::string label = "key " + c.key + " at " + std::to_string(c.row) + "," +
                              std::to_string(c.column);
    EXPECT_FALSE(f.runUntilKeysEnd([&] { return runSavingsEditor(f.run); })) << label;
    EXPECT_EQ(f.run.w.entryRow, c.expectedRow) << label;
    EXPECT_EQ(f.run.w.entryColumn, c.expectedColumn) << label;
    EXPECT_EQ(f.cell(c.expectedRow, c.expectedColumn).ch, '>') << label;
    if (c.row != c.expectedRow || c.column != c.expectedColumn) {
      EXPECT_EQ(f.cell(c.row, c.column).ch, ' ') << label;
    }
  }
}

TEST(RunSavingsEditor, EmptyCodeClearsTheAccountAndAsksTheNext) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  enteredBlock(f);
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return showSavings(f.run); }));
  startAt(f, 17, 3);
  f.run.w.changeMode = ChangeMode::SavingsChanges;
  f.keys.type("R");
  f.keys.line("");
  f.keys.line("NEW");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return runSavingsEditor(f.run); }));
  EXPECT_EQ(f.row(17, 1, 17), " 2 -----     0.00");
  EXPECT_EQ(reserve(f, 2).reserveAmount, 0);
  EXPECT_EQ(reserve(f, 3).reserveCode, "NEW");
  EXPECT_EQ(f.row(18, 4, 8), "NEW  ");  // the "-----" shown before is covered
  // The editor goes on from the account where the prompt stopped.
  EXPECT_EQ(f.cell(18, 3).ch, '>');
  EXPECT_EQ(f.row(24, 20, 77), "Arrow keys move cursor. R=Ready to correct. D=Done. Z=Menu");
}

TEST(RunSavingsEditor, ZEndsTheEditorWithTheSaveQuestion) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  enteredBlock(f);
  startAt(f, 16, 3);
  f.keys.type("zN");  // z, then N at "Save data? (Y/N)"
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return runSavingsEditor(f.run); }));
  EXPECT_EQ(f.run.suite.session.keepRightPanel, 1);
  EXPECT_NE(f.run.suite.menuReturn, core::MenuReturn::None);

  // Z at a prompt reached through R ends the editor at once.
  PurseFixture g("W", core::MenuCode::DisplayIncome);
  enteredBlock(g);
  startAt(g, 16, 9);
  g.keys.type("R");
  g.keys.line("Z");
  g.keys.type("N");
  ASSERT_TRUE(g.runUntilKeysEnd([&] { return runSavingsEditor(g.run); }));
  EXPECT_NE(g.run.suite.menuReturn, core::MenuReturn::None);
  EXPECT_EQ(g.keys.keysLeft(), 0u);
}

// E at a reserve prompt of the entry: the entry's closing rows work out the
// totals, so the editor's D leaves them alone.
TEST(RunSavingsEditor, EditorFromAnEntryReservePromptLeavesTheTotalsToTheEntry) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  f.run.suite.data.incomeSavingsInitiated = 1;
  f.keys.line("300");
  f.keys.line("TAX");
  f.keys.line("e");
  f.keys.type("D");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showSavings(f.run); }));
  EXPECT_EQ(f.row(22, 1, 17), std::string(17, ' '));
  EXPECT_EQ(f.row(24, 20, 49), "Enter amt. in Rsrve Acct  1 ? ");
  EXPECT_EQ(f.cell(16, 9).ch, '>');
  EXPECT_EQ(f.run.w.editorReturn, EditorReturn::None);

  // From "Total Savings? " the editor's D does show them.
  PurseFixture g("W", core::MenuCode::InitiateIncome);
  g.run.suite.data.incomeSavingsInitiated = 1;
  g.run.suite.data.totalSavings = 80;
  g.keys.line("E");
  g.keys.type("D");
  EXPECT_FALSE(g.runUntilKeysEnd([&] { return showSavings(g.run); }));
  EXPECT_EQ(g.row(22, 1, 17), " TOTRSRV     0.00");
  EXPECT_EQ(g.row(24, 10, 17), "   80.00");
}

// E at a prompt reached through R opens an editor inside the editor; its D
// asks that prompt again, and the outer editor goes on afterwards.
TEST(RunSavingsEditor, EditorInsideTheEditorAsksThePromptAgain) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  enteredBlock(f);
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return showSavings(f.run); }));
  f.keys.type("Y");   // Any Savings changes
  f.keys.type("R");   // Totsvgs
  f.keys.line("E");
  f.keys.type("D");   // the inner editor
  f.keys.line("700");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return askSavingsChanges(f.run); }));
  EXPECT_EQ(f.row(14, 10, 17), "  700.00");
  EXPECT_EQ(f.cell(14, 9).ch, '>');  // the outer editor runs on
  EXPECT_EQ(f.row(24, 20, 77), "Arrow keys move cursor. R=Ready to correct. D=Done. Z=Menu");

  PurseFixture g("W", core::MenuCode::DisplayIncome);
  enteredBlock(g);
  ASSERT_TRUE(g.runUntilKeysEnd([&] { return showSavings(g.run); }));
  g.keys.type("YR");
  g.keys.line("E");
  g.keys.type("D");
  g.keys.line("700");
  g.keys.type("D");
  ASSERT_TRUE(g.runUntilKeysEnd([&] { return askSavingsChanges(g.run); })) << g.dump();
  EXPECT_NE(g.run.w.changeMode, ChangeMode::None);  // the question is asked again
  EXPECT_EQ(g.row(22, 1, 17), " TOTRSRV   150.00");
  EXPECT_EQ(g.row(24, 1, 17), " Totfree   550.00");
  EXPECT_EQ(g.run.w.savingsEditorDepth, 0);
}

}  // namespace
}  // namespace purserep
