/*
 * Reads statements from fixture files and from text built in place, and checks the resulting
 * lines, ids, balances and problems. Files of different forms are held against one table of March
 * lines, so the forms must agree with each other. Other tests cover what differs by form: line
 * numbering, dates of unclear order, separators and quoting. The last one reads a generated OFX
 * statement of 1200 transactions, once sound and once with a single bad date.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bank_statement/statement.h"
#include "bank_statement/statement_fixtures_test_support.h"

namespace statement {
namespace {

using testing::fixturePath;
using testing::kMarchLines;

TEST(StatementReading, EveryShapeABankExportsReadsToTheMonthsLines) {
  struct Case {
    std::string file;
    StatementFormat format;
    std::string idPrefix;
    bool hasClosingBalance;
  } cases[] = {
      {"march_sgml.ofx", StatementFormat::Ofx, "fitid:", true},
      {"march_xml.ofx", StatementFormat::Ofx, "fitid:", true},
      {"march.qfx", StatementFormat::Ofx, "fitid:", true},
      {"march_one_amount.csv", StatementFormat::Csv, "csv:", true},
      {"march_debit_credit.csv", StatementFormat::Csv, "csv:", false},
      {"march_european.csv", StatementFormat::Csv, "csv:", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    Statement read;
    const core::Status status = readStatementFile(fixturePath(c.file), {}, read);
    ASSERT_TRUE(status.ok) << status.message;
    EXPECT_TRUE(read.readWhole()) << (read.problems.empty() ? "" : read.problems[0].message);
    EXPECT_EQ(read.format, c.format);
    std::vector<StatementLine> lines = read.lines;
    // The fixtures need not list their lines in the same order, so they are put by date before the
    // comparison. The stable sort leaves lines of one day as the file had them.
    std::stable_sort(
        lines.begin(), lines.end(),
        [](const StatementLine& a, const StatementLine& b) { return a.date < b.date; });
    // Fatal on purpose: the loop below indexes both lists with the same i.
    ASSERT_EQ(lines.size(), kMarchLines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(isoDateOf(lines[i].date), kMarchLines[i].date) << i;
      EXPECT_EQ(lines[i].description, kMarchLines[i].description) << i;
      EXPECT_EQ(lines[i].cents, kMarchLines[i].cents) << i;
      // The reader divides in double and this line in float, so the last bit may differ;
      // EXPECT_FLOAT_EQ allows for that.
      EXPECT_FLOAT_EQ(lines[i].amount, static_cast<float>(kMarchLines[i].cents) / 100.0f) << i;
      EXPECT_TRUE(lines[i].bankId.starts_with(c.idPrefix)) << lines[i].bankId;
    }
    EXPECT_EQ(read.hasClosingBalance, c.hasClosingBalance);
    if (c.hasClosingBalance) {
      EXPECT_EQ(read.closingBalanceCents, testing::kMarchClosingCents);
    }
  }
}

TEST(StatementReading, OfxLinesCarryTheBanksFitidAndCsvLinesTheirPlaceInTheFile) {
  Statement ofx, csv;
  ASSERT_TRUE(readStatementFile(fixturePath("march_sgml.ofx"), {}, ofx).ok);
  // In OFX sourceLine counts transactions, so the second one is 2. In CSV it counts lines of the
  // file with the header among them, so the second entry is 3.
  EXPECT_EQ(ofx.lines[1].bankId, "fitid:20260304002");
  EXPECT_EQ(ofx.lines[1].sourceLine, 2);
  ASSERT_TRUE(readStatementFile(fixturePath("march_one_amount.csv"), {}, csv).ok);
  EXPECT_EQ(csv.lines[1].sourceLine, 3);  // the header is line 1
  EXPECT_EQ(csv.csvHeader, "Date,Description,Amount,Balance");
  EXPECT_EQ(csv.dateOrder, DateOrder::MonthFirst);
}

// In 03/04 and 05/06 no number is above 12, so neither order can be ruled out. The read still
// succeeds, but it brings no lines and one problem, and readWhole is false until the caller reads
// again with an order.
TEST(StatementReading, DatesThatCouldBeEitherOrderWaitForTheAnswer) {
  const std::string text =
      "Date,Description,Amount\n03/04/2026,CITY ELECTRIC,-84.20\n05/06/2026,METRO WATER,-45.00\n";
  Statement asked;
  ASSERT_TRUE(readStatementText(text, "april.csv", {}, asked).ok);
  EXPECT_EQ(asked.dateOrder, DateOrder::Ambiguous);
  EXPECT_TRUE(asked.lines.empty());
  EXPECT_FALSE(asked.readWhole());
  ASSERT_EQ(asked.problems.size(), 1u);
  EXPECT_EQ(asked.problems[0].message,
            "april.csv: dates such as 03/04/2026 could be month first or day first");

  Statement dayFirst;
  // The same text with the answer given: 03/04/2026 is now 3 April and 05/06/2026 is 5 June.
  ASSERT_TRUE(readStatementText(text, "april.csv", {DateOrder::DayFirst}, dayFirst).ok);
  EXPECT_TRUE(dayFirst.readWhole());
  ASSERT_EQ(dayFirst.lines.size(), 2u);
  EXPECT_EQ(isoDateOf(dayFirst.lines[0].date), "2026-04-03");
  EXPECT_EQ(isoDateOf(dayFirst.lines[1].date), "2026-06-05");
}

// The name says .ofx but the content is tab-separated, and the content wins. A doubled quote
// inside a quoted field stands for one quote, and blanks around a plain field are dropped.
TEST(StatementReading, SeparatorsAndQuotingFollowTheFileNotItsName) {
  const std::string tabbed =
      "Date\tPayee\tAmount\n2026-03-04\t\"CITY \"\"EAST\"\" ELECTRIC\"\t-84.20\n"
      "2026-03-05\t  GROCER  \t-12.00\n";
  Statement read;
  ASSERT_TRUE(readStatementText(tabbed, "statement.ofx", {}, read).ok);
  EXPECT_EQ(read.format, StatementFormat::Csv);
  ASSERT_EQ(read.lines.size(), 2u);
  EXPECT_EQ(read.lines[0].description, "CITY \"EAST\" ELECTRIC");
  EXPECT_EQ(read.lines[1].description, "GROCER");
}

}  // namespace
}  // namespace statement

namespace statement {
namespace {

// Builds an OFX statement whose transaction n has the amount -n.00, the id Tn and the name SHOP n,
// so each line can be told from its number. badDateAt picks the one transaction that gets the
// broken date 2026-13; 0 picks none, as n starts at 1.
std::string longOfx(int transactions, int badDateAt) {
  std::string text =
      "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
      "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n<OFX>\n<SIGNONMSGSRSV1>\n<SONRS>\n<"
      "STATUS>\n"
      "<CODE>0\n<SEVERITY>INFO\n</STATUS>\n<DTSERVER>20261231\n<LANGUAGE>ENG\n</SONRS>\n"
      "</SIGNONMSGSRSV1>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n"
      "<TRNUID>1\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n<STMTRS>\n<CURDEF>USD\n"
      "<BANKACCTFROM>\n<BANKID>1\n<ACCTID>1\n<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n<BANKTRANLIST>\n"
      "<DTSTART>20260101\n<DTEND>20261231\n";
  for (int n = 1; n <= transactions; ++n)
    text += "<STMTTRN>\n<TRNTYPE>DEBIT\n<DTPOSTED>" +
            std::string(n == badDateAt ? "2026-13" : "20260304") + "\n<TRNAMT>-" +
            std::to_string(n) + ".00\n<FITID>T" + std::to_string(n) + "\n<NAME>SHOP " +
            std::to_string(n) + "\n</STMTTRN>\n";
  return text +
         "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>12.34\n<DTASOF>20261231\n</LEDGERBAL>\n</STMTRS>\n"
         "</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n";
}

// libofx reads a long statement in pieces side by side: the lines come back
// as one statement in the file's order, and a fault in any piece refuses all.
TEST(StatementReading, ALongOfxStatementReadsInPiecesAsOne) {
  Statement read;
  const core::Status read1200 = readStatementText(longOfx(1200, 0), "year.ofx", {}, read);
  ASSERT_TRUE(read1200.ok) << read1200.message;
  ASSERT_EQ(read.lines.size(), 1200u);
  for (int n = 1; n <= 1200; ++n) {
    const StatementLine& line = read.lines[static_cast<size_t>(n - 1)];
    EXPECT_EQ(line.sourceLine, n);
    EXPECT_EQ(line.bankId, "fitid:T" + std::to_string(n));
    EXPECT_EQ(line.cents, -100 * n);
  }
  EXPECT_EQ(read.closingBalanceCents, 1234);

  Statement refused;
  // Transaction 1100 is bad, so more than a thousand sound ones come before it. None of them may
  // be left in the statement after the error.
  const core::Status status = readStatementText(longOfx(1200, 1100), "year.ofx", {}, refused);
  EXPECT_FALSE(status.ok);
  // Only the start is compared, because the rest of the message is libofx's own wording.
  EXPECT_TRUE(status.message.starts_with(
      "year.ofx: not a statement libofx can read (libofx: ofxdate_to_time_t()"))
      << status.message;
  EXPECT_TRUE(refused.lines.empty());
}

}  // namespace
}  // namespace statement
