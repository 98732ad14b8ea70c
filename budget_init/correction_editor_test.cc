/*
 * Drives the correction editor of the budget table with scripted keys and checks the screen, the
 * items and the editor's working fields. The first test checks the cursor rules alone; the rest
 * draw a 30-item table, place the cursor, script the keys and run runCorrectionEditor through
 * step. step tells whether the editor came to its end with those keys: false means it was still
 * waiting for input, so its screen can be read in the middle of its work.
 */
#include <gtest/gtest.h>

#include <string>

#include "budget_init/budget_table.h"
#include "budget_init/tally_test_support.h"
#include "console/scripted_backend.h"

namespace tallyset {
namespace {

using test_support::TallyFixture;

// Rows 4 to 22 hold items 1 to 19 on the left and 20 to 38 on the right, so the item count decides
// which cells can be reached. With 20 items, right from (6,41) ends at (4,56), the one item row on
// the right; with 19 the cursor stays.
TEST(EditorCursor, MovesAsTheTablesSay) {
  const struct {
    CursorSpot from;
    char key;
    int itemCount;
    // Rows 4 to 3 + timePaymentCount have the extra stops 9, 14 and 22; with 2 accounts, right
    // from (6,3) goes straight to 32.
    int timePaymentCount;
    CursorSpot to;
  } cases[] = {
      // Right along a time-payment row, and past the code of another item.
      {{4, 3}, 'M', 38, 2, {4, 9}},
      {{4, 9}, 'M', 38, 2, {4, 14}},
      {{4, 14}, 'M', 38, 2, {4, 22}},
      {{4, 22}, 'M', 38, 2, {4, 32}},
      {{6, 3}, 'M', 38, 2, {6, 32}},
      {{6, 32}, 'M', 38, 2, {6, 41}},
      {{6, 41}, 'M', 20, 2, {4, 56}},  // 20 items: only row 4 has a right half
      {{6, 41}, 'M', 19, 2, {6, 41}},  // no right half
      {{6, 56}, 'M', 38, 2, {6, 62}},
      {{6, 62}, 'M', 38, 2, {6, 71}},
      {{6, 71}, 'M', 38, 2, {6, 71}},
      // Left.
      {{6, 71}, 'K', 38, 2, {6, 62}},
      {{6, 62}, 'K', 38, 2, {6, 56}},
      {{6, 56}, 'K', 38, 2, {6, 41}},
      {{6, 41}, 'K', 38, 2, {6, 32}},
      {{6, 32}, 'K', 38, 2, {6, 3}},
      {{5, 32}, 'K', 38, 2, {5, 22}},
      {{5, 22}, 'K', 38, 2, {5, 14}},
      {{5, 14}, 'K', 38, 2, {5, 9}},
      {{5, 9}, 'K', 38, 2, {5, 3}},
      {{5, 3}, 'K', 38, 2, {5, 3}},
      // A column that is no cursor stop: right and left act as down.
      {{5, 43}, 'M', 38, 2, {6, 43}},
      {{5, 43}, 'K', 38, 2, {6, 43}},
      {{5, 1}, 'M', 38, 2, {6, 1}},
      // Down out of the last time-payment item lands on the payment.
      {{5, 9}, 'P', 38, 2, {6, 32}},
      {{5, 22}, 'P', 38, 2, {6, 32}},
      {{4, 14}, 'P', 38, 2, {5, 14}},
      {{5, 3}, 'P', 38, 2, {6, 3}},
      {{4, 9}, 'P', 38, 0, {5, 32}},
      // Neither down nor up wraps.
      {{22, 3}, 'P', 38, 2, {22, 3}},
      {{4, 3}, 'H', 38, 2, {4, 3}},
      {{10, 62}, 'H', 38, 2, {9, 62}},
      // Below the last item the cursor is kept on the last item row.
      {{15, 3}, 'P', 12, 2, {15, 3}},
      {{8, 62}, 'P', 24, 2, {8, 62}},
      // Other keys leave it.
      {{7, 32}, 'X', 38, 2, {7, 32}},
  };
  for (const auto& c : cases) {
    const CursorSpot moved = keepCursorOnItemRow(moveEditorCursor(c.from, c.key, c.itemCount, c.timePaymentCount),
                                                 c.itemCount);
    EXPECT_EQ(moved, c.to) << "from (" << c.from.row << "," << c.from.column << ") key " << c.key
                           << " items " << c.itemCount << " tp " << c.timePaymentCount << ": got ("
                           << moved.row << "," << moved.column << ")";
  }
}

// A list of 30 items, 3 of them time-payment accounts, MISC last.
struct EditorFixture : TallyFixture {
  // Codes and payments made from the item number let a cell be traced to its item: item 5 shows
  // 50.00. The 3 accounts fill rows 4 to 6 on the left.
  EditorFixture() {
    auto& data = run.suite.data;
    data.itemCount = 30;
    data.timePaymentCount = 3;
    for (int i = 1; i <= 30; ++i) {
      it(i).itemCode = i == 30 ? "MISC" : "I" + std::to_string(i);
      it(i).payment = 10.0f * static_cast<float>(i);
      it(i).frequency = "M";
    }
  }
  // The saved position starts equal to the cursor; tests that need D to return elsewhere change it
  // after this call. Item 7 is corrected by none of the tests, so an index that is not put back
  // shows.
  void startAt(int row, int column) {
    drawBudgetTable(run);
    run.w.entryRow = static_cast<std::int16_t>(row);
    run.w.entryColumn = static_cast<std::int16_t>(column);
    run.w.savedRow = static_cast<std::int16_t>(row);
    run.w.savedColumn = static_cast<std::int16_t>(column);
    run.w.currentItem = 7;
  }
};

// R turns the cursor cell into an item index and runs the entry step of its column: row 5 on the
// left is item 2, row 6 on the right is 20 + 2 = 22. No answer follows, so the correction is still
// open when the checks run.
TEST(CorrectionEditor, ReadyCallsTheFieldStepOfTheColumnAsACorrection) {
  const struct {
    int row;
    int column;
    int item;
    const char* prompt;
    int blanks;
  } cases[] = {
      {5, 3, 2, "Enter code (5 letters or less). If none, press <ENTER>.", 5},
      {5, 9, 2, "Enter ANNUAL Interest Rate (Format `.000').If none, enter '0' ", 5},
      {5, 14, 2, "Enter  Escrow (ENTER '0' IF NONE)", 6},
      {5, 22, 2, "Enter Balance (Omit '$') ", 9},
      {8, 32, 5, "Enter payment required when due. ", 8},
      {8, 41, 5, "Enter how often paid ", 1},
      {6, 56, 22, "Enter code (5 letters or less). If none, press <ENTER>.", 5},
      {6, 62, 22, "Enter payment required when due. ", 8},
      {6, 71, 22, "Enter how often paid ", 1},
  };
  for (const auto& c : cases) {
    EditorFixture f;
    f.startAt(c.row, c.column);
    f.keys.type("R");
    EXPECT_FALSE(f.step(runCorrectionEditor)) << c.column;
    EXPECT_TEXT_AT(f, 24, 1, c.prompt) << "column " << c.column;
    EXPECT_EQ(f.run.w.correctingField, 1) << c.column;
    EXPECT_EQ(f.run.w.currentItem, c.item) << c.column;
    EXPECT_EQ(f.run.w.savedItem, 7) << c.column;
    // The marker takes the cell's own column, so the erased value begins one column further right.
    EXPECT_EQ(f.text(c.row, c.column + 1, c.blanks), std::string(static_cast<size_t>(c.blanks), ' '))
        << "old value erased at column " << c.column;
  }
}

TEST(CorrectionEditor, ACorrectedValueIsStoredAndTheEditorGoesOnFromTheCell) {
  EditorFixture f;
  f.startAt(5, 3);
  f.keys.type("R");
  f.keys.line("rent");
  // P moves the cursor to row 6, away from the saved row 5; without it, the checks below could not
  // tell D's return from standing still.
  f.keys.type("PD");
  ASSERT_TRUE(f.step(runCorrectionEditor)) << f.dump();
  EXPECT_EQ(f.it(2).itemCode, "RENT");
  EXPECT_TEXT_AT(f, 5, 4, "RENT ");
  EXPECT_EQ(f.run.w.currentItem, 7) << "currentItem is put back";
  EXPECT_EQ(f.run.w.correctingField, 0);
  // Ended with D: back at the saved position, no marker left on row 6.
  EXPECT_EQ(f.run.w.entryRow, 5);
  EXPECT_EQ(f.run.w.entryColumn, 3);
  EXPECT_EQ(f.text(6, 3, 1), " ");
  EXPECT_EQ(f.text(5, 3, 1), ">");
  EXPECT_EQ(f.cell(5, 3).fg, f.colour(core::markerFg));
}

TEST(CorrectionEditor, ACorrectedPaymentAsksTheFrequencyAgainAndTheCursorStaysOnThePayment) {
  EditorFixture f;
  f.run.suite.session.sessionMonth = 1;
  // With the week known, a weekly budget needs no week question in enterDueMonth, which would use
  // up keys meant for later prompts.
  f.run.suite.session.weekOfMonth = 2;
  f.run.suite.data.incomeSavingsInitiated = 1;
  f.startAt(8, 32);
  f.keys.type("R");
  f.keys.line("80");
  f.keys.line("q");
  // Month 3 is 2 months after session month 1, within the 3 a quarterly item may lie ahead; 5
  // would be refused.
  f.keys.line("3");  // next due in March
  f.keys.line("0");  // not behind
  EXPECT_FALSE(f.step(runCorrectionEditor)) << f.dump();
  EXPECT_FLOAT_EQ(f.it(5).payment, 80);
  EXPECT_EQ(f.it(5).frequency, "Q");
  for (int m : {3, 6, 9, 12}) EXPECT_EQ(f.it(5).dueMonthFlag[static_cast<size_t>(m)], 1) << m;
  EXPECT_EQ(f.run.w.correctingField, 0);
  EXPECT_EQ(f.run.w.entryColumn, 32);
  // The blank at column 41 shows that the frequency question left no marker behind.
  EXPECT_TEXT_AT(f, 8, 32, ">   80.00 Q ");
  EXPECT_EQ(f.trimmedRow(24), "Use Arrow keys to move Cursor. R=Ready to correct. D=Done  Z=Menu");
}

TEST(CorrectionEditor, ACodeLeftBlankMovesTheCursorToTheNextCode) {
  EditorFixture f;
  f.startAt(8, 3);
  f.keys.type("R");
  f.keys.line("");
  EXPECT_FALSE(f.step(runCorrectionEditor));
  EXPECT_EQ(f.it(5).itemCode, "-----");
  EXPECT_EQ(f.run.w.entryRow, 9);
  EXPECT_EQ(f.run.w.entryColumn, 3);
  EXPECT_EQ(f.text(9, 3, 1), ">");
}

TEST(CorrectionEditor, PlainLettersMoveLikeTheArrows) {
  EditorFixture f;
  f.startAt(4, 3);
  // The keys lead from (4,3) to (4,9), (4,14), (4,9), (5,9), (6,9) and (5,9), and the arrow to
  // (6,9). Row 6 is item 3, still a time-payment account, so column 9 is kept.
  f.keys.type("MMkPpH");  // right, right, left, down, down, up
  f.keys.key(console::kDown);
  EXPECT_FALSE(f.step(runCorrectionEditor));
  EXPECT_EQ(f.run.w.entryRow, 6);
  EXPECT_EQ(f.run.w.entryColumn, 9);
  EXPECT_EQ(f.text(6, 9, 1), ">");
  EXPECT_EQ(f.text(4, 9, 1), " ") << "the marker is erased where it was";
  EXPECT_TEXT_AT(f, 24, 1, "Use Arrow keys to move Cursor. R=Ready to correct. D=Done  Z=Menu");
  EXPECT_EQ(f.cell(24, 1).fg, f.colour(core::promptFg));
}

// The line follows the saved position, not the cursor at (10,41). Row 5 is item 2, a time-payment
// account, yet Reviewing gives it the other line; row 6 at column 62 is item 22, although the left
// half of that row is an account.
TEST(CorrectionEditor, DoneShowsTheHelpLineOfTheSavedItem) {
  const struct {
    int savedRow;
    int savedColumn;
    ReviewMode reviewMode;
    const char* line;
  } cases[] = {
      {5, 14, ReviewMode::Off,
       "Enter all Time-Payment Accounts 1st.  D=Done  E=Error  Z=Menu  H=Help"},
      {8, 32, ReviewMode::Off,
       "Enter other items to be budgeted .  D=Done  E=Error  Z=Menu  H=Help"},
      {5, 14, ReviewMode::Reviewing,
       "Enter other items to be budgeted .  D=Done  E=Error  Z=Menu  H=Help"},
      {6, 62, ReviewMode::Off,
       "Enter other items to be budgeted .  D=Done  E=Error  Z=Menu  H=Help"},
  };
  for (const auto& c : cases) {
    EditorFixture f;
    f.startAt(10, 41);
    f.run.w.savedRow = static_cast<std::int16_t>(c.savedRow);
    f.run.w.savedColumn = static_cast<std::int16_t>(c.savedColumn);
    f.run.w.reviewMode = c.reviewMode;
    f.keys.type("D");
    ASSERT_TRUE(f.step(runCorrectionEditor));
    EXPECT_EQ(f.trimmedRow(23), c.line) << c.savedRow << "," << c.savedColumn;
    EXPECT_EQ(f.cell(23, 1).bg, f.colour(core::helpLineBg));
    EXPECT_EQ(f.text(c.savedRow, c.savedColumn, 1), ">");
    EXPECT_EQ(f.text(10, 41, 1), " ");
  }
}

// Column 1 holds the item number, which a marker drawn at this saved position would overwrite.
TEST(CorrectionEditor, DoneAtTheStartOfAnItemRowLeavesNoMarker) {
  EditorFixture f;
  f.startAt(9, 3);
  f.run.w.savedRow = 9;
  f.run.w.savedColumn = 1;
  f.keys.type("D");
  ASSERT_TRUE(f.step(runCorrectionEditor));
  EXPECT_TEXT_AT(f, 9, 1, " 6 I6");
  EXPECT_EQ(f.run.w.entryColumn, 1);
}

TEST(CorrectionEditor, ZAsksTheSaveQuestionAndEndsTheEditor) {
  EditorFixture f;
  f.startAt(4, 3);
  f.keys.type("ZN");
  ASSERT_TRUE(f.step(runCorrectionEditor));
  EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::NotSaved);
  EXPECT_TEXT_AT(f, 24, 1, "Save data? (Y/N)");
}

// A correction left with D stores nothing: the cells show the item again and
// the next entry step is no correction.
TEST(CorrectionEditor, ACorrectionLeftWithDoneRestoresTheRow) {
  EditorFixture f;
  f.startAt(8, 32);
  f.keys.type("R");
  // This D is a typed line that answers the payment prompt and leaves the correction; the next is
  // a single key that ends the editor.
  f.keys.line("D");
  f.keys.type("D");
  ASSERT_TRUE(f.step(runCorrectionEditor)) << f.dump();
  EXPECT_EQ(f.run.w.correctingField, 0);
  EXPECT_FLOAT_EQ(f.it(5).payment, 50.0f);
  EXPECT_TEXT_AT(f, 8, 33, "   50.00");
  EXPECT_TEXT_AT(f, 8, 42, "M");
}

}  // namespace
}  // namespace tallyset
