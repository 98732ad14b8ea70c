/*
 * Drives the start-up, the session menu and single steps with keys queued beforehand, then checks
 * the screen cells, the session state and the returned outcome. A test queues its keys and runs
 * the code through the fixture's step, which gives true when the code returned and false when the
 * keys ran out while it still waited. Several tests want the false, to look at the prompt or menu
 * left on the screen. The tests of a refused data set call the start directly and catch the
 * ProgramStop it throws.
 */
#include "budget_session/session_program.h"

#include <gtest/gtest.h>

#include <string>

#include "budget_session/deposit_screen.h"
#include "budget_session/payment_screen.h"
#include "budget_session/session_journal.h"
#include "budget_session/session_test_fixture.h"
#include "budget_session/spending_screen.h"
#include "budget_session/status_screen.h"
#include "core/colour_file.h"
#include "core/fresh_data_set.h"
#include "core/program_stop.h"
#include "core/title_screen.h"

namespace budget {
namespace {

using test_support::SessionFixture;

// A data directory as the shell leaves it for a cold start: CLRVALUE and
// BUDGDATA on disk, nothing in memory.
struct ColdStart : SessionFixture {
  explicit ColdStart(const core::BudgetData& data = test_support::weeklyBudget())
      : SessionFixture(data) {
    EXPECT_TRUE(core::writeColourFile(dir.path(), core::defaultColourSettings()).ok);
    // The fixture's in-memory data and session are blanked, so a balance or date found after the
    // start can only have come from the files or the typed answers.
    run.suite.data = core::BudgetData{};
    run.suite.session = core::SessionState{};
  }
};

// Each label is padded to 31 characters because the test compares 31 columns from column 25. The
// printing row reads OFF, the state after a cold start.
const char* const kMenuRows[] = {
    "* Deposit                      ", "* Pay Bills                    ",
    "* Spending                     ", "* Budget Status                ",
    "* History                      ", "* Take Back a Step             ",
    "* Bank Statement               ",
    "* Printing is OFF (turn on)    ",
    "* Back to Main Menu            ", "* End Session                  ",
};

TEST(BudgetProgram, ColdStartAsksTheDateAndTheWeekThenOpensTheMenu) {
  ColdStart f;
  // Only the date is queued, so this first run stops at the week question and its wording can be
  // checked.
  f.keys.line("01-08-27");
  EXPECT_FALSE(f.step([](BudgetRun& run) { (void)startBudgetSession(run, false); }));
  EXPECT_EQ(f.trimmedRow(24), "Which Week of the month? (1-5) Enter = 2, from 01-08-27 (Z=Menu)")
      << f.dump();

  // A cold start resets the session, so the second run asks for the date again and needs it typed
  // again.
  f.keys.line("01-08-27");
  f.keys.type("\r");  // the week offered from the date
  // End Session is nine rows below * Deposit. The tenth DOWN shows that the highlight stays on the
  // last row and does not wrap to the first.
  f.keys.type("{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r");  // End Session
  SessionEnd end = SessionEnd::BackToSuiteMenu;
  ASSERT_TRUE(f.step([&](BudgetRun& run) {
    ASSERT_TRUE(startBudgetSession(run, false));
    end = runSessionMenu(run);
  })) << f.dump();
  EXPECT_EQ(end, SessionEnd::EndSession);
  EXPECT_EQ(f.run.suite.session.sessionDate, "01-08-27");
  EXPECT_EQ(f.run.suite.session.weekOfMonth, 2);
  EXPECT_FLOAT_EQ(f.run.suite.data.checkingBalance, 1000) << "BUDGDATA read";
  EXPECT_EQ(f.text(5, 34, 14), "BUDGET SESSION");
  EXPECT_EQ(f.text(6, 34, 14), "~~~~~~~~~~~~~~");
  for (int r = 0; r < 10; ++r) EXPECT_EQ(f.text(7 + r, 25, 31), kMenuRows[r]) << r;
  EXPECT_EQ(f.cell(16, 25).bg, core::kRed) << "End Session highlighted";
}

TEST(BudgetProgram, TheTitleScreenNamesTheBudgetSession) {
  SessionFixture f;
  // The name with a blank at each side is 16 wide and fills columns 32 to 47; column 48 is the
  // first one back in the rule's colour.
  core::showTitleScreen(f.run.suite);
  EXPECT_EQ(f.text(9, 32, 16), " BUDGET SESSION ");
  EXPECT_EQ(f.cell(9, 33).fg, f.colour(core::titleNameFg));
  EXPECT_EQ(f.cell(8, 32).bg, f.colour(core::titleNameBg));
  EXPECT_EQ(f.cell(8, 47).bg, f.colour(core::titleNameBg));
  EXPECT_EQ(f.cell(8, 48).bg, f.colour(core::titleRuleBg));
}

TEST(BudgetProgram, TheMenuOpensOnDepositAndChoosesBySessionOption) {
  const struct {
    const char* keys;
    SessionEnd end;
  } cases[] = {
      {"{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r", SessionEnd::BackToSuiteMenu},
      {"{UP}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r", SessionEnd::EndSession},
  };
  // Each case gets a new fixture, so no keys or session state carry over. Eight DOWNs from Deposit
  // (11) reach SuiteMenu (19).
  for (const auto& c : cases) {
    SessionFixture f;
    f.keys.type(c.keys);
    SessionEnd end{};
    ASSERT_TRUE(f.step([&](BudgetRun& run) { end = runSessionMenu(run); })) << c.keys;
    EXPECT_EQ(end, c.end) << c.keys;
  }
  SessionFixture f;
  // With no keys queued the run stops at the first showing, which leaves the opening highlight to
  // be checked: row 7 red, row 8 in the normal background.
  EXPECT_FALSE(f.step([](BudgetRun& run) { static_cast<void>(runSessionMenu(run)); }));
  EXPECT_EQ(f.cell(7, 25).bg, core::kRed) << "opens on * Deposit";
  EXPECT_EQ(f.cell(8, 25).bg, f.colour(core::normalBg));
}

TEST(BudgetProgram, PrintingOnOffSetsPrintEnabledAndTheMenuSaysSo) {
  SessionFixture f;
  // Seven DOWNs reach the printing row at screen row 14. Choosing it does not leave the menu loop,
  // so the run ends when the keys do.
  f.keys.type("{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r");
  EXPECT_FALSE(f.step([](BudgetRun& run) { static_cast<void>(runSessionMenu(run)); }));
  EXPECT_EQ(f.run.suite.session.printEnabled, 1);
  EXPECT_EQ(f.text(14, 25, 31), "* Printing is ON (turn off)    ");
  EXPECT_EQ(f.cell(14, 25).bg, core::kRed) << "the menu opens again on the printing line";
  // This is a new call of runSessionMenu, which opens on * Deposit again, so the seven DOWNs are
  // needed once more. Within one run Enter alone would do, as the menu reopens on the printing
  // row.
  f.keys.type("{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r");  // and off again
  EXPECT_FALSE(f.step([](BudgetRun& run) { static_cast<void>(runSessionMenu(run)); }));
  EXPECT_EQ(f.run.suite.session.printEnabled, 0);
  EXPECT_EQ(f.text(14, 25, 31), "* Printing is OFF (turn on)    ");
}

// Each step says how it ended, wherever inside it Z was typed; the save
// question's answer is left for the menu's return.
TEST(BudgetProgram, EveryStepSaysHowItEnded) {
  using Step = SessionStepOutcome (*)(BudgetRun&);
  constexpr auto kLeft = SessionStepOutcome::LeftForMenu;
  constexpr auto kWentOn = SessionStepOutcome::WentOn;
  const struct {
    const char* name;
    Step step;
    // When false, the week is cleared before the step runs, so the step must ask for it first and
    // Z can be typed there.
    bool weekKnown;
    const char* keys;
    SessionStepOutcome expected;
    // The step is called without the menu around it, so the answer to the save question can still
    // be read here: N gives NotSaved, Y gives Saved, and a step that went on leaves None.
    core::MenuReturn menuReturn;
  } cases[] = {
      {"deposit recorded", runDepositStep, true, "\rDN", kWentOn, core::MenuReturn::None},
      {"deposit: Z at the amount", runDepositStep, true, "Z\rN ", kLeft,
       core::MenuReturn::NotSaved},
      {"deposit: Z at the free rest", runDepositStep, true, "\rDZY ", kLeft,
       core::MenuReturn::Saved},
      {"bills: D", runPaymentStep, true, "D\r", kWentOn, core::MenuReturn::None},
      {"bills: Z at the record question", runPaymentStep, true, "1\r\rZN ", kLeft,
       core::MenuReturn::NotSaved},
      {"bills: Z at the week question", runPaymentStep, false, "ZN", kLeft,
       core::MenuReturn::NotSaved},
      {"spending: D", runSpendingStep, true, "D\r", kWentOn, core::MenuReturn::None},
      {"spending: Z at the amount", runSpendingStep, true, "4\rZ\rN ", kLeft,
       core::MenuReturn::NotSaved},
      {"status: any key", runStatusStep, true, " ", kWentOn, core::MenuReturn::None},
      {"status: Z at the week question", runStatusStep, false, "ZY", kLeft,
       core::MenuReturn::Saved},
  };
  for (const auto& c : cases) {
    SessionFixture f;
    if (!c.weekKnown) f.run.suite.session.weekOfMonth = 0;
    f.keys.type(c.keys);
    SessionStepOutcome outcome = kWentOn;
    ASSERT_TRUE(f.step([&](BudgetRun& run) { outcome = c.step(run); })) << c.name << "\n"
                                                                        << f.dump();
    EXPECT_EQ(outcome, c.expected) << c.name;
    EXPECT_EQ(f.run.suite.menuReturn, c.menuReturn) << c.name;
    // A key left over would mean the step ended at an earlier question than the case names, even
    // if its outcome happened to match.
    EXPECT_EQ(f.keys.keysLeft(), 0u) << c.name;
  }
}

TEST(BudgetProgram, ADepositLeftWithZAndNReloadsTheLastSave) {
  SessionFixture f;
  f.keys.type("\r");  // Deposit
  f.keys.line("");
  f.keys.type("EPR");
  f.keys.line("999");
  // Z leaves the half-entered deposit and N declines to save it. The balance must then be the 1000
  // of the last save, with nothing of the deposit left in memory.
  f.keys.type("ZN ");
  EXPECT_FALSE(f.step([](BudgetRun& run) { static_cast<void>(runSessionMenu(run)); }));
  EXPECT_EQ(f.text(7, 25, 9), "* Deposit") << "back on the session menu";
  EXPECT_FLOAT_EQ(f.run.suite.data.checkingBalance, 1000);
  // The menu loop passes the outcome to closeStep, after which the answer is used up; the same way
  // out of a step called directly leaves NotSaved.
  EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::None);
}

TEST(BudgetProgram, WarmStartReadsTheSavedDataAndAsksOnlyWhatIsMissing) {
  {
    SessionFixture f;
    // The value differs from the 1000 on disk so that the check below can tell which of the two
    // the session works on.
    f.run.suite.data.checkingBalance = 5;  // held in memory by the program that handed over
    f.run.suite.session.handOverFlag = 1;
    // No keys are queued: the fixture's session already has a date and a week, so a warm start
    // must finish without a question.
    ASSERT_TRUE(f.step([](BudgetRun& run) { ASSERT_TRUE(startBudgetSession(run, true)); }));
    EXPECT_FLOAT_EQ(f.run.suite.data.checkingBalance, 1000);
    EXPECT_EQ(f.run.suite.session.handOverFlag, 0);
    EXPECT_EQ(f.keys.keysLeft(), 0u);
  }
  {
    // PURSEREP started cold hands over no date; an S budget's payday is 0.
    core::BudgetData data = test_support::weeklyBudget();
    data.programType = "S";
    // The shape has to be set along with the letter, so that the data set written to disk is a
    // consistent S budget.
    data.shape = core::cycleShapeFor("S");
    SessionFixture f(data);
    f.run.suite.session.sessionDate.clear();
    f.run.suite.session.sessionMonth = 0;
    // There is no month 13, so this date is refused; the space answers the pause that follows, and
    // the next line gives a date that is accepted.
    f.keys.line("13-01-27");
    f.keys.type(" ");
    f.keys.line("03-01-27");
    EXPECT_FALSE(f.step([](BudgetRun& run) { (void)startBudgetSession(run, true); }));
    EXPECT_EQ(f.trimmedRow(24),
              "Which payday of the month? (1 or 2) Enter = 1, from 03-01-27 (Z=Menu)");
    EXPECT_EQ(f.run.suite.session.sessionMonth, 3);
  }
}

TEST(BudgetProgram, WarmStartRefusesAHandOverOfAnotherDataSetsCycle) {
  SessionFixture f;  // BUDGDATA of a weekly budget
  // Only the data in memory becomes monthly; BUDGDATA keeps its W. The start notes the letter in
  // memory before reading the file over it, so the message can name both, the handed-over one
  // first.
  f.run.suite.data = core::freshDataSet("M");
  f.run.suite.session.handOverFlag = 1;
  try {
    (void)startBudgetSession(f.run, true);
    ADD_FAILURE() << "the hand-over of another cycle must stop the program";
  } catch (const core::ProgramStop& stop) {
    EXPECT_TRUE(stop.message.starts_with(
        "hand-over: its cycle letter \"M\" is not the one of BUDGDATA (\"W\")"))
        << stop.message;
  }
}

TEST(BudgetProgram, ADataSetWithoutItemsSendsTheUserToCreateABudget) {
  core::BudgetData data = core::freshDataSet("W");
  // Without this mark the cold start would stop at the set-up check and never reach the check for
  // items.
  data.setupDone = 1;
  ColdStart f(data);
  f.keys.line("01-08-27");
  EXPECT_FALSE(f.step([](BudgetRun& run) { (void)startBudgetSession(run, false); }));
  EXPECT_EQ(f.trimmedRow(24), "Create a budget first. Press any key to return to the menu.");
  f.keys.line("01-08-27");
  f.keys.type(" ");
  bool ready = true;
  ASSERT_TRUE(f.step([&](BudgetRun& run) { ready = startBudgetSession(run, false); }));
  // Items are checked before ensureSessionWeek, so the date and one key for the message are enough
  // to bring the start to its end.
  EXPECT_FALSE(ready) << "no week question, no menu";
}

TEST(BudgetProgram, ADataSetNotSetUpIsRefusedWithTheSuitesMessage) {
  core::BudgetData data = test_support::weeklyBudget();
  data.setupDone = 0;
  ColdStart f(data);
  // The one key answers the "Press any key" of the refusal. No date is queued, because the set-up
  // check runs while the data set is read, before the date question.
  f.keys.type(" ");
  try {
    (void)startBudgetSession(f.run, false);
    FAIL() << "the run went on";
  } catch (const core::ProgramStop& stop) {
    EXPECT_EQ(stop.exitStatus, 1);
  }
  EXPECT_EQ(f.trimmedRow(10),
            "Sorry...you must run KEELSTEP before running TALLYSET.Press any key to continue");
}

// A date before the journal's last step is questioned; N asks it again.
TEST(BudgetProgram, ADateBeforeTheLastSessionIsQuestioned) {
  ColdStart f;
  // The entry supplies the last date, 2027-03-24. Its two amounts cancel out, and the blank line
  // closes it as the journal's format expects.
  ASSERT_TRUE(appendToJournal(f.dir.path(),
                              "2027-03-24 (00000000000000a1) spending GROC\n"
                              "    expenses:GROC                  $1.00\n"
                              "    assets:checking:envelope:GROC  $-1.00\n\n"));
  // March 13 lies before March 24, so the question appears. A date equal to the last one would
  // pass without it.
  f.keys.line("03-13-27");
  EXPECT_FALSE(f.step([](BudgetRun& run) { (void)startBudgetSession(run, false); }));
  EXPECT_EQ(f.trimmedRow(24), "The last session was 03-24-27; record this one on 03-13-27? (Y/N)");
  f.keys.line("03-13-27");
  // N asks for the date again, and the new one is held against the journal too: March 31 is later,
  // so the start goes on. The week was set to 0 on N, so the offer of 5 is worked out from the new
  // date.
  f.keys.type("N");
  f.keys.line("03-31-27");
  EXPECT_FALSE(f.step([](BudgetRun& run) { (void)startBudgetSession(run, false); }));
  EXPECT_EQ(f.run.suite.session.sessionDate, "03-31-27");
  EXPECT_EQ(f.trimmedRow(24), "Which Week of the month? (1-5) Enter = 5, from 03-31-27 (Z=Menu)");
}

}  // namespace
}  // namespace budget
