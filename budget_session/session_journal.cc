/*
 * Turns one budget step, together with the data set as it stood before it, into balanced
 * plain-text transactions, and reads such text back into totals per account. The path runs through
 * journalTextOf, which picks a writer by the step's kind, puts the opening text and missing
 * declarations in front and the step's change lines behind, and returns a string without touching
 * the disk. Postings are worked out in whole cents, so that the lines of a transaction can cancel
 * exactly. The reader accepts the layout that the writer produces, so the two have to change
 * together. The functions that use the disk open the journal anew on each call and keep nothing
 * between calls.
 */
#include "budget_session/session_journal.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <random>
#include <set>
#include <vector>

#include "bank_statement/bank_ids.h"
#include "budget_session/step_changes.h"
#include "core/amount_format.h"
#include "core/appended_file.h"
#include "core/atomic_file.h"
#include "core/budget_figures.h"
#include "core/cents.h"
#include "core/data_file.h"
#include "core/file_owner.h"
#include "core/file_pieces.h"
#include "core/ledger_accounts.h"
#include "core/save_target.h"

namespace budget {

std::int64_t journalCentsOf(double amount) {
  return core::centsOf(amount);
}

namespace {

constexpr std::string_view kJournalName = "BUDGLOG.journal";

std::int64_t centsOf(double amount) {
  return journalCentsOf(amount);
}
std::string dollarsOf(std::int64_t cents) {
  return journalDollarsOf(cents);
}

using Posting = JournalPosting;

// One entry before it is laid out as text. Nothing checks that the postings sum to zero, so
// whoever fills it has to add the posting that balances the rest.
struct Transaction {
  std::string description;
  std::vector<Posting> postings;
  // May run over two lines: writeOutOfEnvelope joins the second one with its own indent and
  // semicolon.
  std::string comment;  // a line under the heading, "" for none
  std::string bankId;   // the statement line it brings in, "" for none
};

// The accounts in the order they are first named, each once.
class AccountList {
 public:
  void add(const std::string& account) {
    // The set only answers whether the name is new; the vector keeps the order of first use, which
    // the set would sort away.
    if (seen_.insert(account).second) accounts_.push_back(account);
  }
  const std::vector<std::string>& accounts() const { return accounts_; }

 private:
  std::set<std::string> seen_;
  std::vector<std::string> accounts_;
};

// Goes over the postings twice: once for the longest account name, then to pad each name to that
// width plus two blanks. With assets:checking:free (20 characters) beside income:JOB (10), the
// first gets 2 blanks and the second 12. At least two are needed, because a name such as "CAR 1"
// holds a single blank itself and parseJournalPosting takes a pair as the end of the name.
void writeTransaction(const std::string& date, const std::string& stepId,
                      const Transaction& transaction, std::string& out) {
  size_t width = 0;
  for (const Posting& posting : transaction.postings)
    width = std::max(width, posting.account.size());
  out += date + " (" + stepId + ") " + transaction.description + "\n";
  if (!transaction.comment.empty()) out += "    ; " + transaction.comment + "\n";
  // Added as it comes, so the tag line has to bring its own indent and line end.
  if (!transaction.bankId.empty()) out += statement::bankIdTagLine(transaction.bankId);
  for (const Posting& posting : transaction.postings)
    out += "    " + posting.account + std::string(width - posting.account.size() + 2, ' ') +
           dollarsOf(posting.cents) + "\n";
  // The blank line ends the transaction, so several can be strung together in one text without a
  // separator.
  out += "\n";
}

// Item numbers start at 1 and serve directly as the index, which is not checked here; the caller
// has to pass a number that lies within the items.
const core::BudgetItem& itemOf(const core::BudgetData& data, int i) {
  return data.items[static_cast<size_t>(i)];
}

// The income source of a deposit as an account component; "PAY" when the
// screen named none.
std::string sourceComponentOf(std::string_view source) {
  const std::string component = core::accountComponentOf(source);
  return component.empty() ? std::string("PAY") : component;
}

// The envelopes and free money in checking as the data set holds them, out
// of equity:opening; none when checking and every envelope are 0.
void writeOpening(const JournalStep& entry, std::string& out) {
  // The heading and the declarations go out before any balance is looked at, so a data set without
  // money still gets them and only the transaction is left out.
  out +=
      "; The budget sessions of this household: deposits, set-asides, payments and\n"
      "; spending, appended by budget after each step. Envelopes are money set aside\n"
      "; in checking for an item; free is the rest of checking.\n\n";
  std::vector<std::string> accounts = journalAccountsOf(entry.before);
  // The steps' own account list does not include this one, so it is added here for the
  // declarations and again in journalTextOf for the check of what is declared.
  accounts.emplace_back(kOpeningAccount);
  out += journalDeclarationsText(accounts, true);
  const core::BudgetData& data = entry.before;
  const core::ItemAccountNames envelopes = core::itemAccountNames(data, kEnvelopePrefix);
  Transaction opening{"opening balances", {}, {}, {}};
  std::int64_t envelopeTotal = 0;
  for (int i = 1; i <= core::listedItemCount(data); ++i) {
    const std::int64_t held = centsOf(itemOf(data, i).reserveHeld);
    if (held == 0) continue;
    opening.postings.push_back({envelopes[static_cast<size_t>(i)], held});
    envelopeTotal += held;
  }
  const std::int64_t checking = centsOf(data.checkingBalance);
  // What is still owed on each time-payment item.
  std::vector<Posting> loans;
  std::int64_t owedTotal = 0;
  const core::ItemAccountNames loanNames = core::itemAccountNames(data, kLoanPrefix);
  for (int i = 1; i <= core::listedItemCount(data); ++i) {
    const std::int64_t owed = journalOwedCentsOf(data, i);
    if (owed == 0) continue;
    // A debt is a negative balance on a liability account, while owedTotal keeps it positive for
    // the balancing line.
    loans.push_back({loanNames[static_cast<size_t>(i)], -owed});
    owedTotal += owed;
  }
  // A loan still owed is reason enough to write the transaction, even with nothing in checking or
  // in the envelopes.
  if (checking == 0 && opening.postings.empty() && loans.empty()) return;
  // Free money is what the envelopes leave of checking, and falls below 0 when they hold more.
  // With 950.00 in envelopes, 1000.00 in checking and 10000.00 owed, free gets 50.00 and equity
  // 10000.00 - 1000.00 = 9000.00, and 950 + 50 - 10000 + 9000 is 0.
  opening.postings.push_back({std::string(kFreeAccount), checking - envelopeTotal});
  opening.postings.insert(opening.postings.end(), loans.begin(), loans.end());
  opening.postings.push_back({std::string(kOpeningAccount), owedTotal - checking});
  writeTransaction(entry.date, entry.stepId, opening, out);
}

// What came in: one posting from each income source the deposit names,
// or the whole amount from the one source of a household without sources.
std::vector<Posting> incomePostingsOf(const JournalStep& entry) {
  std::vector<Posting> postings;
  for (int j = 1; j <= core::kIncomeSources; ++j) {
    const std::int64_t cents = centsOf(entry.step.fromSource[static_cast<size_t>(j)]);
    if (cents == 0) continue;
    postings.push_back(
        {std::string(kIncomePrefix) +
             sourceComponentOf(entry.before.incomes[static_cast<size_t>(j)].incomeCode),
         -cents});
  }
  // The 0 is only a place holder: writeDeposit puts the whole deposit into a list that has a
  // single posting.
  if (postings.empty())
    postings.push_back({std::string(kIncomePrefix) + sourceComponentOf(entry.step.source), 0});
  return postings;
}

// Cuts the prefix off each account, so income:PAY and income:SIDE give "deposit from PAY, SIDE".
// Each account must start with that prefix, as those of incomePostingsOf do.
std::string depositDescriptionOf(const std::vector<Posting>& incomes) {
  std::string description = "deposit from ";
  for (size_t n = 0; n < incomes.size(); ++n)
    description += (n == 0 ? "" : ", ") + incomes[n].account.substr(kIncomePrefix.size());
  return description;
}

// Free money makes up an envelope that cannot pay what leaves it, at once:
// one transaction before the money goes out, so that no envelope is ever
// below 0 in the journal either.
void writeShortfalls(const JournalStep& entry, const std::vector<Posting>& shortfalls,
                     std::string& out) {
  if (shortfalls.empty()) return;
  Transaction made{"shortfall from free money", shortfalls, {}, {}};
  std::int64_t total = 0;
  // The shortfalls come as positive amounts for the envelopes, and one posting out of free money
  // balances them all.
  for (const Posting& posting : shortfalls) total += posting.cents;
  made.postings.push_back({std::string(kFreeAccount), -total});
  writeTransaction(entry.date, entry.stepId, made, out);
}

// Writes up to three transactions: the income into free money, the set-asides out of it, and what
// free money must add to envelopes that would end below 0. Each one is left out when it has
// nothing to post.
void writeDeposit(const JournalStep& entry, std::string& out) {
  const core::BudgetData& data = entry.before;
  const std::int64_t deposit = centsOf(entry.step.amount);
  if (deposit != 0) {
    std::vector<Posting> incomes = incomePostingsOf(entry);
    // A single source takes the exact deposit, which balances whatever its own amount rounds to.
    // Several sources keep their own amounts, and these balance only if they add up to the
    // deposit, so journalTextOf asks isRecordableStep before anything is written.
    if (incomes.size() == 1) incomes.front().cents = -deposit;
    Transaction transaction{
        depositDescriptionOf(incomes), {{std::string(kFreeAccount), deposit}}, {},
        entry.step.bankId};
    transaction.postings.insert(transaction.postings.end(), incomes.begin(), incomes.end());
    writeTransaction(entry.date, entry.stepId, transaction, out);
  }
  const core::ItemAccountNames envelopes = core::itemAccountNames(data, kEnvelopePrefix);
  Transaction setAsides{"set-asides", {}, {}, {}};
  std::vector<Posting> shortfalls;
  std::int64_t total = 0;
  for (int i = 1; i <= core::listedItemCount(data); ++i) {
    const std::int64_t x = centsOf(entry.step.setAside[static_cast<size_t>(i)]);
    // A set-aside can be negative and take money back out. Holding 3.00 with -5.00 set aside gives
    // -2.00, so 2.00 is made up. The check stands before the skip of zero amounts, so an envelope
    // that is already below 0 is made up too.
    const std::int64_t heldAfter = centsOf(itemOf(data, i).reserveHeld) + x;
    if (heldAfter < 0) shortfalls.push_back({envelopes[static_cast<size_t>(i)], -heldAfter});
    if (x == 0) continue;
    setAsides.postings.push_back({envelopes[static_cast<size_t>(i)], x});
    total += x;
  }
  if (!setAsides.postings.empty()) {
    // When more is taken back than set aside the total is negative, and this line then adds to
    // free money.
    setAsides.postings.push_back({std::string(kFreeAccount), -total});
    writeTransaction(entry.date, entry.stepId, setAsides, out);
  }
  writeShortfalls(entry, shortfalls, out);
}

// Gives the parts of a loan payment as text, for example 300.00 on a balance of 10000.00 as
// interest 100.00, escrow 20.00, principal 180.00 and balance left 9820.00. It rounds the amount
// just as writeOutOfEnvelope does, so the comment and the postings come from the same split.
std::string splitCommentOf(const core::BudgetData& data, const BudgetStep& step) {
  if (step.kind != StepKind::Payment || !isTimePaymentItem(data, step.item)) return {};
  const TimePaymentSplit split =
      splitTimePayment(itemOf(data, step.item), roundToCent(step.amount));
  return "interest " + dollarsOf(centsOf(split.interest)) + ", escrow " +
         dollarsOf(centsOf(split.escrow)) + ", principal " + dollarsOf(centsOf(split.principal)) +
         ", balance left " + dollarsOf(centsOf(split.balanceAfter));
}

// The tags of a bill's payment, which the session reads back to mark the
// bill paid or still owing: the due date it is for, the bill it was set
// against and what is still owed of it.
std::string billTagsOf(const core::BudgetData& data, const BudgetStep& step) {
  if (step.kind != StepKind::Payment || !isBillItem(data, step.item)) return {};
  // The due tag is dropped when the step has no key, while bill and owed are written for each bill
  // payment.
  std::string tags = step.dueKey.empty() ? std::string() : "due:" + step.dueKey + ", ";
  return tags + "bill:" + dollarsOf(centsOf(step.bill)) +
         ", owed:" + dollarsOf(centsOf(stillOwedAfter(step)));
}

// A payment or a spending: out of the item's envelope to its expense
// account, what the envelope does not hold made up from free money first. A
// time-payment item's payment pays the loan down by its principal (never
// below nothing owed); only its interest and escrow, and whatever was paid
// beyond the loan, are expenses.
void writeOutOfEnvelope(const JournalStep& entry, std::string& out) {
  const core::BudgetData& data = entry.before;
  const auto slot = static_cast<size_t>(entry.step.item);
  const core::ItemAccountNames envelopes = core::itemAccountNames(data, kEnvelopePrefix);
  const std::string code = core::accountComponentOf(itemOf(data, entry.step.item).itemCode);
  const std::int64_t paid = centsOf(entry.step.amount);
  // With 300.00 paid from an envelope of 150.00 the shortfall is 150.00; an envelope that holds
  // enough gives 0 and no extra transaction.
  const std::int64_t shortfall =
      std::max<std::int64_t>(0, paid - centsOf(data.items[slot].reserveHeld));
  if (shortfall > 0) writeShortfalls(entry, {{envelopes[slot], shortfall}}, out);
  const bool payment = entry.step.kind == StepKind::Payment;
  std::int64_t paidDown = 0;
  if (payment && isTimePaymentItem(data, entry.step.item)) {
    const TimePaymentSplit split =
        splitTimePayment(itemOf(data, entry.step.item), roundToCent(entry.step.amount));
    // Taken as the difference of the two balances, not from the split's principal, so that the
    // loan account lands on the new balance to the cent. With 100.00 owed and 300.00 paid it is
    // 100.00, leaving 200.00 as expense. With 50.00 paid against 120.00 of interest and escrow it
    // is -70.00, and the loan grows.
    paidDown = journalOwedCentsOf(data, entry.step.item) - centsOf(split.balanceAfter);
  }
  Transaction transaction{(payment ? "payment " : "spending ") + code, {},
                          splitCommentOf(data, entry.step), entry.step.bankId};
  // The expense line is left out when the whole payment goes to the loan. If nothing goes to the
  // loan it stays, even at 0, so that the envelope's posting has a counterpart.
  if (paid - paidDown != 0 || paidDown == 0)
    transaction.postings.push_back(
        {core::itemAccountNames(data, core::kExpensePrefix)[slot], paid - paidDown});
  if (paidDown != 0)
    transaction.postings.push_back({core::itemAccountNames(data, kLoanPrefix)[slot], paidDown});
  transaction.postings.push_back({envelopes[slot], -paid});
  const std::string tags = billTagsOf(data, entry.step);
  // writeTransaction puts the comment sign before the first line only, so the join supplies the
  // indent and sign of the second.
  if (!tags.empty()) transaction.comment += (transaction.comment.empty() ? "" : "\n    ; ") + tags;
  writeTransaction(entry.date, entry.stepId, transaction, out);
}

// The value of a piece of the date: its digits, blanks before them skipped;
// -1 when it holds anything else or nothing.
int pieceValue(std::string_view text, size_t at, size_t length) {
  // substr throws when the start lies past the end, so a date that is too short is turned away
  // here; a piece that is merely cut short is read as far as it goes.
  if (at >= text.size()) return -1;
  std::string_view piece = text.substr(at, length);
  while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
  if (piece.empty()) return -1;
  int value = 0;
  for (const char c : piece) {
    if (c < '0' || c > '9') return -1;
    // The callers ask for two characters at a time, so the value stays below 100 and cannot
    // overflow.
    value = value * 10 + (c - '0');
  }
  return value;
}

bool isLeapYear(int year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

// The month must be 1 to 12, since it indexes the table unchecked; journalDateOf tests it first.
int daysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && isLeapYear(year)) return 29;
  return kDays[month - 1];
}

std::string isoDate(const CalendarDate& date) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
  return buffer;
}

}  // namespace

// The reverse of a posting line of writeTransaction. On false, cents is untouched but account may
// already have been overwritten, so neither may be used unless the result is true.
bool parseJournalPosting(std::string_view line, std::string& account, std::int64_t& cents) {
  // A posting has exactly four blanks in front; a semicolon after them marks a comment line, and a
  // fifth blank is not the writer's form.
  if (!line.starts_with("    ") || line.size() < 5 || line[4] == ';' || line[4] == ' ')
    return false;
  line.remove_prefix(4);
  // Searching from the end finds the pair of blanks next to the amount. In a line padded with 12
  // blanks, 10 stay on the name and are trimmed off below.
  const size_t gap = line.rfind("  ");
  if (gap == std::string_view::npos) return false;
  std::string_view amount = line.substr(gap + 2);
  account.assign(line.substr(0, gap));  // the caller's room kept
  while (!account.empty() && account.back() == ' ') account.pop_back();
  if (!amount.starts_with('$')) return false;
  amount.remove_prefix(1);
  const bool negative = amount.starts_with('-');
  if (negative) amount.remove_prefix(1);
  // A line with more digits than the writer ever writes is not one of its
  // postings (and is never added up past what 64 bits hold).
  constexpr std::int64_t kLargestCents = 9'000'000'000'000'000;
  std::int64_t value = 0;
  // Is -1 until a point is seen, then counts the digits after it. A second point or a third
  // decimal makes the line fail.
  int fractionDigits = -1;
  bool anyDigit = false;
  // Digits are taken only while the value is at most a tenth of the limit, so the multiplication
  // cannot overflow.
  for (const char c : amount) {
    if (c == '.' && fractionDigits < 0)
      fractionDigits = 0;
    else if (c >= '0' && c <= '9' && fractionDigits < 2 && value <= kLargestCents / 10) {
      value = value * 10 + (c - '0');
      anyDigit = true;
      if (fractionDigits >= 0) ++fractionDigits;
    } else
      return false;
  }
  if (!anyDigit) return false;
  // Brings the value to cents: "12.5" has become 125 with one decimal and turns into 1250, while
  // "12" is multiplied twice and gives 1200. Even the largest value that gets here fits 64 bits
  // after both steps, so the limit can be tested afterwards.
  for (int d = std::max(fractionDigits, 0); d < 2; ++d) value *= 10;
  if (value > kLargestCents) return false;
  cents = negative ? -value : value;
  return true;
}

CalendarDate todaysDate() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

// Reads the pieces at fixed places 0, 3 and 6 without looking at the characters between them. A
// bad month or day discards the whole date, but a bad year only the year.
std::string journalDateOf(std::string_view sessionDate, const CalendarDate& today) {
  const int month = pieceValue(sessionDate, 0, 2);
  const int day = pieceValue(sessionDate, 3, 2);
  if (month < 1 || month > 12 || day < 1) return isoDate(today);
  const int shortYear = pieceValue(sessionDate, 6, 2);
  const int year = shortYear < 0    ? today.year
                   : shortYear < 70 ? 2000 + shortYear
                                    : 1900 + shortYear;
  // A day that is too large is cut to the month's end: "02-31-24" becomes 2024-02-29.
  return isoDate({year, month, std::min(day, daysInMonth(year, month))});
}

std::string newStepId() {
  std::random_device source;
  const auto now =
      static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // Two 32-bit draws fill the 64 bits, and the clock is mixed in so that the id does not rest on
  // the random source alone.
  const std::uint64_t id = ((static_cast<std::uint64_t>(source()) << 32) | source()) ^ now;
  char buffer[20];
  // Padded with zeros, so a small value also has 16 digits.
  std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(id));
  return buffer;
}

// The postings are written as given, so the caller has to make them balance.
std::string journalTransactionText(const std::string& date, const std::string& stepId,
                                   const std::string& description,
                                   const std::vector<JournalPosting>& postings) {
  std::string out;
  writeTransaction(date, stepId, {description, postings, {}, {}}, out);
  return out;
}

// Money the bank moved by itself: its interest into free money, its fees
// out of it.
void writeBankDifference(const JournalStep& entry, std::string& out) {
  const std::int64_t cents = centsOf(entry.step.amount);
  if (cents == 0) return;
  // The sign chooses the wording and the other account; the cents go to free money as they are and
  // to that account reversed. A fee of 2.50 arrives as -250 and posts $-2.50 to free money and
  // $2.50 to the fees.
  const bool in = cents > 0;
  Transaction transaction{in ? "bank interest" : "bank fees",
                          {{std::string(kFreeAccount), cents},
                           {std::string(in ? kBankInterestAccount : kBankFeesAccount), -cents}},
                          {},
                          entry.step.bankId};
  writeTransaction(entry.date, entry.stepId, transaction, out);
}

std::string journalTextOf(const JournalStep& entry) {
  // Has to come first, because the writers below use the step's item number as an index without
  // checking it.
  if (!isRecordableStep(entry.before, entry.step)) return {};
  // Kept apart so that declarations a step needs can go between the two, and so that only the
  // step's own postings are searched for undeclared accounts.
  std::string opening, step;
  if (entry.opening) writeOpening(entry, opening);
  if (entry.step.kind == StepKind::Deposit)
    writeDeposit(entry, step);
  else if (entry.step.kind == StepKind::BankDifference)
    writeBankDifference(entry, step);
  else
    writeOutOfEnvelope(entry, step);
  // The start declares every account of the data set (journalAccountsOf);
  // a step that posts to any other declares it first.
  std::vector<std::string> known = journalAccountsOf(entry.before);
  if (entry.opening) known.emplace_back(kOpeningAccount);
  const std::set<std::string> declared(known.begin(), known.end());
  std::vector<std::string> undeclared;
  for (const std::string& account : accountsPostedIn(step))
    if (!declared.contains(account)) undeclared.push_back(account);
  if (!undeclared.empty()) step.insert(0, journalDeclarationsText(undeclared, false));
  // Added after the search for undeclared accounts, so these lines take no part in it.
  if (entry.after != nullptr)
    step += stepChangesText(stepChangesOf(entry.stepId, entry.before, *entry.after));
  return opening + step;
}

// Envelopes, expenses, loans and incomes each get a loop of their own, so that the declarations
// come out grouped by kind.
std::vector<std::string> journalAccountsOf(const core::BudgetData& data) {
  AccountList list;
  list.add(std::string(kFreeAccount));
  const core::ItemAccountNames envelopes = core::itemAccountNames(data, kEnvelopePrefix);
  const core::ItemAccountNames expenses = core::itemAccountNames(data, core::kExpensePrefix);
  for (int i = 1; i <= core::listedItemCount(data); ++i) {
    const core::BudgetItem& item = itemOf(data, i);
    // A blank row holds money only when another program left some there.
    if (core::isVacantOrBlankItem(item) && centsOf(item.reserveHeld) == 0) continue;
    list.add(envelopes[static_cast<size_t>(i)]);
  }
  // Stricter than the envelope loop: a blank row with money left in it gets an envelope but no
  // expense account.
  for (int i = 1; i <= core::listedItemCount(data); ++i)
    if (!core::isVacantOrBlankItem(itemOf(data, i))) list.add(expenses[static_cast<size_t>(i)]);
  const core::ItemAccountNames loans = core::itemAccountNames(data, kLoanPrefix);
  for (int i = 1; i <= core::listedItemCount(data); ++i)
    if (isTimePaymentItem(data, i)) list.add(loans[static_cast<size_t>(i)]);
  // A deposit comes from the household's income source, or from PAY.
  for (int j = 1; j <= core::kIncomeSources; ++j) {
    const std::string& code = data.incomes[static_cast<size_t>(j)].incomeCode;
    if (!core::isEmptyRowCode(code)) list.add(std::string(kIncomePrefix) + sourceComponentOf(code));
  }
  // Added whatever sources there are, since a deposit that names none posts here; a source already
  // called PAY still gives one entry.
  list.add(std::string(kIncomePrefix) + sourceComponentOf(""));
  return list.accounts();
}

std::int64_t journalOwedCentsOf(const core::BudgetData& data, int item) {
  return isTimePaymentItem(data, item) ? centsOf(itemOf(data, item).balance) : 0;
}

std::string journalDeclarationsText(const std::vector<std::string>& accounts, bool commodity) {
  if (accounts.empty() && !commodity) return {};
  std::string out;
  if (commodity) out += std::string(kCommodityDirective) + "\n";
  for (const std::string& account : accounts) out += "account " + account + "\n";
  out += "\n";
  return out;
}

std::vector<std::string> accountsPostedIn(std::string_view journalText) {
  AccountList list;
  while (!journalText.empty()) {
    // The last line may lack its line end: substr then takes the rest, and the whole text is
    // removed, which ends the loop.
    const size_t end = journalText.find('\n');
    const std::string_view line = journalText.substr(0, end);
    journalText.remove_prefix(end == std::string_view::npos ? journalText.size() : end + 1);
    std::string account;
    std::int64_t cents = 0;
    if (parseJournalPosting(line, account, cents)) list.add(account);
  }
  return list.accounts();
}

core::Status journalPath(const std::filesystem::path& dataDir, std::filesystem::path& resolved) {
  return core::resolveSaveTarget(dataDir / kJournalFileName, kJournalName, resolved);
}

core::Status openJournal(const std::filesystem::path& dataDir, core::AppendedFile& journal) {
  return journal.open(dataDir / kJournalFileName, kJournalName, core::trustedOwnersOf(dataDir),
                      core::dataSetFileMode(dataDir));
}

core::Status journalEndOf(const std::filesystem::path& dataDir, JournalEnd& end) {
  // Set first, so that after a failure the caller finds the values of an empty journal and not
  // those of an earlier call.
  end = {};
  core::AppendedFile journal;
  if (core::Status status = openJournal(dataDir, journal); !status) return status;
  end = journalEndOf(journal);
  return core::Status::Ok();
}

JournalEnd journalEndOf(const core::AppendedFile& journal) {
  return {journal.length(), journal.endsWithLineEnd(), journal.endsWithBlankLine()};
}

// A journal ending in "x" gets two line ends, "x\n" gets one and "x\n\n" none; an empty one needs
// no blank line before its first text.
std::string separatorBeforeAppendTo(const JournalEnd& end) {
  if (end.length == 0 || end.endsWithBlankLine) return {};
  return end.endsWithLineEnd ? "\n" : "\n\n";
}

core::Status readJournal(const std::filesystem::path& dataDir, std::string& text) {
  text.clear();
  std::filesystem::path path;
  if (core::Status status = journalPath(dataDir, path); !status) return status;
  core::FilePiecesRead outcome;
  return core::readFileInPieces(
      path, kJournalName, 0,
      [&text](std::string_view piece) {
        text.append(piece);
        return true;
      },
      outcome);
}

// Writes the text exactly as given; a caller who wants a blank line before it has to put
// separatorBeforeAppendTo's result in front.
core::Status appendToJournal(const std::filesystem::path& dataDir, std::string_view text) {
  core::AppendedFile journal;
  if (core::Status status = openJournal(dataDir, journal); !status) return status;
  return journal.append(text);
}

std::map<std::string, std::int64_t> accountCentsOf(std::string_view journalText) {
  std::map<std::string, std::int64_t> totals;
  while (!journalText.empty()) {
    const size_t end = journalText.find('\n');
    const std::string_view line = journalText.substr(0, end);
    journalText.remove_prefix(end == std::string_view::npos ? journalText.size() : end + 1);
    std::string account;
    std::int64_t cents = 0;
    // Held to what 64 bits count, however many postings a journal holds.
    if (parseJournalPosting(line, account, cents) &&
        __builtin_add_overflow(totals[account], cents, &totals[account]))
      totals[account] = cents < 0 ? INT64_MIN : INT64_MAX;
  }
  return totals;
}

// Compares the envelopes only, not free money or the loans, and stops at the first that differs.
core::Status journalAgreesWith(const core::BudgetData& data, std::string_view journalText) {
  const std::map<std::string, std::int64_t> totals = accountCentsOf(journalText);
  const core::ItemAccountNames envelopes = core::itemAccountNames(data, kEnvelopePrefix);
  for (int i = 1; i <= core::listedItemCount(data); ++i) {
    const std::string& account = envelopes[static_cast<size_t>(i)];
    const auto found = totals.find(account);
    // An item that was never posted to has no total and counts as 0, which agrees with an empty
    // envelope.
    const std::int64_t journal = found == totals.end() ? 0 : found->second;
    const std::int64_t held = centsOf(itemOf(data, i).reserveHeld);
    // Past what BUDGDATA keeps to the cent, its seven digits decide.
    if (journal != held && !core::sameOnceStored(journal, itemOf(data, i).reserveHeld))
      return core::Status::Error(account + ": the journal holds " + dollarsOf(journal) +
                                 ", BUDGDATA " + dollarsOf(held));
  }
  return core::Status::Ok();
}

}  // namespace budget
