/*
 * Checks the ids from both ends: the exact text of ids and tags, and what comes back when a
 * journal holding them is read. The journal is read once as text and once as a file in pieces, and
 * the two must agree. One test asks an installed hledger to read a tag, and the last imports
 * random overlapping statements and counts the tags after each step.
 */
#include "bank_statement/bank_ids.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "tests/support/test_support.h"

namespace statement {
namespace {

TEST(BankIds, AFitidBecomesATagValueThatNothingEndsOrBreaks) {
  EXPECT_EQ(fitidBankId("202603040001"), "fitid:202603040001");
  EXPECT_EQ(fitidBankId("A B,C;D%E"), "fitid:A%20B%2CC%3BD%25E");
  EXPECT_EQ(fitidBankId("x\ny\x1b\xc3\xa9"), "fitid:x%0Ay%1B%C3%A9");
}

// Of the ids tagged here, fitid:3 is missing from the result because its undo brings the count to
// 0, and fitid:5 because "notbankid" is another name. The last tag has no value and counts for
// nothing.
TEST(BankIds, TheJournalsTagsSayWhatIsInAndAnUndoLetsALineInAgain) {
  const std::string journal =
      "2026-03-04 (a1) payment ELEC  ; bankid: fitid:1\n"
      "    expenses:ELEC  $84.20\n"
      "    assets:checking:envelope:ELEC  $-84.20\n"
      "\n"
      "2026-03-05 (a2) deposit from JOB\n"
      "    ; bankid: csv:00000000000000aa\n"
      "    ; interest $1.00, note: paid early, bankid: fitid:2\n"
      "    assets:checking:free  $1500.00\n"
      "\n"
      "2026-03-06 (a3) payment WATER\n"
      "    ; bankid: fitid:3\n"
      "2026-03-07 (a4) undo of a3\n"
      "    ; bankid-undone: fitid:3\n"
      "2026-03-08 (a5) a note\n"
      "    ; words that say bankid: fitid:4 are a tag too, as hledger reads them\n"
      "    ; notbankid: fitid:5\n"
      "    ; bankid:\n";
  EXPECT_EQ(bankIdsInJournal(journal), (std::set<std::string>{"fitid:1", "csv:00000000000000aa",
                                                              "fitid:2", "fitid:4 are a tag too"}));
  EXPECT_EQ(bankIdTagLine("fitid:1"), "    ; bankid: fitid:1\n");
  EXPECT_EQ(undoneBankIdTagLine("fitid:1"), "    ; bankid-undone: fitid:1\n");
}

TEST(BankIds, AJournalFileIsReadAsAStreamWhereverItsPiecesEnd) {
  testing_support::TempDir dir;
  const auto path = dir / "BUDGLOG.journal";
  std::set<std::string> ids;
  ASSERT_TRUE(bankIdsInJournalFile(path, ids).ok) << "a missing journal holds none";
  EXPECT_TRUE(ids.empty());
  // Tag lines across the ends of the reader's 64 KiB pieces, CRLF lines
  // among them, and a last line without its line end.
  std::string text;
  std::set<std::string> written;
  // 300,000 bytes make at least four ends of 64 KiB pieces, and the growing numbers shift where in
  // a line each end falls.
  for (int n = 0; text.size() < 300'000; ++n) {
    const std::string id = "fitid:" + std::to_string(n);
    text += "2026-03-04 (a1) spending GROC\n" + bankIdTagLine(id);
    // The text ends in a line feed at this point, so the carriage return goes in just before it.
    // The id must come back without it.
    if (n % 7 == 0) text.insert(text.size() - 1, "\r");
    text += "    expenses:GROC  $1.00\n    assets:checking:envelope:GROC\n\n";
    written.insert(id);
  }
  text += "    ; bankid: fitid:last";
  written.insert("fitid:last");
  std::ofstream(path, std::ios::binary) << text;
  ASSERT_TRUE(bankIdsInJournalFile(path, ids).ok);
  EXPECT_EQ(ids, written);
  // Both ways of reading must give the same set, wherever the pieces were cut.
  EXPECT_EQ(ids, bankIdsInJournal(text));
}

// The FITID holds a blank and a comma. hledger would end the value at a bare comma, so the whole
// escaped value coming back shows that the escaping suits its tag syntax.
TEST(BankIds, HledgerReadsTheTagAsWritten) {
  if (std::system("hledger --version >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "hledger not installed";
  testing_support::TempDir dir;
  const std::filesystem::path journal = dir.path() / "BUDGLOG.journal";
  std::ofstream(journal)
      << "2026-03-04 (a1) payment ELEC\n"
      << bankIdTagLine(fitidBankId("2026 03,04"))
      << "    expenses:ELEC  $84.20\n    assets:checking:envelope:ELEC  $-84.20\n";
  const std::string command = "hledger -f '" + journal.string() + "' tags --values bankid";
  FILE* pipe = ::popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char buffer[256] = {};
  // Reads up to 255 bytes, far more than the one value expected.
  const size_t got = std::fread(buffer, 1, sizeof buffer - 1, pipe);
  ::pclose(pipe);
  EXPECT_EQ(std::string(buffer, got), "fitid:2026%2003%2C04\n");
}

// One random month of a bank's lines, as a CSV with or without the running
// balance, equal coffees on one day among them.
struct BankLine {
  int day;
  std::string description;
  std::int64_t cents;
  // The account's balance after this line, in cents.
  std::int64_t balance;
};

std::vector<BankLine> randomMonth(std::mt19937& random) {
  static const char* kShops[] = {"COFFEE CART", "CITY ELECTRIC", "FRESHMART #12",
                                 "SHELL OIL, 4471"};
  std::vector<BankLine> lines;
  std::int64_t balance = 100000;
  for (int day = 1; day <= 28; ++day) {
    const int count = std::uniform_int_distribution<int>(0, 3)(random);
    for (int n = 0; n < count; ++n) {
      // Shop 0 has one fixed price, so a day can hold two or three coffees equal in date, text and
      // amount. Without a balance column only their place tells them apart.
      const int shop = std::uniform_int_distribution<int>(0, 3)(random);
      const std::int64_t cents =
          shop == 0 ? -350 : -std::uniform_int_distribution<int>(1, 9999)(random);
      balance += cents;
      lines.push_back({day, kShops[shop], cents, balance});
    }
  }
  return lines;
}

std::string csvOf(const std::vector<BankLine>& lines, int firstDay, int lastDay, bool withBalance) {
  std::ostringstream text;
  text << "Date,Description,Amount" << (withBalance ? ",Balance" : "") << "\n";
  for (const BankLine& line : lines) {
    if (line.day < firstDay || line.day > lastDay) continue;
    char row[160];
    // The description is quoted because one shop's name holds a comma, which would otherwise split
    // the field.
    std::snprintf(row, sizeof row, "2026-03-%02d,\"%s\",%.2f", line.day, line.description.c_str(),
                  static_cast<double>(line.cents) / 100.0);
    text << row;
    // A stream prints six significant digits by default. That is enough here: 84 lines of at most
    // 99.99 take the balance from 1000.00 down to -7399.16 at the lowest.
    if (withBalance) text << "," << static_cast<double>(line.balance) / 100.0;
    text << "\n";
  }
  return text.str();
}

// Overlapping statements of whole days brought in one after another: after
// every import no line is in the journal twice, and every line of the days
// imported so far is in it exactly once.
TEST(BankIds, OverlappingStatementsNeverBringALineInTwice) {
  // The fixed seed makes the generator give the same numbers on each run, so a failing round can
  // be repeated.
  std::mt19937 random(20260304);
  for (int round = 0; round < 40; ++round) {
    const std::vector<BankLine> month = randomMonth(random);
    const bool withBalance = round % 2 == 0;
    std::string journal;
    std::set<int> daysIn;
    for (int step = 0; step < 6; ++step) {
      // Both ends are whole days, since the place among equal lines is counted from the start of
      // each statement.
      const int first = std::uniform_int_distribution<int>(1, 28)(random);
      const int last = std::uniform_int_distribution<int>(first, 28)(random);
      Statement read;
      ASSERT_TRUE(readStatementText(csvOf(month, first, last, withBalance), "m.csv", {}, read).ok);
      ASSERT_TRUE(read.readWhole());
      // The journal text is the only memory between steps, as in a real import: what earlier steps
      // tagged is taken out of the new lines.
      leaveOutLinesIn(read.lines, bankIdsInJournal(journal));
      // "x" stands for a transaction's heading; only the tag line under it matters.
      for (const StatementLine& line : read.lines) journal += "x\n" + bankIdTagLine(line.bankId);
      for (int day = first; day <= last; ++day) daysIn.insert(day);

      std::map<std::string, int> tagged;
      // The searched text is 8 characters long, so the id starts at at + 8 and runs to the line's
      // end.
      for (size_t at = 0; (at = journal.find("bankid: ", at)) != std::string::npos; at += 8)
        ++tagged[journal.substr(at + 8, journal.find('\n', at) - at - 8)];
      for (const auto& [id, times] : tagged) ASSERT_EQ(times, 1) << id;
      // The expected number comes from the month itself, without the ids. A line lost because its
      // id equals another's would leave fewer tags than this.
      size_t expected = 0;
      for (const BankLine& line : month) expected += daysIn.contains(line.day) ? 1 : 0;
      ASSERT_EQ(tagged.size(), expected) << "round " << round << " step " << step;
    }
  }
}

}  // namespace
}  // namespace statement
