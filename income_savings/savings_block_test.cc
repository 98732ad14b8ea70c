/*
 * Plays typed answers into the SAVINGS block and compares the screen cell by cell with the stored
 * figures. showSavings either draws the stored block or asks for total savings and then a code and
 * an amount per reserve account, after which the totals follow. askSavingsChanges covers the later
 * corrections and, in an initiate pass, the checking balance. A false result from runUntilKeysEnd
 * means that the code was still waiting for a key, so many tests run the same dialogue several
 * times, with a few more keys per run, to see its successive screens. The block fills columns 2 to
 * 17 of rows 13 to 24, and the prompts start at column 20.
 */
#include <string>

#include <gtest/gtest.h>

#include "income_savings/purse_test_support.h"
#include "income_savings/savings_block.h"

namespace purserep {
namespace {

using testing::PurseFixture;

const std::string kEditorHelp = "Arrow keys move cursor. R=Ready to correct. D=Done. Z=Menu";

// Accounts are numbered from 1 and index the array directly, so account 1 is element 1.
core::ReserveAccount& reserve(PurseFixture& f, int account) {
  return f.run.suite.data.reserves[static_cast<size_t>(account)];
}

// A data set that has been through a pass: no first-time explanation.
PurseFixture& initiated(PurseFixture& f) {
  f.run.suite.data.incomeSavingsInitiated = 1;
  return f;
}

// Right part of a prompt row: columns 20 to 80.
std::string right(const PurseFixture& f, int row) { return f.row(row, 20, 80); }
// Fills a prompt up to the 61 cells that right() returns. The text must not be longer than 61
// characters, or the unsigned subtraction wraps.
std::string padded(const std::string& text) { return text + std::string(61 - text.size(), ' '); }

TEST(ShowSavings, DisplayPassShowsTheStoredBlock) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  auto& data = f.run.suite.data;
  data.totalSavings = 900;
  reserve(f, 1) = {"TAXES", 120.5f};
  reserve(f, 2) = {"-----", 0};
  reserve(f, 3) = {"INS", 80};
  // The stored totals are shown as they are, not worked out again.
  data.totalReserves = 1;
  // Working the totals out again would give 200.50 in reserve and 699.50 free. The made-up 1 and 2
  // therefore show that the display path leaves them alone.
  data.freeSavings = 2;
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return showSavings(f.run); }));
  // Sixteen tildes run from column 2 to 17 and the nine-character title is laid over columns 6 to
  // 14, which leaves four tildes before it and three after it.
  EXPECT_EQ(f.row(13, 1, 17), " ~~~~ SAVINGS ~~~");
  EXPECT_EQ(f.row(14, 1, 17), " Totsvgs   900.00");
  EXPECT_EQ(f.row(15, 1, 17), " " + std::string(16, '~'));
  // Account n stands on row n + 15. The number is at column 2, the code fills columns 4 to 8 and
  // the amount fills columns 10 to 17.
  EXPECT_EQ(f.row(16, 1, 17), " 1 TAXES   120.50");
  EXPECT_EQ(f.row(17, 1, 17), " 2 -----     0.00");
  EXPECT_EQ(f.row(18, 1, 17), " 3 INS      80.00");
  // Account 5 was not set up and has an empty code. The stored block still shows its row, with
  // five blanks for the code.
  EXPECT_EQ(f.row(20, 1, 17), " 5           0.00");
  EXPECT_EQ(f.row(21, 1, 17), "         ~~~~~~~~");
  // The stored block writes this label in capitals and the entry path writes "Totrsrv", so the
  // label also tells which path drew the row.
  EXPECT_EQ(f.row(22, 1, 17), " TOTRSRV     1.00");
  EXPECT_EQ(f.row(23, 1, 17), " " + std::string(16, '~'));
  EXPECT_EQ(f.row(24, 1, 17), " Totfree     2.00");
}

TEST(ShowSavings, DisplayPassEntersABlockThatWasNeverEntered) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  initiated(f);
  // The initiated flag does not prevent the entry: account 1 still has an empty code, and that
  // alone makes a display pass ask for the figures.
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showSavings(f.run); }));
  EXPECT_EQ(f.cell(14, 9).ch, '>');
  EXPECT_EQ(right(f, 23), padded("E=Error  Z=Menu  H=Help"));
  EXPECT_EQ(right(f, 24), padded("Total Savings? ? "));
  EXPECT_GE(f.keys.pauses(), 1);  // the short pause before the question
}

// On a data set never through a pass the savings explanation follows the
// pause, and its key dismisses it; keys typed during the pause are the
// answer already, and the explanation is left out, so that none is lost.
TEST(ShowSavings, KeysTypedDuringThePauseReachTheTotal) {
  const struct {
    const char* what;
    bool typedAhead;
  } cases[] = {{"typed after the pause", false}, {"typed during the pause", true}};
  for (const auto& c : cases) {
    PurseFixture f("W", core::MenuCode::InitiateIncome);
    if (c.typedAhead) {
      // If the explanation came up here, it would swallow the "1" and the total would be 200.
      f.keys.typeAhead("1200\r");
    } else {
      // If the explanation did not come up here, the "9" would become part of the answer and the
      // total would be 91200.
      f.keys.type("9");  // dismisses the explanation
      f.keys.line("1200");
    }
    // Both cases end at the code prompt for account 1, for which no key is queued.
    EXPECT_FALSE(f.runUntilKeysEnd([&] { return showSavings(f.run); })) << c.what;
    EXPECT_EQ(f.row(14, 1, 17), " Totsvgs  1200.00") << c.what;
    EXPECT_EQ(f.run.suite.data.totalSavings, 1200) << c.what;
  }
}

TEST(ShowSavings, SkippingEveryAccountLeavesAllSavingsFree) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  initiated(f);
  f.keys.line("500");
  // An empty entry marks one account as vacant and moves on to the next, so five are needed to get
  // past account 5.
  for (int account = 1; account <= 5; ++account) f.keys.line("");
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return showSavings(f.run); })) << f.dump();
  EXPECT_EQ(f.row(14, 1, 17), " Totsvgs   500.00");
  for (int account = 1; account <= 5; ++account) {
    EXPECT_EQ(reserve(f, account).reserveCode, "-----");
    EXPECT_EQ(f.row(account + 15, 1, 17), " " + std::to_string(account) + " -----     0.00");
  }
  EXPECT_EQ(f.row(22, 1, 17), " Totrsrv     0.00");
  EXPECT_EQ(f.row(24, 1, 17), " Totfree   500.00");
  EXPECT_EQ(f.run.suite.data.totalReserves, 0);
  EXPECT_EQ(f.run.suite.data.freeSavings, 500);
  // The code prompt uses row 25 for its "If none" hint, and the closing rows have to blank it.
  EXPECT_EQ(right(f, 25), std::string(61, ' '));
}

TEST(ShowSavings, ReserveEntryAsksCodeThenAmountAndTotalsThem) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  initiated(f);
  f.keys.line("1000.5");
  f.keys.line("Car");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showSavings(f.run); }));
  // The marker has moved from the code column, 3, to the amount column, 9. The old one must be
  // erased, or two cells would seem to be waiting for input.
  EXPECT_EQ(f.cell(16, 9).ch, '>');
  EXPECT_EQ(f.cell(16, 3).ch, ' ');
  EXPECT_EQ(f.row(16, 1, 8), " 1 Car  ");
  EXPECT_EQ(right(f, 24), padded("Enter amt. in Rsrve Acct  1 ? "));

  PurseFixture g("W", core::MenuCode::InitiateIncome);
  initiated(g);
  g.keys.line("1000.5");
  reserve(g, 3) = {"OLD", 40};  // from an earlier pass
  // Accounts 1 and 2 add up to 200 + 50.25 = 250.25, which leaves 1000.50 - 250.25 = 750.25 free.
  // The "-----" stands in place of a third code and has no amount after it.
  for (const char* typed : {"Car", "200", "ins", "50.25", "-----"}) g.keys.line(typed);
  ASSERT_TRUE(g.runUntilKeysEnd([&] { return showSavings(g.run); })) << g.dump();
  EXPECT_EQ(g.row(16, 1, 17), " 1 Car     200.00");
  // The code is kept as typed, without a change to capitals.
  EXPECT_EQ(g.row(17, 1, 17), " 2 ins      50.25");
  // A typed "-----" ends the accounts, and the row holds nothing.
  EXPECT_EQ(g.row(18, 1, 17), " 3 -----     0.00");
  // The 40 from the earlier pass has to go together with its code; if it stayed, the reserves
  // would total 290.25.
  EXPECT_EQ(reserve(g, 3).reserveAmount, 0);
  // Accounts 4 and 5 are not asked for after the "-----", so their rows are not drawn in this
  // entry.
  EXPECT_EQ(g.row(19, 1, 17), std::string(17, ' '));
  EXPECT_EQ(g.row(22, 1, 17), " Totrsrv   250.25");
  EXPECT_EQ(g.row(24, 1, 17), " Totfree   750.25");
  EXPECT_FLOAT_EQ(g.run.suite.data.freeSavings, 750.25f);
}

TEST(ShowSavings, CodePromptAndItsRefusalOfLongCodes) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  initiated(f);
  // The first empty line answers the total savings question, so the code prompt comes next.
  f.keys.line("");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showSavings(f.run); }));
  EXPECT_EQ(f.row(14, 1, 17), " Totsvgs     0.00");  // the empty entry is 0
  EXPECT_EQ(right(f, 24), padded("Enter code of Reserve acct # 1  (5 letters or less) "));
  EXPECT_EQ(right(f, 25), padded("If none, press <ENTER>. (Z=Menu)"));
  EXPECT_EQ(f.cell(16, 3).ch, '>');

  PurseFixture g("W", core::MenuCode::InitiateIncome);
  initiated(g);
  g.keys.line("");
  // Seven characters against a limit of five.
  g.keys.line("TOOLONG");
  EXPECT_FALSE(g.runUntilKeysEnd([&] { return showSavings(g.run); }));
  EXPECT_EQ(right(g, 24), padded("Your entry, TOOLONG, is over 5 characters. Press any key."));

  PurseFixture h("W", core::MenuCode::InitiateIncome);
  initiated(h);
  h.keys.line("");
  h.keys.line("TOOLONG");
  h.keys.type("x");
  EXPECT_FALSE(h.runUntilKeysEnd([&] { return showSavings(h.run); }));
  EXPECT_EQ(right(h, 24), padded("Enter code of Reserve acct # 1  (5 letters or less) "));
  // The refused text is not stored. The code stays empty, which showSavings reads as a block that
  // has not been entered.
  EXPECT_EQ(reserve(h, 1).reserveCode, "");
}

TEST(ShowSavings, ReserveAmountInErrorGetsTheFullRowMessage) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  initiated(f);
  f.keys.line("10");
  f.keys.line("TAX");
  // The comma makes the entry invalid; it is not taken as a thousands separator.
  f.keys.line("1,200");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showSavings(f.run); }));
  // This message starts at column 1 and covers the prompt: 44 characters and 36 blanks make the 80
  // columns.
  EXPECT_EQ(f.row(24), "Your entry, 1,200 is in error. Press any key" + std::string(36, ' '));

  PurseFixture g("W", core::MenuCode::InitiateIncome);
  initiated(g);
  for (const char* typed : {"10", "TAX", "1,200"}) g.keys.line(typed);
  // The key dismisses the message, and the next line is taken as the amount of the same account,
  // so the code "TAX" need not be typed again.
  g.keys.type("x");
  g.keys.line("12.5");
  EXPECT_FALSE(g.runUntilKeysEnd([&] { return showSavings(g.run); }));
  EXPECT_EQ(g.row(16, 1, 17), " 1 TAX      12.50");
  EXPECT_FLOAT_EQ(reserve(g, 1).reserveAmount, 12.5f);
}

TEST(ShowSavings, FirstPassExplainsTheSavingsBeforeTheQuestion) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);  // incomeSavingsInitiated is 0
  // With no key queued the run stops inside the explanation, so its text can be read from the
  // screen.
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showSavings(f.run); }));
  EXPECT_EQ(f.text(9, 11, 58), "If you have no savings, press enter at each prompt. If you");
  EXPECT_EQ(f.text(16, 11, 52), "as you use for your budget-account. (Press any key.)");

  PurseFixture g("W", core::MenuCode::InitiateIncome);
  g.keys.type("x");
  EXPECT_FALSE(g.runUntilKeysEnd([&] { return showSavings(g.run); }));
  EXPECT_EQ(g.text(9, 11, 10), std::string(10, ' '));  // screen put back
  EXPECT_EQ(right(g, 24), padded("Total Savings? ? "));
}

TEST(EnterTotalSavings, HelpShowsTheSavingsTextAndAsksAgain) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  initiated(f);
  // The data set counts as initiated, so the text that appears here comes from the H and not from
  // the first-pass explanation.
  f.keys.line("H");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showSavings(f.run); }));
  EXPECT_EQ(f.text(12, 11, 58), "savings account. Each payday, after you have budgeted the ");
  EXPECT_EQ(f.cell(12, 11).bg, 7);  // help box: black on white
  EXPECT_EQ(f.cell(12, 8).bg, 4);   // the shadow

  PurseFixture g("W", core::MenuCode::InitiateIncome);
  initiated(g);
  g.keys.line("H");
  // This key closes the box and is not part of the answer; the 75 after it goes to the repeated
  // question.
  g.keys.type("x");
  g.keys.line("75");
  EXPECT_FALSE(g.runUntilKeysEnd([&] { return showSavings(g.run); }));
  EXPECT_EQ(g.text(12, 11, 10), std::string(10, ' '));
  EXPECT_EQ(g.row(14, 1, 17), " Totsvgs    75.00");
}

TEST(EnterReserveCode, HelpAtTheLastAccountShowsTheSavingsText) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  initiated(f);
  f.keys.line("1");
  // Four skipped accounts bring the prompt to account 5 on row 20, the last place where a code is
  // asked for.
  for (int account = 1; account <= 4; ++account) f.keys.line("");
  f.keys.line("h");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showSavings(f.run); }));
  EXPECT_EQ(f.text(9, 11, 58), "If you have no savings, press enter at each prompt. If you");
  EXPECT_EQ(f.row(24, 20, 80), std::string(61, ' '));  // the prompt rows blanked first

  PurseFixture g("W", core::MenuCode::InitiateIncome);
  initiated(g);
  g.keys.line("1");
  for (int account = 1; account <= 4; ++account) g.keys.line("");
  g.keys.line("h");
  g.keys.type("x");
  EXPECT_FALSE(g.runUntilKeysEnd([&] { return showSavings(g.run); }));
  // Help must come back to the account it was called from, with the marker on row 20 again, and
  // not start over at account 1.
  EXPECT_EQ(right(g, 24), padded("Enter code of Reserve acct # 5  (5 letters or less) "));
  EXPECT_EQ(g.cell(20, 3).ch, '>');
}

// While the savings changes run, "Total Savings? " goes without the
// first-pass explanation.
TEST(EnterTotalSavings, NoFirstPassExplanationWhileSavingsChangesRun) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  // With the flag at 0 the explanation would normally appear, so the change mode set next is what
  // holds it back.
  f.run.suite.data.incomeSavingsInitiated = 0;
  f.run.w.changeMode = ChangeMode::SavingsChanges;
  EXPECT_FALSE(f.runUntilKeysEnd([&] { static_cast<void>(enterTotalSavings(f.run)); }));
  EXPECT_EQ(f.text(9, 11, 10), std::string(10, ' '));
  EXPECT_EQ(right(f, 24), padded("Total Savings? ? "));
}

TEST(EnterTotalSavings, EOpensTheEditorAndDAsksAgain) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  initiated(f);
  f.keys.line("E");
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return showSavings(f.run); }));
  EXPECT_EQ(right(f, 24), padded(kEditorHelp));
  // The editor opens on the figure whose question was being asked, the total on row 14.
  EXPECT_EQ(f.cell(14, 9).ch, '>');
  // This mode sets an editor opened from a prompt apart from one opened by the savings changes
  // question, which uses SavingsChanges.
  EXPECT_EQ(f.run.w.changeMode, ChangeMode::SavingsCellFromPrompt);
  EXPECT_EQ(f.run.suite.session.keepRightPanel, 1);

  PurseFixture g("W", core::MenuCode::InitiateIncome);
  initiated(g);
  g.keys.line("E");
  g.keys.type("D");
  EXPECT_FALSE(g.runUntilKeysEnd([&] { return showSavings(g.run); }));
  EXPECT_EQ(right(g, 24), padded("Total Savings? ? "));
  EXPECT_EQ(right(g, 23), padded("E=Error  Z=Menu  H=Help"));
  EXPECT_EQ(g.run.w.editorReturn, EditorReturn::None);  // consumed by the question
  // The cell being entered is again the total at row 14, column 9, so the next answer is shown in
  // its proper place.
  EXPECT_EQ(g.run.w.entryRow, 14);
  EXPECT_EQ(g.run.w.entryColumn, 9);
}

TEST(EnterReserveCode, ZAsksToSaveWithTheBlockKeptInView) {
  PurseFixture f("W", core::MenuCode::InitiateIncome);
  initiated(f);
  f.keys.line("100");
  f.keys.line("z");
  f.keys.type("N");  // "Save data? (Y/N)"
  // A true result says that the block returned, not how. That it left by way of Z shows in
  // menuReturn and in the closing row that was not drawn.
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return showSavings(f.run); }));
  EXPECT_EQ(f.run.suite.session.keepRightPanel, 1);
  EXPECT_NE(f.run.suite.menuReturn, core::MenuReturn::None);
  EXPECT_EQ(f.row(22, 1, 17), std::string(17, ' '));  // no closing rows
}

TEST(AskSavingsChanges, CorrectedReserveAmountUpdatesTheTotals) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  auto& data = f.run.suite.data;
  data.totalSavings = 500;
  reserve(f, 1) = {"TAX", 100};
  reserve(f, 2) = {"INS", 50};
  for (int account = 3; account <= 5; ++account) reserve(f, account) = {"-----", 0};
  data.totalReserves = 150;
  data.freeSavings = 350;
  // The stored block is drawn first because the editor works on those cells and the later checks
  // read the same rows.
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return showSavings(f.run); }));

  f.keys.type("Y");
  f.keys.key(console::kDown);
  f.keys.key(console::kDown);  // account 2, amount cell
  f.keys.type("R");
  f.keys.line("75");
  f.keys.type("D");
  // One call deals with one answer: after the editor it returns with the mode still set, which
  // tells the caller to ask once more.
  ASSERT_TRUE(f.runUntilKeysEnd([&] { return askSavingsChanges(f.run); })) << f.dump();
  EXPECT_EQ(f.run.w.changeMode, ChangeMode::SavingsChanges);  // the question is asked again
  EXPECT_FLOAT_EQ(reserve(f, 2).reserveAmount, 75);
  EXPECT_EQ(f.row(17, 1, 17), " 2 INS      75.00");
  // The totals are worked out again after the correction: 100 + 75 = 175 in reserve and 500 - 175
  // = 325 free.
  EXPECT_EQ(f.row(22, 1, 17), " TOTRSRV   175.00");
  EXPECT_EQ(f.row(24, 1, 17), " Totfree   325.00");
  EXPECT_FLOAT_EQ(data.totalReserves, 175);
  EXPECT_FLOAT_EQ(data.freeSavings, 325);
  EXPECT_EQ(right(f, 24), std::string(61, ' '));
}

TEST(AskSavingsChanges, QuestionAndItsAnswers) {
  PurseFixture f("W", core::MenuCode::DisplayIncome);
  EXPECT_FALSE(f.runUntilKeysEnd([&] { return askSavingsChanges(f.run); }));
  EXPECT_EQ(right(f, 24), padded("Any Savings changes (Y/N)? (Z=Menu)"));

  // N in a display pass: no checking balance.
  PurseFixture g("W", core::MenuCode::DisplayIncome);
  // The state that an earlier Y leaves behind; N has to reset it, or the question would come round
  // again.
  g.run.w.changeMode = ChangeMode::SavingsChanges;
  // The "x" is no valid answer and is passed over, and the small "n" counts as N.
  g.keys.type("xn");
  ASSERT_TRUE(g.runUntilKeysEnd([&] { return askSavingsChanges(g.run); }));
  EXPECT_EQ(g.run.w.changeMode, ChangeMode::None);

  PurseFixture h("W", core::MenuCode::DisplayIncome);
  h.keys.type("ZN");  // Z, then N at "Save data? (Y/N)"
  ASSERT_TRUE(h.runUntilKeysEnd([&] { return askSavingsChanges(h.run); }));
  EXPECT_NE(h.run.suite.menuReturn, core::MenuReturn::None);
  EXPECT_EQ(h.run.suite.session.keepRightPanel, 1);
}

// The checking balance after N in an initiate pass.
struct CheckingFlow {
  // Queues its keys in the constructor and plays them in run(), so a test can still change the
  // data between the two. The leading N answers the savings changes question, and the initiate
  // code is what makes the balance question follow it.
  PurseFixture f{"W", core::MenuCode::InitiateIncome};
  explicit CheckingFlow(std::initializer_list<const char*> typed) {
    f.keys.type("N");
    for (const char* text : typed) {
      // Single-key answers go in without Enter, and other texts go in as a line. The size check is
      // needed for the empty entry: find("") gives 0 and not npos, so without it "" would be typed
      // as no key at all.
      if (std::string(text).size() == 1 && std::string("YNynZzx").find(text) != std::string::npos)
        f.keys.type(text);
      else
        f.keys.line(text);
    }
  }
  bool run() {
    return f.runUntilKeysEnd([&] { return askSavingsChanges(f.run); });
  }
};

TEST(AskSavingsChanges, CheckingBalanceIsAskedUntilANumberIsTyped) {
  CheckingFlow asked({});
  EXPECT_FALSE(asked.run());
  EXPECT_EQ(right(asked.f, 24), padded("What is current Balance of Checking Account? ? "));

  CheckingFlow refused({"12a"});
  EXPECT_FALSE(refused.run());
  EXPECT_EQ(right(refused.f, 24), padded("Your entry, 12a is in error. Press any key"));
  // The message starts at column 20 here and leaves the block's columns alone, unlike the full-row
  // message for a reserve amount.
  EXPECT_EQ(refused.f.row(24, 1, 19), std::string(19, ' '));

  // A command letter and the empty entry ask again without a message.
  for (const char* typed : {"D", "h", ""}) {
    // These texts are not in the single-key list, so they are sent with Enter as answers to the
    // balance question.
    CheckingFlow again({typed});
    EXPECT_FALSE(again.run());
    EXPECT_EQ(right(again.f, 24), padded("What is current Balance of Checking Account? ? "))
        << typed;
  }

  CheckingFlow stored({"250.5"});
  EXPECT_FALSE(stored.run());
  // The 25-character label and the eight-character figure fill columns 34 to 66.
  EXPECT_EQ(stored.f.row(22, 34, 66), "Checking Account Balance=  250.50");
  EXPECT_EQ(right(stored.f, 24), padded("Any change in Checking Account Balance? (Y/N) "));
}

TEST(AskSavingsChanges, YAtTheConfirmationAsksTheBalanceAgain) {
  CheckingFlow changed({"250", "Y"});
  EXPECT_FALSE(changed.run());
  // The refused balance is wiped from the screen before the question is asked again.
  EXPECT_EQ(right(changed.f, 22), std::string(61, ' '));
  EXPECT_EQ(right(changed.f, 24), padded("What is current Balance of Checking Account? ? "));

  CheckingFlow done({"250", "y", "300", "n"});
  // Any value but 0 will do: it shows that a newly entered balance resets the change. The 300 has
  // to replace the 250 in both the current and the starting balance.
  done.f.run.suite.data.checkingChange = 9;
  ASSERT_TRUE(done.run());
  const auto& data = done.f.run.suite.data;
  EXPECT_EQ(data.checkingBalance, 300);
  EXPECT_EQ(data.checkingStartBalance, 300);
  EXPECT_EQ(data.checkingChange, 0);
  EXPECT_EQ(done.f.row(22, 34, 66), "Checking Account Balance=  300.00");
  EXPECT_EQ(right(done.f, 24), std::string(61, ' '));

  // Z at the confirmation ends it like N, without the save question.
  CheckingFlow leftByZ({"40", "z"});
  ASSERT_TRUE(leftByZ.run());
  // No key was queued for a save question, so a true result together with None shows that this Z
  // does not lead to the menu.
  EXPECT_EQ(leftByZ.f.run.suite.menuReturn, core::MenuReturn::None);
  EXPECT_EQ(leftByZ.f.run.suite.data.checkingBalance, 40);
}

}  // namespace
}  // namespace purserep
