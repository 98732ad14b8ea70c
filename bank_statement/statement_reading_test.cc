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
    std::stable_sort(
        lines.begin(), lines.end(),
        [](const StatementLine& a, const StatementLine& b) { return a.date < b.date; });
    ASSERT_EQ(lines.size(), kMarchLines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(isoDateOf(lines[i].date), kMarchLines[i].date) << i;
      EXPECT_EQ(lines[i].description, kMarchLines[i].description) << i;
      EXPECT_EQ(lines[i].cents, kMarchLines[i].cents) << i;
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
  EXPECT_EQ(ofx.lines[1].bankId, "fitid:20260304002");
  EXPECT_EQ(ofx.lines[1].sourceLine, 2);
  ASSERT_TRUE(readStatementFile(fixturePath("march_one_amount.csv"), {}, csv).ok);
  EXPECT_EQ(csv.lines[1].sourceLine, 3);  // the header is line 1
  EXPECT_EQ(csv.csvHeader, "Date,Description,Amount,Balance");
  EXPECT_EQ(csv.dateOrder, DateOrder::MonthFirst);
}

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
  ASSERT_TRUE(readStatementText(text, "april.csv", {DateOrder::DayFirst}, dayFirst).ok);
  EXPECT_TRUE(dayFirst.readWhole());
  ASSERT_EQ(dayFirst.lines.size(), 2u);
  EXPECT_EQ(isoDateOf(dayFirst.lines[0].date), "2026-04-03");
  EXPECT_EQ(isoDateOf(dayFirst.lines[1].date), "2026-06-05");
}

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
