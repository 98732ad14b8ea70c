/*
 * Feeds typed keys to a simulated console and checks where the correction editor leaves its
 * marker, row 24 and the run's state, then what the number check makes of an amount text. The
 * tests queue keys on a PurseFixture, call a prompt or the editor under runUntilKeysEnd, and read
 * back cells and working fields. True from runUntilKeysEnd means that the call returned by itself;
 * false means that the keys ran out while it still waited, which lets a test look at an open
 * prompt. Tests of the changes question call showEstimatedIncome first, then queue the keys for
 * askIncomeChanges.
 */
#include <string>

#include <gtest/gtest.h>

#include "income_savings/income_block.h"
#include "income_savings/income_editor.h"
#include "income_savings/purse_test_support.h"

namespace purserep {
namespace {

using testing::PurseFixture;

// Fills 65 columns of row 24; finding it there shows that the editor, not a prompt, is waiting for
// a key.
const std::string kEditorHelp =
    "Use Arrow keys to move Cursor. R=Ready to correct. D=Done  Z=Menu";

// Gives the sources distinct values, so that a change to the wrong one shows: count 2 stores SRC1
// with 10.00 and SRC2 with 20.00. Numbering starts at 1, and an initiate entry then opens at
// source count + 1.
void enterSources(PurseFixture& f, int count) {
  f.run.suite.data.incomeSavingsInitiated = 1;
  for (int source = 1; source <= count; ++source) {
    auto& income = f.run.suite.data.incomes[static_cast<size_t>(source)];
    income.incomeCode = "SRC" + std::to_string(source);
    income.incomeFigure = 10.0f * static_cast<float>(source);
  }
}

// One key pressed on a start cell, and the cell expected after it. Sources 1 to 6 stand on rows 4
// to 9; the marker is in column 3 for a code and column 9 for an amount.
struct MoveCase {
  int row, column;
  std::string key;
  int expectedRow, expectedColumn;
};

TEST(RunIncomeEditor, CursorMovesStayOnTheIncomeCells) {
  // The first four cases push against an edge and must stay put, as nothing wraps round. In the
  // PC's extended key codes P, H, M and K follow the zero byte for Down, Up, Right and Left.
  const MoveCase cases[] = {
      {9, 3, console::kDown, 9, 3},  {4, 9, console::kUp, 4, 9},
      {4, 3, console::kLeft, 4, 3},  {6, 9, console::kRight, 6, 9},
      {5, 3, console::kDown, 6, 3},  {5, 3, console::kUp, 4, 3},
      {7, 3, console::kRight, 7, 9}, {7, 9, console::kLeft, 7, 3},
      // Typed capitals act as the arrows; lower-case letters do nothing.
      {5, 3, "P", 6, 3},             {5, 3, "p", 5, 3},
      {5, 3, "H", 4, 3},             {5, 3, "h", 5, 3},
      {5, 3, "M", 5, 9},             {5, 3, "m", 5, 3},
      {5, 9, "K", 5, 3},             {5, 9, "k", 5, 9},
      {5, 9, "x", 5, 9},
  };
  for (const MoveCase& c : cases) {
    PurseFixture f("W", core::MenuCode::DisplayIncome);
    f.run.w.entryRow = static_cast<std::int16_t>(c.row);
    f.run.w.entryColumn = static_cast<std::int16_t>(c.column);
    f.keys.key(c.key);
    const std::string label = "key " + c.key + " at " + std::to_string(c.row) + "," +
                              std::to_string(c.column);
    // Neither D nor Z is queued, so the editor must still be waiting when the keys run out.
    EXPECT_FALSE(f.runUntilKeysEnd([&] { return runIncomeEditor(f.run); })) << label;
    EXPECT_EQ(f.run.w.entryRow, c.expectedRow) << label;
    EXPECT_EQ(f.run.w.entryColumn, c.expectedColumn) << label;
    EXPECT_EQ(f.cell(c.expectedRow, c.expectedColumn).ch, '>') << label;
    // A move has to blank the old cell too, or two markers would stand.
    if (c.row != c.expectedRow || c.column != c.expectedColumn) {
      EXPECT_EQ(f.cell(c.row, c.column).ch, ' ') << label;
    }
  }
}

TEST(RunIncomeEditor, DoneEndsInEitherCaseAndTellsThePromptWhatToAsk) {
  for (const char* done : {"D", "d"}) {
    // The signal follows the column saved by the interrupted prompt, not the editor's own cell:
    // entryColumn is 3 in both runs, yet savedColumn 9 must give AskAmountAgain.
    for (int savedColumn : {3, 9}) {
      PurseFixture f("W", core::MenuCode::InitiateIncome);
      f.run.w.entryRow = 5;
      f.run.w.entryColumn = 3;
      f.run.w.savedColumn = static_cast<std::int16_t>(savedColumn);
      f.keys.type(done);
      ASSERT_TRUE(f.runUntilKeysEnd([&] { return runIncomeEditor(f.run); }));
      EXPECT_EQ(f.run.w.editorReturn,
                savedColumn == 3 ? EditorReturn::AskCodeAgain : EditorReturn::AskAmountAgain)
          << done << savedColumn;
      EXPECT_EQ(f.cell(5, 3).ch, ' ');
    }
  }
}

TEST(RunIncomeEditor, DoneFromTheChangesQuestionSetsNoReturnSignal) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  f.run.w.entryRow = 4;
  f.run.w.entryColumn = 3;
  f.run.w.changeMode = ChangeMode::IncomeChanges;
  // Column 3 would otherwise give AskCodeAgain; the IncomeChanges mode has to win over it.
  f.run.w.savedColumn = 3;
  f.keys.type("D");
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return runIncomeEditor(f.run); }));
  EXPECT_EQ(f.run.w.editorReturn, EditorReturn::None);
}

TEST(RunIncomeEditor, MenuKeyEndsTheEditorWithTheSaveQuestion) {
  for (const char* menu : {"Z", "z"}) {
    PurseFixture f("W", core::MenuCode::DisplayIncome);
    f.run.w.entryRow = 4;
    f.run.w.entryColumn = 3;
    f.keys.type(menu);
    // Answers the save question raised by Z; the editor returns after it and leaves NotSaved for
    // its caller.
    f.keys.type("N");
    ASSERT_TRUE(f.runUntilKeysEnd([&] { return runIncomeEditor(f.run); })) << menu;
    EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::NotSaved) << menu;
  }
}

TEST(RunIncomeEditor, ErrorAtTheCodePromptThenDoneAsksTheSameCodeAgain) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  enterSources(f, 2);
  f.keys.line("E");
  // With two sources stored the entry opens at source 3 on row 6, so these keys lead to row 4,
  // column 9.
  f.keys.type("{UP}{UP}{RIGHT}");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
  EXPECT_EQ(f.cell(4, 9).ch, '>') << "the editor's marker moved";
  EXPECT_EQ(f.text(24, 1, 65), kEditorHelp);

  // A fresh fixture repeats the keys with D added, since the first run was cut off inside the
  // editor.
  PurseFixture g("W", core::MenuCode::InitiateIncome);
  enterSources(g, 2);
  g.keys.line("E");
  g.keys.type("{UP}{UP}{RIGHT}D");
  EXPECT_FALSE(g.runUntilKeysEnd([&] { return showEstimatedIncome(g.run); }));
  EXPECT_EQ(g.cell(6, 3).ch, '>');
  EXPECT_EQ(g.cell(4, 9).ch, ' ');
  EXPECT_EQ(g.run.w.entryRow, 6);
  EXPECT_EQ(g.run.w.entryColumn, 3);
  EXPECT_EQ(g.run.w.currentSource, 3);
  EXPECT_EQ(g.run.w.editorReturn, EditorReturn::None) << "the code prompt has consumed the signal";
  EXPECT_EQ(g.text(24, 1, 42), "Enter Source # 3 . If none, press <ENTER>.");
  EXPECT_EQ(g.run.suite.data.incomes[3].incomeCode, "");
}

TEST(RunIncomeEditor, CorrectionFromAnEntryEditorFollowsEmptyCodesOn) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  enterSources(f, 4);
  f.run.suite.data.incomes[5].incomeCode = "";
  // E at source 5; in the editor R on source 2's code, empty: the prompt
  // moves on as during the entry, to source 3.
  f.keys.line("e");
  // Source 5 is on row 8, so three Ups reach source 2 on row 5.
  f.keys.type("{UP}{UP}{UP}R");
  f.keys.line("");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
  // An empty answer stores the vacant code, and outside the changes mode enterIncomeCode then
  // steps on to source 3, although SRC3 is already there.
  EXPECT_EQ(f.run.suite.data.incomes[2].incomeCode, "-----");
  EXPECT_EQ(f.text(24, 1, 42), "Enter Source # 3 . If none, press <ENTER>.");
  EXPECT_EQ(f.cell(6, 3).ch, '>');
}

TEST(RunIncomeEditor, ErrorAtAPromptReachedThroughTheChangesEditorAsksAgain) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  enterSources(f, 2);
  static_cast<void>(showEstimatedIncome(f.run));
  f.keys.type("Y");
  f.keys.type("R");
  f.keys.line("E");  // an inner editor over the code prompt of source 1
  f.keys.type("{DOWN}D");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return askIncomeChanges(f.run); }));
  EXPECT_EQ(f.run.suite.data.incomes[1].incomeCode, "SRC1") << "E is not taken as the code";
  EXPECT_EQ(f.text(24, 1, 42), "Enter Source # 1 . If none, press <ENTER>.");
  // Down took the inner editor to row 5; after D the prompt has to be back on its own cell in row
  // 4.
  EXPECT_EQ(f.cell(4, 3).ch, '>');
  EXPECT_EQ(f.cell(5, 3).ch, ' ');
}

TEST(RunIncomeEditor, ErrorAtAnAmountReachedThroughTheChangesEditorAsksAgain) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  enterSources(f, 2);
  static_cast<void>(showEstimatedIncome(f.run));
  // Right before R picks the amount cell, so the amount prompt opens instead of the code prompt.
  f.keys.type("Y{RIGHT}R");
  f.keys.line("e");
  f.keys.type("D");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return askIncomeChanges(f.run); }));
  EXPECT_EQ(f.run.suite.data.incomes[1].incomeFigure, 10.0f);
  EXPECT_EQ(f.text(24, 1, 30), "Enter amount of Source:  1 ?  ");
  EXPECT_EQ(f.cell(4, 9).ch, '>');
}

TEST(RunIncomeEditor, CorrectionLeftWithDoneShowsTheStoredValueAgain) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  enterSources(f, 2);
  static_cast<void>(showEstimatedIncome(f.run));
  f.keys.type("Y{RIGHT}R");
  // D at the amount prompt leaves the correction but not the editor, which still takes the moves
  // that follow.
  f.keys.line("D");
  f.keys.type("{LEFT}{DOWN}R");
  f.keys.line("d");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return askIncomeChanges(f.run); }));
  // Row 4 has lost its marker, while row 5 carries the one of the waiting editor.
  EXPECT_EQ(f.text(4, 2, 16), "1 SRC1     10.00");
  EXPECT_EQ(f.text(5, 2, 16), "2>SRC2     20.00");
  EXPECT_EQ(f.text(24, 1, 65), kEditorHelp);
}

TEST(RunIncomeEditor, MenuAnsweredNoInAnAmountReachedThroughRightEndsAtOnce) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  enterSources(f, 2);
  static_cast<void>(showEstimatedIncome(f.run));
  f.keys.type("Y{RIGHT}R");
  f.keys.line("Z");
  f.keys.type("N");
  // N was the last key queued, so a true result proves that neither the editor nor the changes
  // question asked for another.
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return askIncomeChanges(f.run); })) << f.dump();
  EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::NotSaved);
  EXPECT_EQ(f.run.suite.data.incomes[1].incomeFigure, 10.0f);
}

TEST(RunIncomeEditor, NestedErrorKeepsTheOuterPromptsPosition) {
  // E at source 3's code; in that editor R on source 1's amount, E again,
  // D, the amount of source 1 is asked again; 0; D: back to source 3's code.
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  enterSources(f, 2);
  f.keys.line("E");
  f.keys.type("{UP}{UP}{RIGHT}R");
  f.keys.line("E");
  f.keys.type("D");
  // A plain 0 is stored without the frequency question, so the next D goes to the outer editor.
  f.keys.line("0");
  f.keys.type("D");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showEstimatedIncome(f.run); }));
  EXPECT_EQ(f.run.suite.data.incomes[1].incomeFigure, 0.0f);
  EXPECT_EQ(f.text(24, 1, 42), "Enter Source # 3 . If none, press <ENTER>.");
  EXPECT_EQ(f.cell(6, 3).ch, '>');
  // With both editors ended, the saved position is expected to be cleared again.
  EXPECT_EQ(f.run.w.savedRow, 0);
  EXPECT_EQ(f.run.w.savedColumn, 0);
}

// --- number check ---

struct NumberCase {
  std::string text;
  EntryKind kind;
  float value;
};

TEST(CheckNumberEntry, PassesDigitsBlanksAndPointsAndNamesCommandLetters) {
  // Blanks are skipped, so 1 2 0 reads as 120, and a second full stop ends the number, so 1.2.5
  // gives 1.2. Text without a digit counts as 0.
  const NumberCase cases[] = {
      {"12.50", EntryKind::Number, 12.5f},    {"", EntryKind::Number, 0},
      {"   ", EntryKind::Number, 0},          {".", EntryKind::Number, 0},
      {"...", EntryKind::Number, 0},          {" 1 2 0 ", EntryKind::Number, 120},
      {"1.2.5", EntryKind::Number, 1.2f},     {"0", EntryKind::Number, 0},
      {"e", EntryKind::CommandLetter, 0},     {"E", EntryKind::CommandLetter, 0},
      {"d", EntryKind::CommandLetter, 0},     {"Z", EntryKind::CommandLetter, 0},
      {"h", EntryKind::CommandLetter, 0},
  };
  for (const NumberCase& c : cases) {
    PurseFixture f;
    const NumberEntry entry = checkNumberEntry(f.run, c.text, NumberForm::FullRow);
    EXPECT_EQ(entry.kind, c.kind) << '"' << c.text << '"';
    EXPECT_EQ(entry.value, c.value) << '"' << c.text << '"';
    EXPECT_EQ(f.row(24), std::string(80, ' ')) << "no message for " << c.text;
  }
}

TEST(CheckNumberEntry, RefusesEverythingElseAfterOneKey) {
  // Commas, signs, slashes and exponents are refused, and so are R and a doubled letter. Forty
  // nines are plain digits but exceed the largest float, about 3.4e38.
  const std::string refused[] = {"1,200", "-5", "12a", "1e5", "1/2", "ee", "R",
                                 std::string(40, '9')};
  for (const std::string& text : refused) {
    PurseFixture f;
    f.keys.type(" ");
    EXPECT_EQ(checkNumberEntry(f.run, text, NumberForm::FullRow).kind, EntryKind::Rejected)
        << text;
    EXPECT_EQ(f.keys.keysLeft(), 0u) << "waited for a key: " << text;
    EXPECT_EQ(f.row(24), std::string(80, ' ')) << "blanked again: " << text;
  }
}

TEST(CheckNumberEntry, FullRowMessage) {
  PurseFixture f;
  EXPECT_FALSE(f.runUntilKeysEnd(
      [&] { checkNumberEntry(f.run, "1,200", NumberForm::FullRow); }));
  // The message takes 44 characters, and 36 blanks fill the row to column 80.
  EXPECT_EQ(f.row(24), "Your entry, 1,200 is in error. Press any key" + std::string(36, ' '));
  EXPECT_EQ(f.cell(24, 1).fg, 14);  // prompt colour
  EXPECT_EQ(f.cell(24, 80).bg, 0);
}

TEST(CheckNumberEntry, ColumnTwentyMessageKeepsTheLeftColumns) {
  PurseFixture f;
  console::locate(f.con.screen, 24, 1);
  console::print(f.con.screen, "Totfree     12.00");
  EXPECT_FALSE(f.runUntilKeysEnd(
      [&] { checkNumberEntry(f.run, "12a", NumberForm::Column20); }));
  EXPECT_EQ(f.text(24, 1, 19), "Totfree     12.00  ");
  // Columns 20 to 80 are 61 characters: 42 of message and 19 blanks.
  EXPECT_EQ(f.text(24, 20, 61), "Your entry, 12a is in error. Press any key" + std::string(19, ' '));
  // With a key queued the call finishes, which shows that the blanking also starts at column 20
  // and spares Totfree.
  PurseFixture g;
  g.keys.type(" ");
  console::locate(g.con.screen, 24, 1);
  console::print(g.con.screen, "Totfree");
  checkNumberEntry(g.run, "12a", NumberForm::Column20);
  EXPECT_EQ(g.row(24), "Totfree" + std::string(73, ' '));
}

}  // namespace
}  // namespace purserep
