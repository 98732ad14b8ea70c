// Statements that are damaged, planted or of the wrong kind: each gives its
// message naming the file (and the line), and nothing wrong is offered.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "bank_statement/statement.h"
#include "bank_statement/statement_fixtures_test_support.h"
#include "tests/support/test_support.h"

namespace statement {
namespace {

// Read as binary so that the CRLF line ends stay: the replacements below search for them. A
// fixture that can't be opened gives an empty text.
std::string fixtureText(std::string_view name) {
  std::ifstream in(testing::fixturePath(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Changes the first match only. When from isn't found the text comes back unchanged, and the case
// built on it would fail by reading the good fixture.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TEST(HostileStatements, AFileRefusedWholeOffersNoLine) {
  const std::string sgml = fixtureText("march_sgml.ofx");
  // Closes the first account's list just before the debit of 4 March and opens a second account
  // there, so the transactions that follow belong to account 999.
  const std::string secondAccount =
      replaced(sgml, "<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>20260304",
               "</BANKTRANLIST>\r\n<LEDGERBAL>\r\n<BALAMT>0\r\n<DTASOF>20260331\r\n"
               "</LEDGERBAL>\r\n</STMTRS>\r\n</STMTTRNRS>\r\n<STMTTRNRS>\r\n<TRNUID>2\r\n"
               "<STATUS>\r\n<CODE>0\r\n<SEVERITY>INFO\r\n</STATUS>\r\n<STMTRS>\r\n<CURDEF>USD\r\n"
               "<BANKACCTFROM>\r\n<BANKID>121000248\r\n<ACCTID>999\r\n<ACCTTYPE>SAVINGS\r\n"
               "</BANKACCTFROM>\r\n<BANKTRANLIST>\r\n<DTSTART>20260301\r\n<DTEND>20260331\r\n"
               "<STMTTRN>\r\n<TRNTYPE>DEBIT\r\n<DTPOSTED>20260304");
  // Each case is refused as a whole. The messages are compared by their start because some go on
  // with libofx's or libcsv's own words. The binary case gives its length, as the zero bytes would
  // otherwise end the string early.
  struct Case {
    std::string what;
    std::string bytes;
    std::string message;  // the start of the refusal
  } cases[] = {
      {"truncated OFX", sgml.substr(0, sgml.size() * 3 / 5),
       "bank.ofx: not a statement libofx can read (libofx: "},
      {"OFX without its transactions", sgml.substr(0, sgml.find("<BANKTRANLIST>")),
       "bank.ofx: not a statement libofx can read (libofx: "},
      {"an amount libofx would read as 0", replaced(sgml, "<TRNAMT>-84.20", "<TRNAMT>lots"),
       "bank.ofx: the amount \"lots\" is not an amount; nothing is read"},
      {"a date libofx cannot read", replaced(sgml, "<DTPOSTED>20260304", "<DTPOSTED>yesterday"),
       "bank.ofx: not a statement libofx can read (libofx: ofxdate_to_time_t():"},
      {"two accounts", secondAccount,
       "bank.ofx: holds the lines of 2 accounts; download the checking account's statement alone"},
      {"binary",
       std::string("\x7f"
                   "ELF\x02\x01\x01\0\0\0\0",
                   12) +
           std::string(500, '\x90'),
       "bank.ofx: binary content, not a statement (OFX, QFX or CSV)"},
      {"empty", "", "bank.ofx: empty, not a statement (OFX, QFX or CSV)"},
      {"a data file", "\"M\"\n\"-----\",\"0\",0,0,0,0\n",
       "bank.ofx: not a statement: no header row naming a date, a description and an amount "
       "column in its first 10 lines"},
      {"JSON", "{\"date\": \"2026-03-04\", \"amount\": -84.2}\n",
       "bank.ofx: not a statement: no header row"},
      {"a quote left open", "Date,Description,Amount\n2026-03-04,\"CITY ELECTRIC,-84.20\n",
       "bank.ofx line 2: error parsing data while strict checking enabled (a quote left open or "
       "misplaced); nothing is read"},
      {"a stray quote", "Date,Description,Amount\n2026-03-04,CITY \"X\" ELECTRIC,-84.20\n",
       "bank.ofx line 2: error parsing data while strict checking enabled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh statement for each case, so that no line or name is carried over from the one
    // before.
    Statement read;
    const core::Status status = readStatementText(c.bytes, "bank.ofx", {}, read);
    EXPECT_FALSE(status.ok);
    EXPECT_TRUE(status.message.starts_with(c.message)) << "got: " << status.message;
    EXPECT_TRUE(read.lines.empty());
    // The name is set even on a refusal, so the caller can still say which file it was.
    EXPECT_EQ(read.name, "bank.ofx");
  }
}

TEST(HostileStatements, ABadLineIsNamedAndLeftOutWhileTheOthersAreOffered) {
  const std::string header = "Date,Description,Amount\n";
  const std::string good = "2026-03-10,METRO WATER DEPT,-45.00\n";
  struct Case {
    std::string what;
    std::string bad;  // line 2; good is line 3
    std::string message;
  } cases[] = {
      {"no day", "2026-02-30,CITY ELECTRIC,-84.20\n",
       "may.csv line 2: the date \"2026-02-30\" is no day"},
      {"no date", "soon,CITY ELECTRIC,-84.20\n", "may.csv line 2: \"soon\" is not a date"},
      {"no amount", "2026-03-04,CITY ELECTRIC,eighty\n",
       "may.csv line 2: the amount \"eighty\" is not an amount"},
      {"beyond the budget", "2026-03-04,HOUSE,-123456.00\n",
       "may.csv line 2: the amount -123456.00 is beyond what the budget holds (at most 99999.99)"},
      {"just beyond", "2026-03-04,HOUSE,100000.00\n",
       "may.csv line 2: the amount 100000.00 is beyond what the budget holds (at most 99999.99)"},
      {"too few fields", "2026-03-04,CITY ELECTRIC\n",
       "may.csv line 2: has 2 fields, the header 3"},
      {"control bytes", "2026-03-04,\"\x1b]0;owned\x07\",-84.20\n",
       "may.csv line 2: control bytes in the description are shown as \\xNN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Statement read;
    ASSERT_TRUE(readStatementText(header + c.bad + good, "may.csv", {}, read).ok);
    // Must stop the test here, since the next lines index the first problem.
    ASSERT_FALSE(read.problems.empty());
    EXPECT_EQ(read.problems[0].message, c.message);
    EXPECT_EQ(read.problems[0].sourceLine, 2);
    // Control bytes are the one case where the row is kept and its problem is only a note: two
    // lines are offered and the statement still counts as read whole. In the other cases one line
    // is left.
    const bool note = c.what == "control bytes";
    EXPECT_EQ(read.readWhole(), note);
    ASSERT_EQ(read.lines.size(), note ? 2u : 1u);
    // The good row is last in either case, and it keeps its own line number though the row before
    // it was dropped.
    EXPECT_EQ(read.lines.back().description, "METRO WATER DEPT");
    EXPECT_EQ(read.lines.back().sourceLine, 3);
    if (note) {
      EXPECT_EQ(read.lines[0].description, "\\x1b]0;owned\\x07");
    }
  }
}

// The upper edge of the range; the "just beyond" case above is one cent more and is refused.
TEST(HostileStatements, TheLargestAmountTheBudgetHoldsIsTaken) {
  Statement read;
  ASSERT_TRUE(readStatementText("Date,Description,Amount\n2026-03-04,HOUSE,-99999.99\n", "may.csv",
                                {}, read)
                  .ok);
  ASSERT_EQ(read.lines.size(), 1u);
  // The amount is a float, which can't hold 99999.99 exactly, so it is compared within a few units
  // in the last place.
  EXPECT_FLOAT_EQ(read.lines[0].amount, -99999.99f);
  EXPECT_TRUE(read.readWhole());
}

TEST(HostileStatements, DuplicateFitidsLeaveOutEveryLineThatShareIt) {
  // Gives transaction 4 the FITID of transaction 2.
  const std::string sgml =
      replaced(fixtureText("march_sgml.ofx"), "<FITID>20260310004", "<FITID>20260304002");
  Statement read;
  ASSERT_TRUE(readStatementText(sgml, "march.ofx", {}, read).ok);
  EXPECT_FALSE(read.readWhole());
  // One problem for each of the two transactions, naming its own place in the file.
  ASSERT_EQ(read.problems.size(), 2u);
  EXPECT_EQ(read.problems[0].message,
            "march.ofx transaction 2: its FITID 20260304002 is given to 2 transactions; none of "
            "them is brought in");
  EXPECT_EQ(read.problems[1].sourceLine, 4);
  // Both are dropped, not only the later one: of the fixture's eight transactions six remain.
  EXPECT_EQ(read.lines.size(), 6u);
  for (const StatementLine& line : read.lines) EXPECT_NE(line.bankId, "fitid:20260304002");
}

TEST(HostileStatements, ControlBytesInAnOfxDescriptionAreEscaped) {
  const std::string sgml =
      replaced(fixtureText("march_sgml.ofx"), "<NAME>CITY ELECTRIC", "<NAME>CITY\x1b[2JELECTRIC");
  Statement read;
  ASSERT_TRUE(readStatementText(sgml, "march.ofx", {}, read).ok);
  // The line is kept, so all eight are there and transaction 2 is at index 1.
  ASSERT_EQ(read.lines.size(), 8u);
  EXPECT_EQ(read.lines[1].description, "CITY\\x1b[2JELECTRIC");
  ASSERT_EQ(read.problems.size(), 1u);
  EXPECT_EQ(read.problems[0].message,
            "march.ofx transaction 2: control bytes in the description are shown as \\xNN");
  // An escaped description is a note, not a lost line.
  EXPECT_TRUE(read.readWhole());
}

TEST(HostileStatements, TheFileItselfPassesTheCoresChecksFirst) {
  testing_support::TempDir dir;
  const std::filesystem::path huge = dir.path() / "huge.csv";
  { std::ofstream(huge) << "Date,Description,Amount\n"; }
  // One byte over the limit: 16 MiB is 16,777,216 bytes. The stream above is closed by its own
  // block first, so nothing is written after the resize.
  std::filesystem::resize_file(huge, (16u << 20) + 1);
  // Opening a FIFO to read normally waits until something opens it to write. No writer exists
  // here, so a reader that opened it in that way would hang the test.
  const std::filesystem::path fifo = dir.path() / "fifo.ofx";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::filesystem::path path;
    std::string message;
  } cases[] = {
      {huge, "huge.csv: larger than 16 MiB, far more than any bank statement; not read"},
      {fifo, "fifo.ofx: not a regular file"},
      {dir.path() / "missing.ofx", "missing.ofx: File not found"},
  };
  for (const Case& c : cases) {
    Statement read;
    const core::Status status = readStatementFile(c.path, {}, read);
    EXPECT_FALSE(status.ok);
    // Compared whole, not by its start: the message names the file without its directory.
    EXPECT_EQ(status.message, c.message);
    EXPECT_TRUE(read.lines.empty());
  }
}

}  // namespace
}  // namespace statement
