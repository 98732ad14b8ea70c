/*
 * Drives reconcileJournal and the start of the budget session against real files in a scripted
 * data directory. Each scenario first records a step so that a journal exists, then changes
 * BUDGDATA or the journal's text behind the session's back, reconciles, and compares both files
 * with what they held before. Later tests go through the session's screen and typed keys, and the
 * last group has hledger itself check the journal and report its balances. The fixtures must
 * record their step before anything is changed, since without a journal there is nothing to
 * compare.
 */
#include "budget_session/journal_reconcile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <string>

#include "tests/support/hledger_test_support.h"
#include "budget_session/journal_cents.h"
#include "budget_session/session_program.h"
#include "budget_session/session_run.h"
#include "budget_session/session_test_fixture.h"
#include "budget_session/step_recording.h"
#include "budget_session/step_test_fixture.h"
#include "core/data_file.h"
#include "core/ledger_accounts.h"
#include "tests/support/test_support.h"

namespace {

using namespace budget_fixture;
using budget::Reconciliation;
using testing_support::readFile;

// A data directory whose journal holds the week's pay shared out (checking
// 1500.00: CAR 1 225.01, RENT 1000.01, GROC 100.00, MISC 124.98, free
// 50.00), and a budget session started on it.
struct ReconcileFixture {
  // Declared ahead of dir, whose initialiser reads s.suite.dataDir: members are initialised in the
  // order they are declared.
  testing_support::ScriptedSuite s{budget::kBudgetProfile};
  std::filesystem::path dir = s.suite.dataDir;

  // BUDGDATA is written before the pay is recorded, so the step starts from a data file that
  // matches the suite in memory. The session date set here is the one the expected transactions
  // carry, 12-28-26 becoming 2026-12-28.
  ReconcileFixture() {
    s.suite.data = weeklyBudget();
    s.suite.session.sessionDate = "12-28-26";
    EXPECT_TRUE(core::writeDataFile(dir, s.suite.data));
    budget::recordBudgetStep(s.suite, payday());
  }

  // tallyset or purserep saves BUDGDATA changed; the next start reads it.
  void changeOutside(const std::function<void(core::BudgetData&)>& change) {
    // Saving and reading back leaves in the suite what the file keeps, not the figures the change
    // assigned, because reconcileJournal requires suite.data to be BUDGDATA as just read. A failed
    // ASSERT here returns from this function alone; the test that called it goes on.
    change(s.suite.data);
    ASSERT_TRUE(core::writeDataFile(dir, s.suite.data));
    core::BudgetData read;
    ASSERT_TRUE(core::readBudgetData(dir, read));
    s.suite.data = read;
  }

  std::string data() const { return readFile(dir / "BUDGDATA"); }
  std::string journal() const { return readFile(dir / "BUDGLOG.journal"); }
  // The redo record is there between its writing and its removal, so finding it after a finished
  // reconciliation means that the recording did not run to its end.
  bool recordLeft() const { return std::filesystem::exists(dir / "BUDGLOG.redo"); }
};

// The text appended after `before`, its step id written as ID.
std::string appendedText(const std::string& before, const std::string& after) {
  EXPECT_TRUE(after.starts_with(before));
  // Each recording draws a new step id of 16 hex digits. With the id replaced, the whole appended
  // text can be compared with a fixed string: " (0123456789abcdef) " becomes " (ID) ".
  return std::regex_replace(after.substr(before.size()), std::regex(" \\([0-9a-f]{16}\\) "),
                            " (ID) ");
}

// The journal's free money and checking as a whole agree with the data set too.
void expectJournalAgrees(const core::BudgetData& data, const std::string& journal) {
  // Besides this comparison, the sum of all accounts under assets:checking: is held against the
  // checking balance, and free money against what the data set leaves outside its envelopes. An
  // amount booked to a wrong checking account could leave the sum right, so the separate check of
  // free money is needed too.
  EXPECT_TRUE(budget::journalAgreesWith(data, journal))
      << budget::journalAgreesWith(data, journal).message;
  const auto cents = budget::accountCentsOf(journal);
  std::int64_t checking = 0;
  for (const auto& [account, amount] : cents)
    if (account.starts_with("assets:checking:")) checking += amount;
  EXPECT_EQ(checking, std::llround(data.checkingBalance * 100.0));
  EXPECT_EQ(cents.at("assets:checking:free"), std::llround(budget::freeInCheckingOf(data) * 100.0));
}

// Closes the gap as a deletion does: the items after RENT move down one slot, the last slot is
// blanked so that MISC is not there twice, and the count drops to 3. The checking balance stays at
// 1500.00, which is why RENT's 1000.01 turns up in free money without any posting to
// equity:adjustments.
void deleteRent(core::BudgetData& data) {
  for (int i = kRent; i < kMisc; ++i) itemOf(data, i) = itemOf(data, i + 1);
  itemOf(data, kMisc) = core::BudgetItem{};
  data.itemCount = 3;
}

// The balance owed on CAR 1 is left alone, so the transaction expected for this change has no loan
// posting.
void zeroAllValues(core::BudgetData& data) {
  for (int i = kCar; i <= kMisc; ++i) itemOf(data, i).reserveHeld = 0;
  data.checkingBalance = 0;
}

TEST(JournalReconcile, ChangesMadeOutsideAreBalancedByOneTransaction) {
  // The accounts new to the journal are declared before the transaction.
  const std::string adjustments = "account equity:adjustments\n\n";
  const struct {
    const char* name;
    std::function<void(core::BudgetData&)> change;
    // Declarations are the lines expected ahead of the transaction. They are empty for the deleted
    // item, whose postings name accounts the journal has declared already and which needs no
    // equity:adjustments.
    std::string declarations, postings;
  } cases[] = {
      {"purserep's checking balance",
       [](core::BudgetData& data) { data.checkingBalance = 1623.45f; }, adjustments,
       "    assets:checking:free  $123.45\n"
       "    equity:adjustments    $-123.45\n"},
      {"checking below the envelopes, to the cent as the engine rounds",
       [](core::BudgetData& data) { data.checkingBalance = 1400.005f; }, adjustments,
       "    assets:checking:free  $-99.99\n"
       "    equity:adjustments    $99.99\n"},
      {"an item deleted: its envelope goes back to free money", deleteRent, "",
       "    assets:checking:envelope:RENT  $-1000.01\n"
       "    assets:checking:free           $1000.01\n"},
      {"zero all values", zeroAllValues, adjustments,
       "    assets:checking:envelope:CAR 1  $-225.01\n"
       "    assets:checking:envelope:RENT   $-1000.01\n"
       "    assets:checking:envelope:GROC   $-100.00\n"
       "    assets:checking:envelope:MISC   $-124.98\n"
       "    assets:checking:free            $-50.00\n"
       "    equity:adjustments              $1500.00\n"},
      {"an item renamed: emptied under the old code, filled under the new",
       [](core::BudgetData& data) { itemOf(data, kGroc).itemCode = "FOOD"; },
       "account assets:checking:envelope:FOOD\naccount expenses:FOOD\n\n",
       "    assets:checking:envelope:FOOD  $100.00\n"
       "    assets:checking:envelope:GROC  $-100.00\n"},
      {"a loan's balance changed in tallyset",
       [](core::BudgetData& data) { itemOf(data, kCar).balance = 9500; }, adjustments,
       "    liabilities:loan:CAR 1  $500.00\n"
       "    equity:adjustments      $-500.00\n"},
      {"an item that is no time payment any more owes nothing",
       [](core::BudgetData& data) { data.timePaymentCount = 0; }, adjustments,
       "    liabilities:loan:CAR 1  $10000.00\n"
       "    equity:adjustments      $-10000.00\n"},
      {"an envelope and checking both changed",
       [](core::BudgetData& data) {
         // MISC goes from 124.98 to 24.98 and checking from 1500.00 to 1400.00. Free money would
         // take the change of checking less that of the envelopes, -100.00 - (-100.00) = 0, so it
         // gets no posting and equity:adjustments balances the envelope directly.
         itemOf(data, kMisc).reserveHeld = 24.98f;
         data.checkingBalance = 1400;
       },
       adjustments,
       "    assets:checking:envelope:MISC  $-100.00\n"
       "    equity:adjustments             $100.00\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReconcileFixture f;
    f.changeOutside(c.change);
    // Taken after the outside change, so that any difference found later comes from the
    // reconciliation and not from the setup.
    const std::string dataBefore = f.data(), journalBefore = f.journal();
    EXPECT_EQ(budget::reconcileJournal(f.s.suite).outcome, Reconciliation::Adjusted);
    EXPECT_EQ(appendedText(journalBefore, f.journal()),
              c.declarations + "2026-12-28 (ID) changes made outside the budget session\n" +
                  c.postings + "\n");
    expectJournalAgrees(f.s.suite.data, f.journal());
    EXPECT_EQ(f.data(), dataBefore) << "BUDGDATA is not touched";
    EXPECT_FALSE(f.recordLeft());
    // The next start finds them agreeing.
    const std::string adjusted = f.journal();
    // The data in memory still stands for the file, as BUDGDATA was not written. A second run that
    // booked anything would mean that the adjustment had missed its target and that each start
    // would add another transaction.
    EXPECT_EQ(budget::reconcileJournal(f.s.suite).outcome, Reconciliation::Agreed);
    EXPECT_EQ(f.journal(), adjusted);
  }
}

// Accounts are matched by name and not by slot, which the swap of GROC and MISC shows: both
// envelopes keep their amounts although the items changed places.
TEST(JournalReconcile, AgreementOrNoJournalAppendsNothing) {
  {
    ReconcileFixture f;
    const std::string journal = f.journal();
    EXPECT_EQ(budget::reconcileJournal(f.s.suite).outcome, Reconciliation::Agreed);
    // Items moved keep their codes, so their envelopes are the same accounts.
    f.changeOutside(
        [](core::BudgetData& data) { std::swap(itemOf(data, kGroc), itemOf(data, kMisc)); });
    EXPECT_EQ(budget::reconcileJournal(f.s.suite).outcome, Reconciliation::Agreed);
    EXPECT_EQ(f.journal(), journal);
    EXPECT_FALSE(f.recordLeft());
  }
  {
    // No journal yet: the first step opens it with the data set's balances.
    testing_support::ScriptedSuite s{budget::kBudgetProfile};
    s.suite.data = weeklyBudget();
    ASSERT_TRUE(core::writeDataFile(s.suite.dataDir, s.suite.data));
    EXPECT_EQ(budget::reconcileJournal(s.suite).outcome, Reconciliation::NoJournal);
    // Comparing must not create the file, or the first step would find a journal without opening
    // balances.
    EXPECT_FALSE(std::filesystem::exists(s.suite.dataDir / "BUDGLOG.journal"));
  }
}

TEST(JournalReconcile, JournalLineItCannotReadLeavesTheJournalAlone) {
  // Appended to budget's own journal; the line named, counted in the lines
  // appended, is the first the reader cannot read (core/journal_reader_test.cc
  // holds every kind).
  const struct {
    const char* name;
    std::string lines;
    // Counted from 1 within the appended lines; the length of budget's own journal is added below
    // to get the line number the message gives.
    int badLine;
    std::string expected;
  } cases[] = {
      {"another commodity", "2026-12-29 (01) groceries\n    expenses:GROC  10.00 EUR\n", 2,
       "an amount in dollars, as $12.34"},
      {"a transaction that does not balance",
       "2026-12-29 (01) groceries\n    expenses:GROC  $10.00\n    assets:checking:free  $-1.00\n",
       1, "a transaction whose amounts add up to 0 (these add up to $9.00)"},
      {"a posting outside any transaction", "\n    assets:checking:free  $5.00\n", 2,
       "a transaction's date line before its postings"},
      {"balances past any household's",
       [] {
         std::string many;
         for (int i = 0; i < 110; ++i)
           many +=
               "2026-12-29 (01) x\n    expenses:GROC  $90000000000000.00\n"
               "    equity:x  $-90000000000000.00\n";
         return many;
       }(),
       100 * 3 + 2, "an amount a household's account can hold"},
      {"a directive that renames accounts", "alias checking=assets:checking:free\n", 1,
       "account names as they stand (budget follows no alias or apply account)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ReconcileFixture f;
    const std::string own = f.journal();
    const auto ownLines = std::count(own.begin(), own.end(), '\n');
    testing_support::writeFile(f.dir / "BUDGLOG.journal", own + c.lines);
    // Gives the reconciliation something to book. With the data set still agreeing, an untouched
    // journal would not show that the unreadable line held the adjustment back.
    f.changeOutside([](core::BudgetData& data) { data.checkingBalance += 10; });
    const std::string journal = f.journal();
    const budget::ReconcileResult result = budget::reconcileJournal(f.s.suite);
    EXPECT_EQ(result.outcome, Reconciliation::Unreadable);
    EXPECT_EQ(result.message, "BUDGLOG.journal:" + std::to_string(ownLines + c.badLine) +
                                  ": expected " + c.expected);
    EXPECT_EQ(f.journal(), journal);
    EXPECT_FALSE(f.recordLeft());
  }
}

// A mortgage owes more than BUDGDATA's seven digits keep to the cent: each
// start takes the loan's cents back from the journal, so that a year of
// payments and restarts books nothing for the rounding.
TEST(JournalReconcile, LoanPastWhatBudgdataKeepsToTheCentBooksNothingForItsRounding) {
  // 254321.37 has eight digits, one more than BUDGDATA keeps, so the balance read back differs
  // from the journal's by some cents. Twelve payments of 1987.63 come to 23851.56, which the 40000
  // in the envelope and the 41000 in checking both cover.
  testing_support::ScriptedSuite s{budget::kBudgetProfile};
  s.suite.data = weeklyBudget();
  core::BudgetItem& house = itemOf(s.suite.data, kCar);
  house.itemCode = "HOUSE";
  house.balance = 254321.37f;
  house.interestRate = .0625f;
  house.escrow = 310.55f;
  house.reserveHeld = 40000;
  s.suite.data.checkingBalance = 41000;
  s.suite.session.sessionDate = "12-28-26";
  ASSERT_TRUE(core::writeDataFile(s.dir.path(), s.suite.data));
  for (int month = 0; month < 12; ++month) {
    SCOPED_TRACE(month);
    budget::recordBudgetStep(s.suite, stepOn(StepKind::Payment, kCar, 1987.63f));
    // The next start reads BUDGDATA's seven digits.
    ASSERT_TRUE(core::readBudgetData(s.dir.path(), s.suite.data));
    // Agreed depends on the loan being compared as it would be stored: the journal's cents and the
    // balance read back come to the same seven digits, so their difference is not booked.
    const budget::ReconcileResult result = budget::reconcileJournal(s.suite);
    EXPECT_EQ(result.outcome, Reconciliation::Agreed) << readFile(s.dir / "BUDGLOG.journal");
    // Without this the next payment would be worked out from the rounded balance, and the error
    // could grow from month to month. The reading handed back with Agreed supplies the exact
    // cents.
    budget::takeCentsFromJournal(s.suite.data, result.journal);
    // A loan stands in the journal as a negative amount, hence the minus sign before it is
    // compared with what is owed.
    EXPECT_EQ(-result.journal.centsOf("liabilities:loan:HOUSE"),
              budget::journalOwedCentsOf(s.suite.data, kCar));
  }
}

TEST(JournalReconcile, KillWhileTheAdjustmentIsRecordedLeavesItInTheJournalOnceOrNotAtAll) {
  // Thrown out of the seam to stand for a kill: the exception leaves the recording at that moment,
  // none of its later steps run, and the files stay as they were.
  struct Killed {};
  for (const auto killAt : {budget::RecordingPoint::Prepared, budget::RecordingPoint::RecordWritten,
                            budget::RecordingPoint::JournalAppended}) {
    SCOPED_TRACE(static_cast<int>(killAt));
    ReconcileFixture f;
    f.changeOutside([](core::BudgetData& data) { itemOf(data, kGroc).itemCode = "FOOD"; });
    const std::string dataBefore = f.data(), journalBefore = f.journal();
    try {
      static_cast<void>(budget::reconcileJournal(f.s.suite, [killAt](budget::RecordingPoint at) {
        if (at == killAt) throw Killed{};
      }));
      // Reached if the seam was not called at this point, in which case the checks below would be
      // testing an undisturbed run.
      FAIL() << "not killed";
    } catch (const Killed&) {
    }
    // The next start: the record is finished or dropped, then compared again.
    budget::recoverInterruptedStep(f.dir);
    EXPECT_FALSE(f.recordLeft());
    EXPECT_EQ(f.data(), dataBefore);
    // At Prepared no redo record is on the disk yet, so recovery has nothing to finish and the
    // next comparison books the change. At RecordWritten recovery appends the text from the
    // record; at JournalAppended the text is in already and must not go in twice. Either way the
    // comparison then finds agreement.
    const bool alreadyIn = killAt != budget::RecordingPoint::Prepared;
    EXPECT_EQ(budget::reconcileJournal(f.s.suite).outcome,
              alreadyIn ? Reconciliation::Agreed : Reconciliation::Adjusted);
    // The same text is expected for all three moments, which is what proves that the adjustment
    // went in once, whether recovery or the second comparison put it there.
    const std::string added = appendedText(journalBefore, f.journal());
    EXPECT_EQ(added,
              "account assets:checking:envelope:FOOD\n"
              "account expenses:FOOD\n"
              "\n"
              "2026-12-28 (ID) changes made outside the budget session\n"
              "    assets:checking:envelope:FOOD  $100.00\n"
              "    assets:checking:envelope:GROC  $-100.00\n"
              "\n");
    EXPECT_EQ(f.data(), dataBefore);
  }
}

// --- At the start of the session ------------------------------------------

using budget::test_support::SessionFixture;

// The journal holds 980.00 in checking when the new balance of 1234.50 is saved, so 254.50 goes to
// free money.
TEST(JournalReconcileAtStart, StartAdjustsTheJournalOrSaysWhyNotOnRow24) {
  {
    SessionFixture f;
    budget::recordBudgetStep(f.run.suite, stepOn(StepKind::Spending, 4, 20));
    f.run.suite.data.checkingBalance = 1234.5f;  // purserep saved a new checking balance
    f.saveDataFile();
    ASSERT_TRUE(f.step([](budget::BudgetRun& run) { ASSERT_TRUE(startBudgetSession(run, true)); }));
    const std::string journal = readFile(f.dir / "BUDGLOG.journal");
    EXPECT_NE(journal.find(") changes made outside the budget session\n"
                           "    assets:checking:free  $254.50\n"
                           "    equity:adjustments    $-254.50\n"),
              std::string::npos)
        << journal;
    expectJournalAgrees(f.savedData(), journal);
  }
  {
    // A journal whose file cannot be read at all is left as it is, and said so.
    SessionFixture f;
    // A directory under the journal's name makes the read itself fail. That is a different outcome
    // from a line that cannot be read, and no new journal is offered for it.
    std::filesystem::create_directory(f.dir / "BUDGLOG.journal");
    EXPECT_FALSE(
        f.step([](budget::BudgetRun& run) { static_cast<void>(startBudgetSession(run, true)); }));
    // The expected text is 80 characters long, a full row of the screen, and therefore breaks off
    // in the middle of the sentence.
    EXPECT_EQ(f.trimmedRow(22),
              "BUDGLOG.journal is not a plain file: nothing is written to it (move it away, and")
        << f.dump();
    EXPECT_EQ(f.trimmedRow(24), "Press any key");
  }
}

// A journal holding one line budget cannot read, and BUDGDATA changed since
// (purserep's checking balance), so that a start that went on would write.
struct UnreadableJournalFixture : SessionFixture {
  // Both files as they stand once the setup is done, for the tests to hold against what a start
  // leaves behind.
  std::string journal, data;
  UnreadableJournalFixture() {
    budget::recordBudgetStep(run.suite, stepOn(StepKind::Spending, 4, 20));
    // The stream is a temporary, closed at the end of this statement, so the lines are on the disk
    // before the journal is read back below.
    std::ofstream(dir / "BUDGLOG.journal", std::ios::app)
        << "2027-01-08 exchange\n    expenses:travel  10.00 EUR\n    assets:checking:free\n";
    run.suite.data.checkingBalance = 1234.5f;
    saveDataFile();
    journal = readFile(dir / "BUDGLOG.journal");
    data = readFile(dir / "BUDGDATA");
  }
  // The setup appends three lines and the amount in EUR is on the middle one. The count of line
  // ends is the number of the last line, so one less is the line wanted: with 20 lines before, 23
  // - 1 = 22.
  int lineOfTheEuros() const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), '\n')) - 1;
  }
  // The keys are queued before the start runs, so its question finds its answer waiting. The
  // result tells whether the session may go on; false means it was turned down.
  bool start(std::string_view typed) {
    keys.type(typed);
    bool ready = true;
    EXPECT_TRUE(step([&](budget::BudgetRun& r) { ready = startBudgetSession(r, true); }));
    return ready;
  }
};

TEST(JournalReconcileAtStart, LineItCannotReadIsNamedAndNothingIsRecordedWithoutANewJournal) {
  {
    UnreadableJournalFixture f;
    // No key has been typed here, so the start does not get past its question and the rows can be
    // examined as they stand.
    EXPECT_FALSE(
        f.step([](budget::BudgetRun& run) { static_cast<void>(startBudgetSession(run, true)); }));
    EXPECT_EQ(f.trimmedRow(22), "BUDGLOG.journal:" + std::to_string(f.lineOfTheEuros()) +
                                    ": expected an amount in dollars, as $12.34");
    EXPECT_EQ(f.trimmedRow(23), "Budget records nothing into a journal it cannot read.");
    EXPECT_EQ(f.trimmedRow(24),
              "Start a new journal, keeping this one as BUDGLOG-2027-01-08.journal? (Y/N)");
  }
  {
    // N: back to the suite's menu, both files as they were.
    UnreadableJournalFixture f;
    // The x ahead of the N is neither of the two answers, and must not be taken as consent to a
    // new journal.
    EXPECT_FALSE(f.start("xN "));
    EXPECT_EQ(readFile(f.dir / "BUDGLOG.journal"), f.journal);
    EXPECT_EQ(readFile(f.dir / "BUDGDATA"), f.data);
    EXPECT_FALSE(std::filesystem::exists(f.dir / "BUDGLOG.redo"));
  }
}

TEST(JournalReconcileAtStart, NewJournalKeepsTheOldOneBesideItAndOpensWithTheDataSet) {
  UnreadableJournalFixture f;
  // A name already taken is never replaced.
  testing_support::writeFile(f.dir / "BUDGLOG-2027-01-08.journal", "kept before\n");
  EXPECT_TRUE(f.start("Y "));
  EXPECT_EQ(readFile(f.dir / "BUDGLOG-2027-01-08.journal"), "kept before\n");
  EXPECT_EQ(readFile(f.dir / "BUDGLOG-2027-01-08-2.journal"), f.journal);
  // The start moves the old journal away but writes no new one. The spending recorded next opens
  // it, which is why the opening balances are looked for after that step.
  EXPECT_FALSE(std::filesystem::exists(f.dir / "BUDGLOG.journal"));
  EXPECT_EQ(readFile(f.dir / "BUDGDATA"), f.data);
  budget::recordBudgetStep(f.run.suite, stepOn(StepKind::Spending, 4, 5));
  const std::string fresh = readFile(f.dir / "BUDGLOG.journal");
  EXPECT_NE(fresh.find(") opening balances\n"), std::string::npos) << fresh;
  expectJournalAgrees(f.savedData(), fresh);
}

// --- The journal as hledger reads it ----------------------------------------

TEST(JournalReconcileInHledger, AdjustedJournalChecksAndHoldsWhatBudgdataHolds) {
  // Stands first in the body so that nothing below runs where hledger is not available.
  SKIP_WITHOUT_HLEDGER();
  ReconcileFixture f;
  f.changeOutside([](core::BudgetData& data) {
    // The rename has to come before the deletion: deleteRent moves the items after RENT down, and
    // slot kGroc would then hold MISC.
    itemOf(data, kGroc).itemCode = "FOOD";
    deleteRent(data);
    data.checkingBalance = 1377.77f;
  });
  ASSERT_EQ(budget::reconcileJournal(f.s.suite).outcome, Reconciliation::Adjusted);
  const std::string journal = (f.dir / "BUDGLOG.journal").string();
  // With --strict hledger also refuses accounts and commodities that are used without being
  // declared, so this covers the declarations as well as the balancing.
  const testing_support::RunResult check =
      testing_support::runProgram({"hledger", "-f", journal, "check", "--strict"});
  EXPECT_EQ(check.exitStatus, 0) << check.output;
  std::string output;
  const auto envelopes = hledgerBalances({journal}, "assets:checking:envelope", output);
  const core::BudgetData& data = f.s.suite.data;
  const core::ItemAccountNames names = core::itemAccountNames(data, budget::kEnvelopePrefix);
  for (int i = 1; i <= data.itemCount; ++i)
    EXPECT_EQ(envelopes.at(names[static_cast<size_t>(i)]),
              std::llround(itemOf(const_cast<core::BudgetData&>(data), i).reserveHeld * 100.0))
        << output;
  EXPECT_EQ(envelopes.size(), 3u) << "RENT and GROC are empty: " << output;
  const auto checking = hledgerBalances({journal}, "assets:checking:free", output);
  // Free money is what checking holds beyond the three envelopes left: 1377.77 - (225.01 + 100.00
  // + 124.98) = 927.78.
  EXPECT_EQ(checking.at("assets:checking:free"),
            std::llround(budget::freeInCheckingOf(data) * 100.0))
      << output;
}

// What households add to their journal by hand: declarations of their own,
// comments and a comment block, a bank fee whose second posting has no amount,
// a transfer with digit groups and the $ after, CRLF line ends and tabs.
std::string handEditsOf(const std::string& journal) {
  // The three bytes in front are the UTF-8 byte order mark, which some editors put at the start of
  // a file. The missing line end at the close matters as much: whatever is appended next must not
  // become part of that last comment.
  return "\xEF\xBB\xBF; my household's books\n" + journal +
         "account expenses:bank\naccount assets:savings\n\n"
         "comment\nOld notes, not read.\nend comment\n"
         "2026-12-29 * bank fee  ; the monthly one\n"
         "    expenses:bank  $5.00\n"
         "    assets:checking:free\n"
         "2026-12-30 savings\r\n"
         "\tassets:savings\t\t1,200.00 $\r\n"
         "\tassets:checking:free\t\t$-1,200.00\r\n"
         "# the last line has no line end";
}

TEST(JournalReconcileInHledger, HandEditedJournalReconcilesKeepsRecordingAndAgreesWithBudgdata) {
  SKIP_WITHOUT_HLEDGER();
  ReconcileFixture f;
  testing_support::writeFile(f.dir / "BUDGLOG.journal", handEditsOf(f.journal()));
  // tallyset deletes RENT; its envelope goes back to free money.
  f.changeOutside(deleteRent);
  // The fee and the transfer took the journal's checking down to 295.00 while BUDGDATA still says
  // 1500.00. Checking therefore rises by 1205.00 and RENT gives up 1000.01, so free money takes
  // 2205.01, from -1155.00 to 1050.01.
  ASSERT_EQ(budget::reconcileJournal(f.s.suite).outcome, Reconciliation::Adjusted);
  budget::recordBudgetStep(f.s.suite, stepOn(StepKind::Spending, kGroc, 12.34f));
  EXPECT_EQ(budget::reconcileJournal(f.s.suite).outcome, Reconciliation::Agreed);
  const std::string text = f.journal();
  EXPECT_NE(text.find("# the last line has no line end\n\n"), std::string::npos)
      << "appended after a blank line: " << text;
  const std::string journal = (f.dir / "BUDGLOG.journal").string();
  const testing_support::RunResult check =
      testing_support::runProgram({"hledger", "-f", journal, "check", "--strict"});
  EXPECT_EQ(check.exitStatus, 0) << check.output;
  std::string output;
  const auto balances = hledgerBalances({journal}, "assets:checking", output);
  const core::BudgetData& data = f.s.suite.data;
  const core::ItemAccountNames names = core::itemAccountNames(data, budget::kEnvelopePrefix);
  std::int64_t checking = 0;
  for (const auto& [account, cents] : balances) checking += cents;
  EXPECT_EQ(checking, std::llround(data.checkingBalance * 100.0)) << output;
  EXPECT_EQ(balances.at("assets:checking:free"),
            std::llround(budget::freeInCheckingOf(data) * 100.0))
      << output;
  for (int i = 1; i <= data.itemCount; ++i)
    EXPECT_EQ(balances.at(names[static_cast<size_t>(i)]),
              std::llround(data.items[static_cast<size_t>(i)].reserveHeld * 100.0))
        << output;
  // hledger leaves out accounts whose balance is zero, so a missing RENT means that its envelope
  // was emptied.
  EXPECT_FALSE(balances.contains("assets:checking:envelope:RENT")) << output;
  // The household's own postings stay theirs.
  EXPECT_EQ(hledgerBalances({journal}, "expenses:bank", output).at("expenses:bank"), 500);
}

TEST(JournalReconcileInHledger, JournalWithoutDeclarationsIsDeclaredAtTheNextStart) {
  SKIP_WITHOUT_HLEDGER();
  ReconcileFixture f;
  // A journal written before the journal declared its accounts.
  const std::string declared = f.journal();
  std::string undeclared;
  for (size_t at = 0; at < declared.size();) {
    // Steps past the line end, so each line is copied with it. The text has to end in a line end:
    // without one find gives npos, and npos + 1 wraps round to 0.
    const size_t end = declared.find('\n', at) + 1;
    const std::string line = declared.substr(at, end - at);
    if (!line.starts_with("account ") && !line.starts_with("commodity ")) undeclared += line;
    at = end;
  }
  testing_support::writeFile(f.dir / "BUDGLOG.journal", undeclared);
  const std::string journal = (f.dir / "BUDGLOG.journal").string();
  // Shows that the stripped journal really fails the strict check, so that the pass further down
  // is owed to the declarations added in between.
  EXPECT_NE(testing_support::runProgram({"hledger", "-f", journal, "check", "--strict"}).exitStatus,
            0);
  // Adjusted is also the outcome when no posting is needed: missing declarations alone are enough
  // to write to the journal.
  ASSERT_EQ(budget::reconcileJournal(f.s.suite).outcome, Reconciliation::Adjusted);
  const testing_support::RunResult check =
      testing_support::runProgram({"hledger", "-f", journal, "check", "--strict"});
  EXPECT_EQ(check.exitStatus, 0) << check.output;
  EXPECT_EQ(f.journal().find(" changes made outside"), std::string::npos)
      << "only the declarations are added: " << f.journal();
  EXPECT_EQ(budget::reconcileJournal(f.s.suite).outcome, Reconciliation::Agreed);
}

}  // namespace
