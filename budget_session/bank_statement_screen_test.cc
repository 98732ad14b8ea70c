// The Bank Statement page on a statement of the fixture budget's week: the
// pay as a deposit from PAY, the car's due payment, a debit nothing knows
// (in the marker colour) and a line already brought in, left out.
#include "budget_session/bank_statement_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "bank_statement/bank_ids.h"
#include "budget_session/money_steps.h"
#include "budget_session/session_journal.h"
#include "budget_session/session_test_fixture.h"

namespace budget {
namespace {

using test_support::SessionFixture;

constexpr const char* kStatement =
    "Date,Description,Amount,Balance\n"
    "2027-01-04,CORNER BAKERY,-12.50,987.50\n"
    "2027-01-08,ACME PAYROLL,500.00,\"1,487.50\"\n"
    "2027-01-09,AUTO LOAN CO,-300.00,\"1,187.50\"\n"
    "2027-01-10,ODD SHOP,-7.25,\"1,180.25\"\n";

// Adds to the session's directory a statement of four lines and a journal that holds the first of
// them. Checking stays at 1000.00, not lowered by the bakery's 12.50, and the differences expected
// below include that amount.
struct StatementFixture : SessionFixture {
  StatementFixture() {
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // step reads it.
    std::ofstream(dir / "january.csv") << kStatement;
    // The bakery's line is in the journal already, by its bank id.
    statement::Statement read;
    // The id comes from the reader itself, given the same text and file name, so the test does not
    // depend on how ids are formed.
    EXPECT_TRUE(statement::readStatementText(kStatement, "january.csv", {}, read).ok);
    std::ofstream(dir / "BUDGLOG.journal") << "2027-01-04 Spending GROC\n"
                                           << statement::bankIdTagLine(read.lines.at(0).bankId)
                                           << "    expenses:GROC   12.50\n    assets:checking\n";
  }
};

TEST(BankStatementScreen, LinesNotYetInWithTheirItemsAndTheBalances) {
  StatementFixture f;
  f.keys.type("\r");  // the newest (and only) file
  // False here, where the typed keys end with the page still waiting; true further down, where Z
  // lets the step return.
  ASSERT_FALSE(f.step(runBankStatementStep)) << f.dump();
  EXPECT_EQ(f.trimmedRow(1), "BANK STATEMENT  january.csv") << f.dump();
  EXPECT_EQ(f.text(3, 1, 54), "  DATE        DESCRIPTION                 AMOUNT  ITEM");
  EXPECT_EQ(f.text(4, 3, 10), "2027-01-08");
  EXPECT_EQ(f.text(4, 15, 12), "ACME PAYROLL");
  EXPECT_EQ(f.text(4, 39, 10), "    500.00");
  EXPECT_EQ(f.text(5, 15, 12), "AUTO LOAN CO");
  EXPECT_EQ(f.text(5, 39, 10), "   -300.00");
  EXPECT_EQ(f.text(6, 15, 8), "ODD SHOP");
  EXPECT_EQ(f.text(6, 39, 10), "     -7.25");
  EXPECT_EQ(f.text(4, 51, 27), "deposit PAY (income figure)") << "the pay is its income figure";
  EXPECT_EQ(f.text(5, 51, 22), "CAR payment (due bill)") << "the car's payment is due";
  EXPECT_EQ(f.text(6, 51, 2), "- ");
  EXPECT_EQ(f.trimmedRow(7), "") << "the bakery's line was brought in before";
  // Row 4 has the cursor and an item, so it cannot be in the marker colour; row 6 has neither.
  EXPECT_FALSE(f.inMarkerColour(4, 15));
  EXPECT_TRUE(f.inMarkerColour(6, 15)) << "no item for the odd shop";
  EXPECT_EQ(f.trimmedRow(21), "1 line was already brought in");
  EXPECT_EQ(f.trimmedRow(22),
            "Statement closing balance 1180.25  Checking 1000.00  difference 180.25");
  // The step starts afresh, so Enter picks the file again before Z leaves the page.
  f.keys.type("\rZ");
  EXPECT_TRUE(f.step(runBankStatementStep)) << "Z returns";
  EXPECT_FALSE(std::filesystem::exists(f.dir / "BANKRULES.txt")) << "nothing was recorded";
}

TEST(BankStatementScreen, AFileThatIsNoStatementIsNamedAndNothingShown) {
  SessionFixture f;
  // The only file in the list, so Enter alone picks it and the failure comes from reading, not
  // from choosing.
  std::ofstream(f.dir / "notes.csv") << "\x01\x02\x03 not a statement\n";
  f.keys.type("\r");
  ASSERT_FALSE(f.step(runBankStatementStep));
  // The message must name the file and stand on the prompt row, where the step waits for a key
  // before it returns.
  EXPECT_NE(f.trimmedRow(24).find("notes.csv"), std::string::npos) << f.dump();
}

TEST(BankStatementScreen, LinesAreShownAndRecordedOldestFirst) {
  SessionFixture f;
  // Two lines share 9 January and stand on either side of the older one. Turning the file round
  // would put ODD SHOP before CORNER BAKERY; only a stable sort by date gives the order expected
  // here.
  std::ofstream(f.dir / "newest_first.csv") << "Date,Description,Amount\n"
                                               "2027-01-09,CORNER BAKERY,-12.50\n"
                                               "2027-01-08,ACME PAYROLL,500.00\n"
                                               "2027-01-09,ODD SHOP,-7.25\n";
  f.keys.type("\r");
  ASSERT_FALSE(f.step(runBankStatementStep)) << f.dump();
  EXPECT_EQ(f.text(4, 15, 12), "ACME PAYROLL");
  EXPECT_EQ(f.text(5, 15, 13), "CORNER BAKERY") << "a day's lines keep the bank's order";
  EXPECT_EQ(f.text(6, 15, 8), "ODD SHOP");
}

TEST(BankStatementScreen, ALineThatCannotBeReadIsNamedAndTheOthersAreOffered) {
  SessionFixture f;
  std::ofstream(f.dir / "bad.csv") << "Date,Description,Amount\n"
                                      "2027-01-04,CORNER BAKERY,-12.50\n"
                                      "2027-02-30,ODD SHOP,-7.25\n"
                                      "2027-01-06,ODD SHOP,-7.2x5\n"
                                      "2027-01-08,ACME PAYROLL,500.00\n";
  f.keys.type("\r");
  ASSERT_FALSE(f.step(runBankStatementStep)) << f.dump();
  EXPECT_EQ(f.text(4, 15, 13), "CORNER BAKERY");
  EXPECT_EQ(f.text(5, 15, 12), "ACME PAYROLL");
  EXPECT_EQ(f.trimmedRow(6), "");
  const std::string problem = f.trimmedRow(kStatementProblemRow);
  // The first unread line is named in full and the second only counted, hence "1 more".
  EXPECT_TRUE(problem.starts_with("bad.csv line 3: ")) << problem;
  EXPECT_TRUE(problem.ends_with(" (and 1 more): not offered")) << problem;
}

// Covers each way out of the question: an unknown code or number, an item, 0 for none, and an
// answer taken back. A backspace after C empties the question first, because Z as the opening key
// would leave the whole step. Money in given to an item becomes a refund.
TEST(BankStatementScreen, WhatIsTypedForALineIsCheckedAndZOrEnterLeaveItAsItWas) {
  // Rows: the pay (money in), the car's payment, the odd shop.
  const struct {
    const char* keys;
    int row;
    const char* item;     // the row's item column after it
    const char* message;  // row 24, "" for none
  } cases[] = {
      {"\r{DOWN}{DOWN}Q\r", 6, "-", "No item has the code Q. Press any key"},
      {"\r{DOWN}{DOWN}9\r", 6, "-", "No item numbered 9 is in use. Press any key"},
      {"\r{DOWN}{DOWN}4\r", 6, "GROC spending (chosen)", ""},
      {"\r{DOWN}2\r", 5, "RENT payment (chosen)", ""},
      {"\r{DOWN}0\r", 5, "-", ""},
      {"\r{DOWN}C\bZ\r", 5, "CAR payment (due bill)", ""},
      {"\r{DOWN}C\b\r", 5, "CAR payment (due bill)", ""},
      {"\rGROC\r", 4, "GROC refund (chosen)", ""},
      {"\rQ\r", 4, "deposit PAY (income figure)",
       "No item or income source has the code Q. Press any key"},
  };
  // A fresh fixture for each case, so that no choice or message of one reaches the next.
  for (const auto& c : cases) {
    StatementFixture f;
    f.keys.type(c.keys);
    ASSERT_FALSE(f.step(runBankStatementStep)) << c.keys << f.dump();
    // The first run ends while a message, if there is one, still waits on row 24, so this is where
    // it can be checked.
    EXPECT_EQ(f.trimmedRow(24), c.message) << c.keys;
    // Nothing is recorded: the step can be run again, a key after the message.
    f.keys.type(std::string(c.keys) + (*c.message != '\0' ? " " : ""));
    ASSERT_FALSE(f.step(runBankStatementStep)) << c.keys;
    // The item column is the 29 characters from 51 to 79. The expected text is filled with blanks
    // to that length, so anything left over after the item fails the test.
    EXPECT_EQ(f.text(c.row, 51, 29), (std::string(c.item) + std::string(29, ' ')).substr(0, 29))
        << c.keys << f.dump();
  }
}

// Twenty lines make a full page of 16 and a second of 4. Right twice takes the cursor from 0 to 16
// and then to 32, held at 19; five more Downs leave it there, on row 4 + 3 = 7 of page 2.
TEST(BankStatementScreen, TheCursorMovesAlongTheRowsAndPagesOnPastSixteen) {
  SessionFixture f;
  // One line a day, oldest first, so SHOP 1 is the first row and SHOP 17 opens the second page.
  std::string csv = "Date,Description,Amount\n";
  for (int day = 1; day <= 20; ++day)
    csv += "2027-01-" + std::string(day < 10 ? "0" : "") + std::to_string(day) + ",SHOP " +
           std::to_string(day) + ",-1.00\n";
  std::ofstream(f.dir / "long.csv") << csv;
  const struct {
    const char* keys;
    int row;            // the cursor's row
    const char* first;  // the description on row 4
    const char* title;  // the title row's end
  } cases[] = {
      {"\r", 4, "SHOP 1", "page 1 of 2"},
      {"\r{DOWN}{DOWN}", 6, "SHOP 1", "page 1 of 2"},
      {"\r{UP}", 4, "SHOP 1", "page 1 of 2"},  // held at the first line
      {"\r{RIGHT}{DOWN}", 5, "SHOP 17", "page 2 of 2"},
      {"\r{RIGHT}{RIGHT}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}", 7, "SHOP 17", "page 2 of 2"},
      {"\r{RIGHT}{LEFT}", 4, "SHOP 1", "page 1 of 2"},
  };
  // One fixture serves all the cases, since moving about records nothing and each run begins at
  // the first line again.
  for (const auto& c : cases) {
    f.keys.type(c.keys);
    ASSERT_FALSE(f.step(runBankStatementStep)) << c.keys << f.dump();
    // Compared over the full width of the description, because SHOP 1 alone would also match the
    // start of SHOP 17.
    EXPECT_EQ(f.text(4, 15, 24), (std::string(c.first) + "                        ").substr(0, 24))
        << c.keys;
    EXPECT_TRUE(f.trimmedRow(1).ends_with(c.title)) << c.keys << f.dump();
    // Checks all 16 rows, so exactly one carries the cursor's background and none keeps it from an
    // earlier place.
    for (int row = 4; row <= 19; ++row)
      EXPECT_EQ(f.cell(row, 15).bg == core::kRed, row == c.row) << c.keys << " row " << row;
  }
}

TEST(BankStatementScreen, DatesThatReadEitherWayAreAskedAndATypedPathIsRead) {
  SessionFixture f;
  const auto elsewhere = f.dir / "downloads";
  // The file is in a subdirectory, not in the data directory itself, and is reached by typing its
  // path.
  std::filesystem::create_directory(elsewhere);
  std::ofstream(elsewhere / "bank.csv")
      << "Date,Description,Amount\n03/04/2027,CORNER BAKERY,-12.50\n";
  const struct {
    const char* answer;
    const char* date;
  } cases[] = {{"M", "2027-03-04"}, {"D", "2027-04-03"}};
  for (const auto& c : cases) {
    // The remembered order is removed, or the second case would be read with the first one's
    // answer and never ask.
    std::filesystem::remove(f.dir / "BANKRULES.txt");
    f.keys.line((elsewhere / "bank.csv").string());
    f.keys.line(c.answer);
    ASSERT_FALSE(f.step(runBankStatementStep)) << c.answer << f.dump();
    EXPECT_EQ(f.text(4, 3, 10), c.date) << c.answer;
    // The file has no Balance column, so there is no closing balance and no difference to show.
    EXPECT_EQ(f.trimmedRow(22), "Checking 1000.00  (the statement gives no closing balance)");
    // The bank's next file is read the same way without the question.
    f.keys.line((elsewhere / "bank.csv").string());
    // Only the path was typed this time; had the question come up again, the page with its date
    // would not be there.
    ASSERT_FALSE(f.step(runBankStatementStep)) << c.answer << f.dump();
    EXPECT_EQ(f.text(4, 3, 10), c.date) << c.answer << ": the order was remembered";
  }
}

// The whole journal as one string, empty when there is no such file.
std::string journalOf(const SessionFixture& f) {
  std::ifstream in(f.dir / "BUDGLOG.journal");
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(BankStatementScreen, RecordsTheLinesWithACorrectionAndASkipAndLearnsTheRules) {
  StatementFixture f;
  // Down to the car's payment, skipped (the cursor goes on to the odd
  // shop), whose item is typed: GROC. Each run starts the step again.
  const auto choose = [&f] {
    // S moves the cursor on by itself, so G already belongs to the odd shop. G both opens the
    // question and begins the answer, which ROC and Enter complete.
    f.keys.type("\r{DOWN}SG");
    f.keys.line("ROC");
  };
  choose();
  // Stops at the page. The choices live only in the view, so the next run has to make them all
  // again.
  ASSERT_FALSE(f.step(runBankStatementStep)) << f.dump();
  EXPECT_EQ(f.text(4, 51, 11), "deposit PAY");
  EXPECT_EQ(f.text(5, 51, 9), "- skipped");
  EXPECT_EQ(f.text(6, 51, 22), "GROC spending (chosen)");
  EXPECT_FALSE(f.inMarkerColour(5, 15)) << "a skipped line is no line without an item";
  choose();
  f.keys.type("\r");
  // Stops at the question, before anything is written: three rows, one of them skipped, leave 2 to
  // record.
  ASSERT_FALSE(f.step(runBankStatementStep)) << f.dump();
  EXPECT_EQ(f.trimmedRow(24), "Record the 2 lines with an item? (Y/N)") << f.dump();
  choose();
  f.keys.type("\rY");
  ASSERT_FALSE(f.step(runBankStatementStep)) << f.dump();
  // 1000 + 500 - 7.25; the statement closes at 1180.25.
  EXPECT_EQ(f.trimmedRow(22),
            "Statement closing balance 1180.25  Checking 1492.75  difference -312.50");
  EXPECT_EQ(f.trimmedRow(24), "Record the difference -312.50 as the bank's fees? (Y/N)");
  EXPECT_EQ(f.trimmedRow(25), "N = leave it: 1 line of the statement is not in yet");
  EXPECT_EQ(f.text(4, 15, 12), "AUTO LOAN CO") << "the skipped line is still offered";
  EXPECT_EQ(f.trimmedRow(5), "");
  EXPECT_EQ(f.trimmedRow(21), "3 lines were already brought in");
  // Brought in again: only the skipped line; Enter with nothing to record
  // goes on to the difference, left with N.
  f.keys.type("\rS\rN");
  // Returns without a further key: the one line left is skipped, so nothing was recorded in this
  // run and there is no count to report.
  ASSERT_TRUE(f.step(runBankStatementStep)) << f.dump();

  const core::BudgetData saved = f.savedData();
  // N left the difference alone, so checking is still 1000.00 + 500.00 - 7.25.
  EXPECT_FLOAT_EQ(saved.checkingBalance, 1492.75f);
  EXPECT_FLOAT_EQ(saved.items[4].reserveHeld, 112.75f) << "GROC: 120 set aside, 7.25 spent";
  EXPECT_FLOAT_EQ(saved.items[1].reserveHeld, 69.23f) << "CAR: its share, nothing paid";
  const std::string journal = journalOf(f);
  statement::Statement read;
  ASSERT_TRUE(statement::readStatementText(kStatement, "january.csv", {}, read).ok);
  // The ids in the journal show which lines went in, which the balances alone would not.
  const std::set<std::string> ids = statement::bankIdsInJournal(journal);
  EXPECT_TRUE(ids.contains(read.lines[1].bankId)) << journal;
  EXPECT_FALSE(ids.contains(read.lines[2].bankId)) << "the car's line was skipped";
  EXPECT_TRUE(ids.contains(read.lines[3].bankId));
  EXPECT_NE(journal.find("2027-01-10 ("), std::string::npos) << "the line's own date";
  EXPECT_TRUE(budget::journalAgreesWith(saved, journal).ok);

  statement::Rules rules;
  ASSERT_TRUE(statement::readRulesFile(f.dir.path(), rules).ok);
  // The rule was learnt from ODD SHOP, yet it must also serve a description with a number after
  // the name.
  ASSERT_NE(statement::ruleFor(rules, statement::RuleKind::Debit, "ODD SHOP 0117"), nullptr);
  EXPECT_EQ(statement::ruleFor(rules, statement::RuleKind::Debit, "ODD SHOP 0117")->target, "GROC");
  // The pay's item was only suggested, not typed, and recording it leaves a rule for it all the
  // same.
  ASSERT_NE(statement::ruleFor(rules, statement::RuleKind::Credit, "ACME PAYROLL"), nullptr);
  EXPECT_EQ(statement::ruleFor(rules, statement::RuleKind::Credit, "ACME PAYROLL")->target, "PAY");
}

TEST(BankStatementScreen, ATimePaymentLineIsSplitAsPayBillsSplitsIt) {
  SessionFixture f;
  std::ofstream(f.dir / "loan.csv") << "Date,Description,Amount\n2027-01-09,AUTO LOAN CO,-300.00\n";
  // Enough is held to cover the whole payment, so the envelope ends at exactly 0.
  f.item(1).reserveHeld = 300;  // CAR: 6000 owed at 12 %
  f.saveDataFile();
  // Enter picks the file, Enter records, Y confirms and the blank answers the count. Without a
  // closing balance no question about a difference comes between.
  f.keys.type("\r\rY ");
  ASSERT_TRUE(f.step(runBankStatementStep)) << f.dump();
  const core::BudgetData saved = f.savedData();
  // Interest 6000 x 12 % / 12 = 60.00; the other 240.00 pays the loan down.
  EXPECT_FLOAT_EQ(saved.items[1].balance, 5760);
  EXPECT_FLOAT_EQ(saved.items[1].reserveHeld, 0);
  const std::map<std::string, std::int64_t> accounts = accountCentsOf(journalOf(f));
  // In cents: 6000 is the interest of 60.00, and -576000 is the 5760.00 still owed.
  EXPECT_EQ(accounts.at("expenses:CAR"), 6000);
  EXPECT_EQ(accounts.at("liabilities:loan:CAR"), -576000);
}

TEST(BankStatementScreen, TheBanksFeesAreOneStepThatBringsCheckingToTheClosingBalance) {
  SessionFixture f;
  // Checking comes to 1000.00 + 500.00 = 1500.00 once the pay is in, 3.50 above the closing
  // balance.
  std::ofstream(f.dir / "fees.csv")
      << "Date,Description,Amount,Balance\n2027-01-08,ACME PAYROLL,500.00,1496.50\n";
  // This Y answers the question about the lines; the keys end at the one about the difference,
  // which stays unanswered.
  f.keys.type("\r\rY");
  ASSERT_FALSE(f.step(runBankStatementStep)) << f.dump();
  EXPECT_EQ(f.trimmedRow(24), "Record the difference -3.50 as the bank's fees? (Y/N)") << f.dump();
  // Again: the pay is in, Enter goes on to the difference.
  f.keys.type("\r\rY");
  // The pay was recorded by the first run, so Enter finds no lines and Y now answers the
  // difference. The page is drawn again after that step, which is why row 22 shows 0.00.
  ASSERT_TRUE(f.step(runBankStatementStep)) << f.dump();
  EXPECT_EQ(f.trimmedRow(22),
            "Statement closing balance 1496.50  Checking 1496.50  difference 0.00");
  const core::BudgetData saved = f.savedData();
  EXPECT_FLOAT_EQ(saved.checkingBalance, 1496.5f);
  // Fees come out of free money, so only checking and that move.
  EXPECT_FLOAT_EQ(budget::totalEnvelopesOf(saved), 405.37f) << "the envelopes do not move";
  const std::string journal = journalOf(f);
  EXPECT_NE(journal.find("bank fees"), std::string::npos) << journal;
  EXPECT_TRUE(budget::journalAgreesWith(saved, journal).ok);
}

}  // namespace
}  // namespace budget
