// The Bank Statement page on a statement of the fixture budget's week: the
// pay as a deposit from PAY, the car's due payment, a debit nothing knows
// (in the marker colour) and a line already brought in, left out.
#include "budget_session/bank_statement_screen.h"

#include <gtest/gtest.h>

#include <fstream>

#include "bank_statement/bank_ids.h"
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

struct StatementFixture : SessionFixture {
  StatementFixture() {
    std::ofstream(dir / "january.csv") << kStatement;
    // The bakery's line is in the journal already, by its bank id.
    statement::Statement read;
    EXPECT_TRUE(statement::readStatementText(kStatement, "january.csv", {}, read).ok);
    std::ofstream(dir / "BUDGLOG.journal") << "2027-01-04 Spending GROC\n"
                                           << statement::bankIdTagLine(read.lines.at(0).bankId)
                                           << "    expenses:GROC   12.50\n    assets:checking\n";
  }
};

TEST(BankStatementScreen, LinesNotYetInWithTheirItemsAndTheBalances) {
  StatementFixture f;
  f.keys.type("\r");  // the newest (and only) file
  ASSERT_FALSE(f.step(runBankStatementStep)) << f.dump();
  EXPECT_EQ(f.trimmedRow(1), "BANK STATEMENT  january.csv") << f.dump();
  EXPECT_EQ(f.text(3, 1, 60), "  DATE        DESCRIPTION                       AMOUNT  ITEM");
  EXPECT_EQ(f.text(4, 3, 10), "2027-01-08");
  EXPECT_EQ(f.text(4, 15, 12), "ACME PAYROLL");
  EXPECT_EQ(f.text(4, 45, 10), "    500.00");
  EXPECT_EQ(f.text(5, 15, 12), "AUTO LOAN CO");
  EXPECT_EQ(f.text(5, 45, 10), "   -300.00");
  EXPECT_EQ(f.text(6, 15, 8), "ODD SHOP");
  EXPECT_EQ(f.text(6, 45, 10), "     -7.25");
  EXPECT_EQ(f.text(4, 57, 16), "deposit from PAY") << "the pay is its income figure";
  EXPECT_EQ(f.text(5, 57, 23), "CAR (payment, due bill ") << "the car's payment is due";
  EXPECT_EQ(f.text(6, 57, 2), "- ");
  EXPECT_EQ(f.trimmedRow(7), "") << "the bakery's line was brought in before";
  EXPECT_FALSE(f.inMarkerColour(4, 15));
  EXPECT_TRUE(f.inMarkerColour(6, 15)) << "no item for the odd shop";
  EXPECT_EQ(f.trimmedRow(21), "1 line was already brought in");
  EXPECT_EQ(f.trimmedRow(22),
            "Statement closing balance 1180.25  Checking 1000.00  difference 180.25");
  f.keys.type("\rQ");
  EXPECT_TRUE(f.step(runBankStatementStep)) << "any other key returns";
}

TEST(BankStatementScreen, AFileThatIsNoStatementIsNamedAndNothingShown) {
  SessionFixture f;
  std::ofstream(f.dir / "notes.csv") << "\x01\x02\x03 not a statement\n";
  f.keys.type("\r");
  ASSERT_FALSE(f.step(runBankStatementStep));
  EXPECT_NE(f.trimmedRow(24).find("notes.csv"), std::string::npos) << f.dump();
}

TEST(BankStatementScreen, DatesThatReadEitherWayAreAskedAndATypedPathIsRead) {
  SessionFixture f;
  const auto elsewhere = f.dir / "downloads";
  std::filesystem::create_directory(elsewhere);
  std::ofstream(elsewhere / "bank.csv")
      << "Date,Description,Amount\n03/04/2027,CORNER BAKERY,-12.50\n";
  const struct {
    const char* answer;
    const char* date;
  } cases[] = {{"M", "2027-03-04"}, {"D", "2027-04-03"}};
  for (const auto& c : cases) {
    f.keys.line((elsewhere / "bank.csv").string());
    f.keys.line(c.answer);
    ASSERT_FALSE(f.step(runBankStatementStep)) << c.answer << f.dump();
    EXPECT_EQ(f.text(4, 3, 10), c.date) << c.answer;
    EXPECT_EQ(f.trimmedRow(22), "Checking 1000.00  (the statement gives no closing balance)");
  }
}

}  // namespace
}  // namespace budget
