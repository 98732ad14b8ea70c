#pragma once
// Reading BUDGLOG.journal as hledger reads it, line by line as a stream: the
// transactions budget wrote and those the household added by hand, with the
// grammar people write in a plain-text accounting journal: comment lines
// (";", "#", "*") and comment blocks, directives (those that change no
// account's balance are passed over), a posting whose amount is left out
// (the transaction's balance), amounts with digit groups and the "$" before
// or after, CRLF line ends, a UTF-8 BOM, tabs. What it keeps is each
// account's balance and which accounts the journal declares, never the text,
// so a journal of any length is read in the same small memory.
//
// A line it cannot read stops the reading: the problem names the line and
// what was expected there, and budget records nothing into that journal.
//
// Whoever needs more than the balances (the history of the months, which
// the budget session and budgdata both draw) is handed each transaction as
// it closes: its date and its postings, each amount worked out.
//
// The journal is the budget session's (budget_session/session_journal.h
// writes it); its reader lives in the core so that budgdata reads it alike.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/file_pieces.h"
#include "core/status.h"

namespace core {

// The longest line the journal's reader gathers: far beyond any line a
// household writes, and what keeps a file without line ends from taking
// the memory.
inline constexpr size_t kLongestJournalLine = 64 * 1024;

// An account as the journal holds it.
struct JournalAccount {
  std::int64_t cents = 0;       // the balance of its postings
  bool declared = false;        // named by an "account" directive
  bool postedByBudget = false;  // posted to by a transaction budget wrote
};

// Account names looked up by a piece of a line, without a copy.
struct AccountNameHash {
  using is_transparent = void;
  size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};
using JournalAccounts =
    std::unordered_map<std::string, JournalAccount, AccountNameHash, std::equal_to<>>;

// A line the reader cannot read (line 0: none).
struct JournalProblem {
  std::int64_t line = 0;
  std::string expected;  // "a date at the start of a transaction (YYYY-MM-DD)"
  explicit operator bool() const { return line != 0; }
};

struct JournalReading {
  JournalProblem problem;
  JournalAccounts accounts;
  bool commodityDeclared = false;  // a "commodity" directive of the dollar
  // The cents of the accounts named, 0 for one the journal never posts to.
  std::int64_t centsOf(std::string_view account) const;
  // The envelopes and free money together: checking as budget counts it.
  std::int64_t checkingCents() const;
};

// A date of the journal; year 0 when a transaction gave its month and day
// only and no year came before it ("Y 2027" or an earlier transaction).
struct JournalDate {
  int year = 0, month = 0, day = 0;
};

// One posting of a closed transaction: its account (the reading's own
// entry, which stays where it is for the whole reading) and its amount, a
// left-out amount worked out.
struct ClosedPosting {
  const std::string* name = nullptr;
  const JournalAccount* account = nullptr;
  std::int64_t cents = 0;
};

// A transaction as the reader closes it: the postings balance.
struct ClosedTransaction {
  JournalDate date;
  std::string_view description;  // after the status and the code
  bool writtenByBudget = false;  // its code is a step id
  const std::vector<ClosedPosting>& postings;
};
using TransactionSeen = std::function<void(const ClosedTransaction&)>;

// The reader: the journal's bytes go in as pieces cut anywhere, the reading
// comes out once they are all in.
class JournalReader {
 public:
  JournalReader() = default;
  // seen is called with each transaction that balances, in the journal's order.
  explicit JournalReader(TransactionSeen seen) : seen_(std::move(seen)) {}
  // False once a problem was found (the rest need not be given).
  bool take(std::string_view piece);
  JournalReading finish();

 private:
  enum class Block { None, Transaction, Skipped, CommentBlock };
  // The postings of a transaction that must balance together: the real
  // ones, and those in brackets.
  struct BalancingGroup {
    std::int64_t sum = 0;
    JournalAccount* leftOut = nullptr;  // the posting without an amount
  };

  void readLine(std::string_view line);
  void readIndented(std::string_view line);
  void readHeading(std::string_view line);
  void readPosting(std::string_view text);
  void readDirective(std::string_view line);
  void closeTransaction();
  void addTo(std::int64_t& balance, std::int64_t cents);
  void fail(std::int64_t line, std::string expected);

  JournalReading reading_;
  TransactionSeen seen_;
  PieceLines lines_{kLongestJournalLine};
  std::int64_t lineNumber_ = 0;
  Block block_ = Block::None;
  bool dollarIsDefault_ = false;  // a "D $..." directive: bare amounts are dollars
  std::int64_t headingLine_ = 0;
  bool writtenByBudget_ = false;
  BalancingGroup real_, bracketed_;
  // Kept only for seen_: the transaction's date, description and postings.
  int defaultYear_ = 0;  // "Y 2027", or the year of the transaction before
  JournalDate date_;
  std::string description_;
  std::vector<ClosedPosting> postings_;
  size_t realLeftOut_ = 0, bracketedLeftOut_ = 0;  // index + 1 in postings_, 0 for none
};

// BUDGLOG.journal of dataDir read as a stream, 64 KiB at a time, whatever
// its length; length is 0 when there is none. A file that cannot be read (a
// FIFO, a device, someone else's link) is refused as BUDGDATA is.
Status readJournalFile(const std::filesystem::path& dataDir, JournalReading& reading,
                       std::uint64_t& length);
// The same, each transaction handed to seen as it closes.
Status readJournalFile(const std::filesystem::path& dataDir, JournalReading& reading,
                       std::uint64_t& length, TransactionSeen seen);

// A whole text read at once (the text of a step, a journal in a test).
JournalReading readJournalText(std::string_view text, TransactionSeen seen = {});

// "BUDGLOG.journal:290: expected an amount in dollars ($12.34)".
std::string problemText(const JournalProblem& problem);

}  // namespace core
