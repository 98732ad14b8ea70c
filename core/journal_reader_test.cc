/*
 * Pins down what the journal's reader accepts, refuses and hands on, mostly through short journal
 * texts given to readJournalText and the balances, problem or closed transactions that come back.
 * One table of hand-written snippets serves three tests: the reader alone, hledger on the same
 * text, and the snippets joined into one journal that is fed in random pieces. Another table pairs
 * unreadable texts with the exact line and wording of the problem. The last test goes through
 * readJournalFile instead, with no journal, a FIFO and a link to a device in the journal's place.
 */
#include "core/journal_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/hledger_test_support.h"
#include "tests/support/test_support.h"

namespace {

using core::readJournalText;

// The journal grammar households write by hand, each piece with the
// balances it leaves (in cents); hledger must read every one the same.
struct HandEdit {
  // Shown by SCOPED_TRACE when a check fails, so it says which rule of the grammar the snippet
  // covers.
  const char* name;
  std::string text;
  // Only the accounts listed here are looked up, so another account in the reading goes unnoticed.
  // List accounts with a balance other than 0: centsOf also gives 0 for an account that was never
  // posted to, and such an entry would prove nothing.
  std::map<std::string, std::int64_t> balances;
};

// A new snippet has to hold on its own, in hledger, and joined to the others. It therefore needs a
// line end after its last line, and its directives (Y, D, decimal-mark) must not change how the
// snippets after it read.
std::vector<HandEdit> handEdits() {
  // Where no amount is left out, the amounts have to add up to 0 by themselves. In the digit-group
  // snippet f's -200.50 leaves the sum at -$0.50, which g's $1.00 and h's $-0.50 bring back to 0.
  // In the virtual snippet two postings may lack an amount because each balances its own group:
  // assets:y takes -1000 against the real 1000, budget:free takes 1000 against the bracketed
  // -1000, and goal:x keeps its 300 with nothing against it.
  return {
      {"a posting whose amount is left out takes the transaction's balance",
       "2027-01-08 * bank fee\n"
       "    expenses:bank    $5.00\n"
       "    assets:checking:free\n",
       {{"expenses:bank", 500}, {"assets:checking:free", -500}}},
      {"comment lines, a comment block, notes in and after postings",
       "; a note\n# another\n* an org heading\ncomment\n2027-01-01 not read\n  at all\nend "
       "comment\n"
       "2027-01-08 lunch  ; with a tag: x\n"
       "    ; about the lunch\n"
       "    expenses:food  $12.50  ; paid cash\n"
       "    assets:cash\n"
       "  ; an indented note between transactions\n",
       {{"expenses:food", 1250}, {"assets:cash", -1250}}},
      {"directives that change no balance are passed over, with their lines",
       "account assets:checking:free  ; type: A\n"
       "    ; a note on the account\n"
       "commodity $\n    format $1,000.00\n"
       "P 2027-01-01 EUR $1.10\nY 2027\npayee Bank\ntag trip\ndecimal-mark .\n"
       "~ monthly  rent\n    expenses:rent  $800\n    assets:checking:free\n"
       "= expenses:food\n    (budget:food)  *-1\n"
       "2027-01-08 rent\n    expenses:rent  $800\n    assets:checking:free\n",
       {{"expenses:rent", 80000}, {"assets:checking:free", -80000}}},
      {"amounts with digit groups, the $ after, signs before or after the $",
       "2027-01-08 moves\n"
       "    a  $1,234.56\n"
       "    b  -1,000.00 $\n"
       "    c  - $34.56\n"
       "    d  $-100\n"
       "    e  +100$\n"
       "    f  $ -200.5\n"
       "    g  $1.00\n"
       "    h  $-0.50\n",
       {{"a", 123456},
        {"b", -100000},
        {"c", -3456},
        {"d", -10000},
        {"e", 10000},
        {"f", -20050},
        {"g", 100},
        {"h", -50}}},
      {"CRLF line ends, a byte order mark, tabs, a status and a code",
       "\xEF\xBB\xBF"
       "2027/01/08 ! (42) groceries\r\n"
       "\texpenses:food\t\t$20.00\r\n"
       "\t* assets:checking:free\r\n",
       {{"expenses:food", 2000}, {"assets:checking:free", -2000}}},
      {"a default commodity makes bare amounts dollars; balance assertions check only",
       "D $1,000.00\n"
       "2027-01-08=2027-01-09 transfer\n"
       "    assets:savings  25\n"
       "    assets:checking:free  $-25 = $-25\n",
       {{"assets:savings", 2500}, {"assets:checking:free", -2500}}},
      {"virtual postings: in brackets they balance together, in parentheses alone",
       "2027-01-08 set aside\n"
       "    expenses:x  $10\n"
       "    assets:y\n"
       "    [budget:x]  $-10\n"
       "    [budget:free]\n"
       "    (goal:x)  $3\n",
       {{"expenses:x", 1000},
        {"assets:y", -1000},
        {"budget:x", -1000},
        {"budget:free", 1000},
        {"goal:x", 300}}},
      {"a date without its year and an account name holding one blank",
       "Y 2027\n1/8 gift\n    income:gift from aunt  $-50\n    assets:checking:free\n",
       {{"income:gift from aunt", -5000}, {"assets:checking:free", 5000}}},
  };
}

TEST(JournalReader, ReadsTheGrammarHouseholdsWrite) {
  for (const HandEdit& edit : handEdits()) {
    SCOPED_TRACE(edit.name);
    const core::JournalReading reading = readJournalText(edit.text);
    // Stops here on a problem, since reading ends at that line and the balances after it would
    // only add misleading failures.
    ASSERT_FALSE(reading.problem) << core::problemText(reading.problem);
    for (const auto& [account, cents] : edit.balances)
      EXPECT_EQ(reading.centsOf(account), cents) << account;
  }
}

// Holds the table itself to account: the expected balances are compared with hledger's own, so the
// reader and the table cannot agree on a wrong reading of the grammar.
TEST(JournalReaderInHledger, HledgerReadsTheSameBalances) {
  SKIP_WITHOUT_HLEDGER();
  for (const HandEdit& edit : handEdits()) {
    SCOPED_TRACE(edit.name);
    testing_support::TempDir dir;
    testing_support::writeFile(dir / "hand.journal", edit.text);
    std::string output;
    const auto balances =
        budget_fixture::hledgerBalances({(dir / "hand.journal").string()}, "", output);
    for (const auto& [account, cents] : edit.balances) {
      // Checked before at(), which throws for an account hledger did not report; hledger's output
      // goes into the message to show what it said instead.
      ASSERT_TRUE(balances.contains(account)) << account << "\n" << output;
      EXPECT_EQ(balances.at(account), cents) << account << "\n" << output;
    }
  }
}

// The 16 hex digits in the first transaction's code mark it as budget's own, while the code (12)
// is an ordinary one. That difference alone sets postedByBudget.
TEST(JournalReader, DeclarationsAndBudgetsOwnTransactionsAreTold) {
  const core::JournalReading reading = readJournalText(
      "commodity $1000.00\naccount assets:checking:free\naccount expenses:GROC  ; food\n\n"
      "2027-01-08 (0123456789abcdef) spending GROC\n"
      "    expenses:GROC                  $45.55\n"
      "    assets:checking:envelope:GROC  $-45.55\n\n"
      "2027-01-08 (12) my own\n    expenses:bank  $1\n    assets:checking:free\n");
  ASSERT_FALSE(reading.problem);
  EXPECT_TRUE(reading.commodityDeclared);
  EXPECT_TRUE(reading.accounts.at("assets:checking:free").declared);
  EXPECT_TRUE(reading.accounts.at("expenses:GROC").declared);
  // Being posted to does not declare an account; only an "account" directive does.
  EXPECT_FALSE(reading.accounts.at("assets:checking:envelope:GROC").declared);
  EXPECT_TRUE(reading.accounts.at("assets:checking:envelope:GROC").postedByBudget);
  EXPECT_FALSE(reading.accounts.at("expenses:bank").postedByBudget);
  // Declared and posted to, yet only by the hand-written transaction.
  EXPECT_FALSE(reading.accounts.at("assets:checking:free").postedByBudget);
  // The envelope's -4555 plus the free account's -100, which is the left-out amount against
  // expenses:bank's $1. The expenses accounts do not count.
  EXPECT_EQ(reading.checkingCents(), -4555 - 100);
  EXPECT_FALSE(readJournalText("commodity EUR\n").commodityDeclared);
}

// Each transaction is handed on as it closes: its date (a year left out is
// the Y directive's or the one before), its description after the status
// and code, budget's own told by its code, and every amount worked out.
TEST(JournalReader, HandsOnEachClosedTransaction) {
  // Holds copies, because a ClosedTransaction carries a view, a reference and pointers, and the
  // checks run after the reading has returned.
  struct Seen {
    core::JournalDate date;
    std::string description;
    bool budget;
    std::vector<std::pair<std::string, std::int64_t>> postings;
  };
  std::vector<Seen> seen;
  // Several transactions follow each other without a blank line, so a new date line must close the
  // one before it; the last is closed by the end of the text.
  const core::JournalReading reading = readJournalText(
      "1/2 no year yet\n    a  $1\n    b\n\n"
      "Y 2026\n12/28 * (12) gift  ; a note\n    income:gift  $-50\n    assets:checking:free\n\n"
      "2027-01-08=2027-01-09 ! (0123456789abcdef) payment RENT\n"
      "    expenses:RENT  $800.00\n    assets:checking:envelope:RENT  $-800.00\n"
      "2027/01/09 bank fee\n    expenses:bank    $5.00\n    [budget:x]  $-1\n    [budget:y]\n"
      "    assets:checking:free\n"
      "1/10 after it\n    a  $2\n    b  $-2\n"
      "2027-01-11 not balanced\n    a  $3\n    b  $-1\n",
      [&seen](const core::ClosedTransaction& t) {
        Seen s{t.date, std::string(t.description), t.writtenByBudget, {}};
        for (const core::ClosedPosting& p : t.postings) s.postings.emplace_back(*p.name, p.cents);
        seen.push_back(s);
      });
  // The problem names the transaction's date line, 21, and not one of its postings on 22 and 23.
  EXPECT_EQ(reading.problem.line, 21) << "the last transaction does not balance";
  ASSERT_EQ(seen.size(), 5u) << "and is not handed on";
  const auto dateIs = [](const core::JournalDate& d, int y, int m, int day) {
    return d.year == y && d.month == m && d.day == day;
  };
  EXPECT_TRUE(dateIs(seen[0].date, 0, 1, 2)) << "no year came before it";
  EXPECT_TRUE(dateIs(seen[1].date, 2026, 12, 28));
  // The status, the code and the note after ";" are gone, and so are the blanks around them.
  EXPECT_EQ(seen[1].description, "gift");
  EXPECT_FALSE(seen[1].budget);
  EXPECT_EQ(seen[1].postings.back(),
            (std::pair<std::string, std::int64_t>{"assets:checking:free", 5000}));
  EXPECT_TRUE(dateIs(seen[2].date, 2027, 1, 8)) << "the first of two dates";
  EXPECT_EQ(seen[2].description, "payment RENT");
  EXPECT_TRUE(seen[2].budget);
  // Real and bracketed postings share one list in the journal's order, so the indexes below follow
  // the text.
  ASSERT_EQ(seen[3].postings.size(), 4u);
  EXPECT_EQ(seen[3].postings[2].second, 100) << "the bracketed posting left out";
  // Only the real $5.00 counts here; the bracketed amounts do not enter this sum.
  EXPECT_EQ(seen[3].postings[3].second, -500);
  // 2027 comes from the full date 2027/01/09 just before, which has replaced the earlier "Y 2026".
  EXPECT_TRUE(dateIs(seen[4].date, 2027, 1, 10)) << "the year of the transaction before";
}

TEST(JournalReader, LineItCannotReadIsNamedWithWhatWasExpected) {
  const struct {
    const char* name;
    std::string text;
    std::int64_t line;
    // Compared word for word, so a change to the reader's wording has to be made here too.
    std::string expected;
  } cases[] = {
      {"another commodity", "2027-01-08 x\n    a  10.00 EUR\n    b\n", 2,
       "an amount in dollars, as $12.34"},
      {"a bare number without a default commodity", "2027-01-08 x\n    a  10\n    b\n", 2,
       "an amount in dollars, as $12.34"},
      {"a fraction of a cent", "2027-01-08 x\n    a  $0.125\n    b\n", 2,
       "an amount in dollars and whole cents, as $12.34"},
      {"digit groups that are not of three", "2027-01-08 x\n    a  $12,34\n    b\n", 2,
       "an amount with digit groups of three, as $1,234.56"},
      {"a cost in another commodity", "2027-01-08 x\n    a  $10 @ 0.9 EUR\n    b\n", 2,
       "an amount without a cost (@): the journal holds dollars only"},
      {"a balance assignment", "2027-01-08 x\n    a  = $10\n    b\n", 2,
       "an amount before the = (budget does not work out balance assignments)"},
      {"two postings without an amount", "2027-01-08 x\n    a  $1\n    b\n    c\n", 4,
       "an amount: only one posting of a transaction may leave it out"},
      {"hledger's account name runs to two blanks", "2027-01-08 x\n    a\t$1\n    b\n", 3,
       "an amount: only one posting of a transaction may leave it out"},
      {"a transaction that does not balance", "\n2027-01-08 x\n    a  $10.00\n    b  $-1.00\n", 2,
       "a transaction whose amounts add up to 0 (these add up to $9.00)"},
      {"a posting after a blank line", "2027-01-08 x\n    a  $1\n    b\n\n    c  $-1\n", 5,
       "a transaction's date line before its postings"},
      {"a date that is not one", "2027-1x-08 x\n", 1,
       "a date at the start of a transaction, as 2026-12-28"},
      {"a code without its end", "2027-01-08 (12 x\n", 1, "the ) that ends the transaction's code"},
      {"a line of no kind", "%% ledger's comment\n", 1,
       "a transaction, a directive or a comment at the start of the line"},
      {"an include", "include other.journal\n", 1,
       "the journal's transactions in this file (budget follows no include)"},
      {"an alias", "alias checking=assets:checking:free\n", 1,
       "account names as they stand (budget follows no alias or apply account)"},
      {"a decimal comma", "decimal-mark ,\n", 1,
       "the decimal point \".\" (the journal's amounts are $1,234.56)"},
      {"more digits than any household's account holds",
       "2027-01-08 x\n    a  $99999999999999999999\n    b\n", 2,
       "an amount a household's account can hold"},
      {"a line longer than any journal's", "; " + std::string(70000, 'x') + "\n", 1,
       "a line shorter than 64 KiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const core::JournalReading reading = readJournalText(c.text);
    EXPECT_EQ(reading.problem.line, c.line);
    EXPECT_EQ(reading.problem.expected, c.expected);
  }
  EXPECT_EQ(core::problemText({290, "an amount in dollars, as $12.34"}),
            "BUDGLOG.journal:290: expected an amount in dollars, as $12.34");
}

TEST(JournalReader, PiecesCutAnywhereReadAsTheWholeText) {
  std::string journal;
  // A byte order mark belongs at the start of a file, so the snippet that has one cannot stand in
  // the middle of the joined text. The added line end puts a blank line after each snippet, which
  // closes its last transaction.
  for (const HandEdit& edit : handEdits())
    if (!std::string_view(edit.text).starts_with("\xEF\xBB\xBF")) journal += edit.text + "\n";
  const core::JournalReading whole = readJournalText(journal);
  ASSERT_FALSE(whole.problem) << core::problemText(whole.problem);
  // A fixed seed, so that a failing round can be run again with the same cuts.
  std::mt19937 random(7);
  for (int round = 0; round < 50; ++round) {
    core::JournalReader reader;
    for (size_t at = 0; at < journal.size();) {
      // 0 is in the range on purpose to try empty pieces: the position then stays put and the loop
      // draws again. A length past the end is cut short by substr.
      const size_t length = std::uniform_int_distribution<size_t>(0, 40)(random);
      reader.take(std::string_view(journal).substr(at, length));
      at += length;
    }
    const core::JournalReading pieces = reader.finish();
    ASSERT_FALSE(pieces.problem) << core::problemText(pieces.problem);
    // The sizes come first, because centsOf would give 0 for a missing account and hide it where
    // the balance is 0 as well.
    ASSERT_EQ(pieces.accounts.size(), whole.accounts.size());
    for (const auto& [name, account] : whole.accounts)
      EXPECT_EQ(pieces.centsOf(name), account.cents);
  }
}

TEST(JournalReader, OddFileInTheJournalsPlaceIsRefusedWithoutAWait) {
  testing_support::TempDir dir;
  core::JournalReading reading;
  // Starts at a value other than 0, so that the 0 below shows the call has set it.
  std::uint64_t length = 99;
  ASSERT_TRUE(core::readJournalFile(dir.path(), reading, length));
  EXPECT_EQ(length, 0u) << "no journal yet";
  // Opening a FIFO to read normally waits for a writer, and none comes here: a reader that simply
  // opened it would hang the test.
  ASSERT_EQ(::mkfifo((dir / "BUDGLOG.journal").c_str(), 0600), 0);
  EXPECT_EQ(core::readJournalFile(dir.path(), reading, length).message,
            "BUDGLOG.journal: not a regular file");
  std::filesystem::remove(dir / "BUDGLOG.journal");
  // /dev/zero never ends, so reading through this link would not come to an end either. The FIFO
  // is removed first because the link needs its name.
  std::filesystem::create_symlink("/dev/zero", dir / "BUDGLOG.journal");
  EXPECT_EQ(core::readJournalFile(dir.path(), reading, length).message,
            "BUDGLOG.journal: not a regular file");
}

}  // namespace
