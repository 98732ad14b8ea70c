/*
 * Reads an hledger journal into balances in cents per account and, given a callback, hands over
 * transactions as they close. take splits text into lines, and readLine sends each on by how it
 * starts: a digit opens a transaction, indentation continues the open block, a letter is a
 * directive. Postings change balances as they are read; closeTransaction then fills in a left-out
 * amount or checks that the sum is 0. The first problem is kept and ends the reading. Callers give
 * the pieces in order and then call finish once, which closes the last transaction.
 */
#include "core/journal_reader.h"

#include <cstring>

#include "core/data_file.h"
#include "core/file_pieces.h"
#include "core/ledger_accounts.h"
#include "core/save_target.h"

namespace core {

namespace {

// A line longer than any a journal holds is refused instead of being held
// in memory whole.

// Balances past a hundred times the largest posting the writer writes: no
// household's account holds that, and every difference worked out from
// such balances stays in 64 bits.
constexpr std::int64_t kLargestBalance = 900'000'000'000'000'000;
constexpr std::int64_t kLargestCents = 9'000'000'000'000'000;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isBlank(char c) {
  return c == ' ' || c == '\t';
}
bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string_view trimmedLeft(std::string_view text) {
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  return text;
}
std::string_view trimmed(std::string_view text) {
  text = trimmedLeft(text);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  return text;
}

// hledger ends an account name at two blanks (spaces or tabs, in any mix)
// or at the end of the line.
size_t accountNameEnd(std::string_view text) {
  // A single blank belongs to the name: in "expenses:CAR 1  $5.00" the name ends at 14, where the
  // two blanks begin.
  for (size_t at = 0; at + 1 < text.size(); ++at)
    if (isBlank(text[at]) && isBlank(text[at + 1])) return at;
  return text.size();
}

// The step id budget gives its transactions as their code.
bool isStepCode(std::string_view code) {
  // Capital hex digits do not match, so a code with them is not taken for budget's own.
  if (code.size() != 16) return false;
  for (const char c : code)
    if (!isDigit(c) && !(c >= 'a' && c <= 'f')) return false;
  return true;
}

// The length of a date at the start of text: 2026-12-28, 2026/12/28,
// 2026.12.28, or a month and day without the year (12/28); 0 for none.
size_t dateLength(std::string_view text) {
  size_t at = 0, partLengths[3] = {0, 0, 0};
  int parts = 0;
  char separator = 0;
  while (parts < 3) {
    const size_t start = at;
    while (at < text.size() && isDigit(text[at])) ++at;
    // 2026-12-28 gives lengths 4, 2, 2 and 12/28 gives 2, 2. A changed separator ends the loop, so
    // 2026-12/28 stops after two parts and is refused for its four-digit first part.
    partLengths[parts++] = at - start;
    if (at == start || parts == 3 || at >= text.size()) break;
    const char c = text[at];
    if ((c != '-' && c != '/' && c != '.') || (separator != 0 && c != separator)) break;
    separator = c;
    ++at;
  }
  const bool withYear = parts == 3 && partLengths[0] >= 1 && partLengths[0] <= 4;
  const bool withoutYear = parts == 2 && partLengths[0] <= 2;
  if (!withYear && !withoutYear) return 0;
  for (int p = withYear ? 1 : 0; p < parts; ++p)
    if (partLengths[p] < 1 || partLengths[p] > 2) return 0;
  return at;
}

// The year, month and day of a date dateLength took; a date without its
// year takes defaultYear.
JournalDate dateOf(std::string_view text, int defaultYear) {
  int parts[3] = {0, 0, 0}, count = 0;
  for (const char c : text) {
    if (isDigit(c))
      parts[count] = parts[count] * 10 + (c - '0');
    else if (++count == 3)
      break;
  }
  // count rises at each separator: it is 1 after 12/28, where the first number is the month, and 2
  // after 2026-12-28.
  if (count < 2) return {defaultYear, parts[0], parts[1]};
  return {parts[0], parts[1], parts[2]};
}

// What takeAmount found after the account name. rest is a view into the line and lives no longer
// than it; cents and rest count only while problem is null.
struct AmountReading {
  std::int64_t cents = 0;
  std::string_view rest;    // the posting after its amount
  const char* problem{};    // what was expected, when the amount cannot be read
  bool bareNumber = false;  // no commodity symbol
};

// Digits with optional groups of three ("1,234,567") and up to two decimals
// after a point (more only when they are zeros).
const char* takeNumber(std::string_view& text, std::int64_t& cents) {
  // On success text moves past the number and null is returned; otherwise text stays as it was and
  // the result says what was expected.
  std::int64_t whole = 0;
  size_t at = 0, groupDigits = 0;
  bool grouped = false, anyDigit = false;
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (isDigit(c)) {
      // Checked before multiplying: whole is at most 9,000,000,000,000 here, so neither another
      // digit nor the later * 100 overflows 64 bits. The exact limit is checked at the end.
      if (whole > kLargestCents / 1000) return "an amount a household's account can hold";
      whole = whole * 10 + (c - '0');
      ++groupDigits;
      anyDigit = true;
      if (grouped && groupDigits > 3) break;
    } else if (c == ',' && anyDigit && (grouped ? groupDigits == 3 : groupDigits <= 3)) {
      grouped = true;
      groupDigits = 0;
    } else {
      break;
    }
  }
  // The first group may have one to three digits, later ones need three. 1,234,567 passes; 12,34
  // ends with two digits in its group and 1,2345 with four, so both are refused.
  if (grouped && groupDigits != 3) return "an amount with digit groups of three, as $1,234.56";
  std::int64_t fraction = 0;
  int fractionDigits = 0;
  if (at < text.size() && text[at] == '.') {
    for (++at; at < text.size() && isDigit(text[at]); ++at, anyDigit = true) {
      // A third decimal must be zero: 12.340 is 1234 cents, while 12.345 is refused instead of
      // being rounded.
      if (fractionDigits < 2)
        fraction = fraction * 10 + (text[at] - '0');
      else if (text[at] != '0')
        return "an amount in dollars and whole cents, as $12.34";
      ++fractionDigits;
    }
  }
  if (!anyDigit) return "an amount in dollars, as $12.34";
  // Pads to whole cents: 12.5 has fraction 5, which becomes 50, so the amount is 1250.
  for (; fractionDigits < 2; ++fractionDigits) fraction *= 10;
  cents = whole * 100 + fraction;
  if (cents > kLargestCents) return "an amount a household's account can hold";
  text.remove_prefix(at);
  return nullptr;
}

bool takeSign(std::string_view& text, bool& negative) {
  if (text.empty() || (text.front() != '-' && text.front() != '+')) return false;
  // Flips the sign instead of setting it, because takeAmount may take one before the $ and one
  // after: -$-5 is plus 5 dollars.
  negative = negative != (text.front() == '-');
  text = trimmedLeft(text.substr(1));
  return true;
}

// "$12.34", "$-12.34", "-$12.34", "$ 1,234.56", "12.34 $", "-12.34$", "12.34".
AmountReading takeAmount(std::string_view text) {
  AmountReading amount;
  bool negative = false;
  takeSign(text, negative);
  const bool symbolFirst = text.starts_with('$');
  if (symbolFirst) {
    text = trimmedLeft(text.substr(1));
    takeSign(text, negative);
  }
  if (!text.empty() && !isDigit(text.front()) && text.front() != '.') {
    amount.problem = "an amount in dollars, as $12.34";
    return amount;
  }
  if ((amount.problem = takeNumber(text, amount.cents))) return amount;
  // Without a leading $ the symbol may follow the number. Before a note, an assertion, a cost or
  // the end, the number is bare, which readPosting takes only under a D directive with $. Anything
  // else, as in 12.34 EUR, is refused.
  if (!symbolFirst) {
    const std::string_view after = trimmedLeft(text);
    if (after.starts_with('$'))
      text = after.substr(1);
    else if (!after.empty() && after.front() != ';' && after.front() != '=' && after.front() != '@')
      amount.problem = "an amount in dollars, as $12.34";
    else
      amount.bareNumber = true;
  }
  if (negative) amount.cents = -amount.cents;
  amount.rest = trimmedLeft(text);
  return amount;
}

std::string directiveWordOf(std::string_view line) {
  size_t end = 0;
  while (end < line.size() && !isBlank(line[end])) ++end;
  return std::string(line.substr(0, end));
}

}  // namespace

// An account the journal does not name counts as 0, so callers need not check that it exists.
std::int64_t JournalReading::centsOf(std::string_view account) const {
  const auto found = accounts.find(account);
  return found == accounts.end() ? 0 : found->second.cents;
}

// Checking is spread over free money and the envelopes: 100.00 free and 300.00 in CAR's envelope
// make 400.00.
std::int64_t JournalReading::checkingCents() const {
  std::int64_t total = 0;
  for (const auto& [name, account] : accounts)
    if (name.starts_with(kEnvelopePrefix) || name == kFreeAccount) total += account.cents;
  return total;
}

bool JournalReader::take(std::string_view piece) {
  if (reading_.problem) return false;
  lines_.take(piece, [this](std::string_view line) {
    readLine(line);
    return !reading_.problem;
  });
  // The overlong line was not counted by readLine, hence the + 1. An earlier problem stays, since
  // fail keeps the first.
  if (lines_.tooLong()) fail(lineNumber_ + 1, "a line shorter than 64 KiB");
  return !reading_.problem;
}

// Takes the last line, then closes the transaction still open, since a text may end without a
// blank line. The reading is moved out, so the reader is spent afterwards.
JournalReading JournalReader::finish() {
  if (!reading_.problem)
    lines_.finish([this](std::string_view line) {
      readLine(line);
      return true;
    });
  if (!reading_.problem) closeTransaction();
  return std::move(reading_);
}

void JournalReader::fail(std::int64_t line, std::string expected) {
  // Code runs on after a failure, as readLine does after closeTransaction, and a later complaint
  // must not replace the first.
  if (reading_.problem) return;
  reading_.problem = {line, std::move(expected)};
}

// Past the limit the balance stays as it was. The addition itself cannot overflow: both sides are
// at most 9e17 in size, and 64 bits hold about 9.2e18.
void JournalReader::addTo(std::int64_t& balance, std::int64_t cents) {
  const std::int64_t total = balance + cents;
  if (total > kLargestBalance || total < -kLargestBalance)
    fail(lineNumber_, "an amount a household's account can hold");
  else
    balance = total;
}

void JournalReader::readLine(std::string_view line) {
  ++lineNumber_;
  // Left in place, the mark would be taken for the line's first character and refused.
  if (lineNumber_ == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(3);
  if (line.ends_with('\r')) line.remove_suffix(1);
  // Tested before blank lines, which close other blocks but not a comment block.
  if (block_ == Block::CommentBlock) {
    if (trimmed(line) == "end comment") block_ = Block::None;
    return;
  }
  if (trimmed(line).empty()) {
    closeTransaction();
    block_ = Block::None;
    return;
  }
  // The blank-line test above guarantees a character here and in readIndented, where front() is
  // called without a check.
  if (isBlank(line.front())) return readIndented(line);
  // A line at the margin ends the transaction above it even without a blank line between them.
  closeTransaction();
  block_ = Block::None;
  const char first = line.front();
  if (first == ';' || first == '#' || first == '*') return;
  // Periodic transactions (~) and automated postings (=) change no balance
  // unless hledger is asked for forecasts; their postings are passed over.
  if (first == '~' || first == '=') {
    block_ = Block::Skipped;
    return;
  }
  if (isDigit(first)) return readHeading(line);
  if (isLetter(first)) return readDirective(line);
  fail(lineNumber_, "a transaction, a directive or a comment at the start of the line");
}

void JournalReader::readIndented(std::string_view line) {
  const std::string_view text = trimmedLeft(line);
  // Notes are tested first, so an indented note is accepted even when no block is open.
  if (text.front() == ';' || block_ == Block::Skipped) return;
  if (block_ == Block::Transaction) return readPosting(text);
  fail(lineNumber_, "a transaction's date line before its postings");
}

void JournalReader::readHeading(std::string_view line) {
  size_t at = dateLength(line);
  // A second date may follow, as in 2026-12-28=2026-12-30. It must be well formed, but the
  // transaction keeps the first, which primaryEnd marks off.
  if (at > 0 && at < line.size() && line[at] == '=') {
    const size_t second = dateLength(line.substr(at + 1));
    at = second == 0 ? 0 : at + 1 + second;
  }
  if (at == 0 || (at < line.size() && !isBlank(line[at])))
    return fail(lineNumber_, "a date at the start of a transaction, as 2026-12-28");
  const size_t primaryEnd = dateLength(line);
  std::string_view rest = trimmedLeft(line.substr(at));
  if (rest.starts_with('*') || rest.starts_with('!')) rest = trimmedLeft(rest.substr(1));
  // Reset per heading, or a transaction without a code would inherit the mark of the one before.
  writtenByBudget_ = false;
  if (rest.starts_with('(')) {
    const size_t close = rest.find(')');
    if (close == std::string_view::npos)
      return fail(lineNumber_, "the ) that ends the transaction's code");
    writtenByBudget_ = isStepCode(rest.substr(1, close - 1));
    rest = trimmedLeft(rest.substr(close + 1));
  }
  block_ = Block::Transaction;
  headingLine_ = lineNumber_;
  real_ = {};
  bracketed_ = {};
  // Date, description and postings are collected for the callback alone; a reading of balances
  // skips them.
  if (seen_) {
    date_ = dateOf(line.substr(0, primaryEnd), defaultYear_);
    // A later date without a year takes the latest year seen: after 2026/12/28, 12/30 falls in
    // 2026.
    if (date_.year != 0) defaultYear_ = date_.year;
    const size_t note = rest.find(';');
    description_.assign(trimmed(note == std::string_view::npos ? rest : rest.substr(0, note)));
    postings_.clear();
    realLeftOut_ = bracketedLeftOut_ = 0;
  }
}

void JournalReader::readPosting(std::string_view text) {
  if ((text.front() == '*' || text.front() == '!') && text.size() > 1 && isBlank(text[1]))
    text = trimmedLeft(text.substr(1));
  const size_t end = accountNameEnd(text);
  std::string_view name = trimmed(text.substr(0, end));
  const std::string_view afterName = trimmedLeft(text.substr(end));
  // (account) is a virtual posting that need not balance, [account] one
  // that balances with the other bracketed ones; both count in the balance.
  BalancingGroup* group = &real_;
  if (name.size() >= 2 && name.front() == '(' && name.back() == ')') {
    group = nullptr;
    name = name.substr(1, name.size() - 2);
  } else if (name.size() >= 2 && name.front() == '[' && name.back() == ']') {
    group = &bracketed_;
    name = name.substr(1, name.size() - 2);
  }
  if (name.empty()) return fail(lineNumber_, "an account name");
  auto found = reading_.accounts.find(name);
  if (found == reading_.accounts.end())
    found = reading_.accounts.emplace(std::string(name), JournalAccount{}).first;
  // leftOut and postings_ keep addresses of this entry until the transaction closes, while later
  // postings may add accounts. The container must therefore not move its entries on insertion.
  JournalAccount& account = found->second;
  if (writtenByBudget_) account.postedByBudget = true;
  if (afterName.empty() || afterName.front() == ';') {
    // An (account) posting has no group, so there is no sum to work its amount out from and it
    // must state one.
    if (group == nullptr || group->leftOut != nullptr)
      return fail(lineNumber_, "an amount: only one posting of a transaction may leave it out");
    group->leftOut = &account;
    if (seen_) {
      // Entered with 0 until closeTransaction puts the amount in. The position is kept counted
      // from 1, so that 0 can mean none.
      postings_.push_back({&found->first, &account, 0});
      (group == &real_ ? realLeftOut_ : bracketedLeftOut_) = postings_.size();
    }
    return;
  }
  if (afterName.front() == '=')
    return fail(lineNumber_,
                "an amount before the = (budget does not work out balance assignments)");
  const AmountReading amount = takeAmount(afterName);
  if (amount.problem != nullptr) return fail(lineNumber_, amount.problem);
  if (amount.bareNumber && !dollarIsDefault_)
    return fail(lineNumber_, "an amount in dollars, as $12.34");
  if (amount.rest.starts_with('@'))
    return fail(lineNumber_, "an amount without a cost (@): the journal holds dollars only");
  // A balance assertion (= $100.00) after the amount checks, and changes nothing.
  if (!amount.rest.empty() && amount.rest.front() != ';' && amount.rest.front() != '=')
    return fail(lineNumber_, "the end of the posting after its amount");
  // Balances change before the transaction is known to add up, so after a problem they hold what
  // was posted so far.
  addTo(account.cents, amount.cents);
  if (group != nullptr) addTo(group->sum, amount.cents);
  if (seen_) postings_.push_back({&found->first, &account, amount.cents});
}

void JournalReader::closeTransaction() {
  // Clearing block_ makes a second call do nothing, so blank lines, margin lines and finish may
  // all call this.
  if (block_ != Block::Transaction) return;
  block_ = Block::None;
  for (BalancingGroup* group : {&real_, &bracketed_}) {
    if (group->leftOut != nullptr) {
      // The left-out posting brings its own group to 0: with expenses:bank at 5.00 the sum is 500,
      // so free money gets -500.
      addTo(group->leftOut->cents, -group->sum);
      const size_t leftOut = group == &real_ ? realLeftOut_ : bracketedLeftOut_;
      if (leftOut != 0) postings_[leftOut - 1].cents = -group->sum;
    } else if (group->sum != 0) {
      return fail(headingLine_, "a transaction whose amounts add up to 0 (these add up to " +
                                    journalDollarsOf(group->sum) + ")");
    }
  }
  // Runs after left-out amounts are filled in, so the callback sees whole, balanced transactions
  // and none once a problem stands.
  if (seen_ && !reading_.problem) seen_({date_, description_, writtenByBudget_, postings_});
}

void JournalReader::readDirective(std::string_view line) {
  // A word without a branch below is passed over. Those that fail would change how names or
  // amounts are read, or bring in transactions from elsewhere.
  const std::string word = directiveWordOf(line);
  const std::string_view argument = trimmed(line.substr(word.size()));
  block_ = Block::Skipped;  // a directive's indented lines are its own
  if (word == "account") {
    const std::string_view name = trimmed(argument.substr(0, accountNameEnd(argument)));
    if (name.empty()) return fail(lineNumber_, "an account name after \"account\"");
    reading_.accounts[std::string(name)].declared = true;
  } else if (word == "commodity") {
    if (argument.find('$') != std::string_view::npos) reading_.commodityDeclared = true;
  } else if (word == "D") {
    // The last D counts: one without $ makes bare numbers an error again.
    dollarIsDefault_ = argument.find('$') != std::string_view::npos;
  } else if (word == "Y" || word == "year") {
    int year = 0;
    for (const char c : argument.substr(0, 4))
      if (isDigit(c)) year = year * 10 + (c - '0');
    if (year != 0) defaultYear_ = year;
  } else if (word == "comment") {
    // Replaces Skipped, because a comment block also covers lines at the margin.
    block_ = Block::CommentBlock;
  } else if (word == "include") {
    fail(lineNumber_, "the journal's transactions in this file (budget follows no include)");
  } else if (word == "alias" || word == "apply") {
    fail(lineNumber_, "account names as they stand (budget follows no alias or apply account)");
  } else if (word == "decimal-mark" && argument != ".") {
    // With a decimal comma, 1,234 would be read as 1234 dollars, since takeNumber takes commas as
    // group separators.
    fail(lineNumber_, "the decimal point \".\" (the journal's amounts are $1,234.56)");
  }
}

Status readJournalFile(const std::filesystem::path& dataDir, JournalReading& reading,
                       std::uint64_t& length) {
  return readJournalFile(dataDir, reading, length, {});
}

Status readJournalFile(const std::filesystem::path& dataDir, JournalReading& reading,
                       std::uint64_t& length, TransactionSeen seen) {
  // Followed through the user's links as a save of BUDGDATA is.
  std::filesystem::path path;
  // If the path cannot be resolved, reading and length stay untouched.
  if (Status status = resolveSaveTarget(dataDir / kJournalFileName, kJournalFileName, path);
      !status)
    return status;
  JournalReader reader(std::move(seen));
  FilePiecesRead outcome;
  const Status status = readFileInPieces(
      path, kJournalFileName, 0, [&reader](std::string_view piece) { return reader.take(piece); },
      outcome);
  length = outcome.size;
  // Filled even when the status is a failure. Problems in the journal's text are in
  // reading.problem, so a caller checks that as well as the status.
  reading = reader.finish();
  return status;
}

JournalReading readJournalText(std::string_view text, TransactionSeen seen) {
  JournalReader reader(std::move(seen));
  // The result can be dropped: a problem stays in the reader and comes back with finish.
  reader.take(text);
  return reader.finish();
}

std::string problemText(const JournalProblem& problem) {
  // The text of expected follows the word "expected", so it has to be a phrase that reads on from
  // there, not a sentence.
  return std::string(kJournalFileName) + ":" + std::to_string(problem.line) + ": expected " +
         problem.expected;
}

}  // namespace core
