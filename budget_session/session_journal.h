#pragma once
// The session journal BUDGLOG.journal: every deposit, set-aside, payment and
// spending of the budget sessions as plain-text accounting transactions that
// hledger reads. Money comes in on income:SOURCE to assets:checking:free, is
// set aside into assets:checking:envelope:CODE, and goes out of an envelope
// to expenses:CODE; a time-payment item's principal goes to
// liabilities:loan:CODE, which holds what is still owed. Each transaction carries the step's id as
// its code, so that the recovery of an interrupted step can tell whether it is written. Money
// another program changed comes in against equity:adjustments at the next start
// (budget_session/journal_reconcile.h).

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "budget_session/money_steps.h"
#include "core/appended_file.h"
#include "core/budget_data.h"
#include "core/data_file.h"
#include "core/ledger_accounts.h"
#include "core/status.h"

namespace budget {

inline constexpr std::string_view kJournalFileName = core::kJournalFileName;
inline constexpr std::string_view kEnvelopePrefix = core::kEnvelopePrefix;
inline constexpr std::string_view kFreeAccount = core::kFreeAccount;
inline constexpr std::string_view kOpeningAccount = "equity:opening";
inline constexpr std::string_view kIncomePrefix = core::kIncomePrefix;
// A time-payment item's loan: what is still owed on it (its balance), paid
// down by the principal of each payment.
inline constexpr std::string_view kLoanPrefix = core::kLoanPrefix;
// The journal's one commodity, the dollar, written as its amounts are:
// symbol first, two decimals, no digit groups.
// What the bank moved by itself (budget_session/money_steps.h,
// StepKind::BankDifference): interest in, fees out. In lower case and with
// a blank, apart from the items' accounts, whose codes tallyset writes in
// upper case.
inline constexpr std::string_view kBankInterestAccount = "income:bank interest";
inline constexpr std::string_view kBankFeesAccount = "expenses:bank fees";
inline constexpr std::string_view kCommodityDirective = "commodity $1000.00";

struct CalendarDate {
  int year = 0, month = 0, day = 0;
};

// The session date "MM-DD-YY" as the journal's "YYYY-MM-DD": years 00-69 are
// 20xx, 70-99 are 19xx. The date question accepts a day the month does not
// have ("02-31-26"), which no journal may hold: it becomes the month's last
// day. A date whose month or day cannot be read gives today; a year that
// cannot be read gives today's year.
std::string journalDateOf(std::string_view sessionDate, const CalendarDate& today);
CalendarDate todaysDate();

// A new step id: 16 hexadecimal digits, from the clock and the system's
// random source.
std::string newStepId();

// The journal text of one step on the data set as it was before the step:
// a deposit is income -> free, then free -> each envelope it fills; a
// payment or a spending is envelope -> expenses. With opening set (the
// journal is new or empty), a heading, the declarations of the commodity and
// of the data set's accounts and the opening balances of the envelopes and of
// free money in checking come first, so that the journal agrees with the data
// set from its first step on. A step that posts to an account the data set
// does not declare declares it first. A step that cannot be recorded gives an
// empty text.
// With after (the data set after the step) given, the lines of what the
// step changed follow its transactions (budget_session/step_changes.h), so
// that it can be taken back.
struct JournalStep {
  const core::BudgetData& before;
  const BudgetStep& step;
  std::string date;    // "YYYY-MM-DD"
  std::string stepId;  // the transactions' code
  bool opening = false;
  const core::BudgetData* after = nullptr;
};
std::string journalTextOf(const JournalStep& entry);

// Cents of an amount, rounded as the steps round it (half a cent up).
// Amounts a data file can hold but no household has are held to what a
// 64-bit count of cents keeps exact, so a posting is always a whole number
// of cents and every transaction balances.
std::int64_t journalCentsOf(double amount);
// Cents as the journal writes them: "$-12.34" (core/ledger_accounts.h).
using core::journalDollarsOf;

// The accounts the steps on a data set post to, in the order the journal
// declares them: free money, the envelope of every item that holds or can
// take money, the expense account of every item, the loan of every
// time-payment item, and the income account of every income source and of
// PAY (a deposit comes from one of them). A new
// journal declares them at its head, and each start declares those that
// items or sources added since bring (budget_session/journal_reconcile.h),
// so that `hledger check --strict` finds every account declared.
std::vector<std::string> journalAccountsOf(const core::BudgetData& data);

// The cents still owed on a time-payment item (its balance); 0 for any other item.
std::int64_t journalOwedCentsOf(const core::BudgetData& data, int item);

// "account NAME" lines for the accounts, after the commodity directive when
// asked for, and a blank line; empty for nothing to declare.
std::string journalDeclarationsText(const std::vector<std::string>& accounts, bool commodity);

// The accounts the postings of a text of the journal's own form name, each
// once, in order.
std::vector<std::string> accountsPostedIn(std::string_view journalText);

// One transaction of the journal's own form: the heading with its date and
// code, then each posting with its amounts lined up.
struct JournalPosting {
  std::string account;
  std::int64_t cents = 0;
};
std::string journalTransactionText(const std::string& date, const std::string& stepId,
                                   const std::string& description,
                                   const std::vector<JournalPosting>& postings);

// "    account  $-12.34" -> the account and its cents; false for any other line.
bool parseJournalPosting(std::string_view line, std::string& account, std::int64_t& cents);

// The path of the journal, followed through links as a save of BUDGDATA is.
core::Status journalPath(const std::filesystem::path& dataDir, std::filesystem::path& resolved);

// The journal opened for appending (core/appended_file.h): refused, with
// what to do, when it is not a plain file, belongs to someone the data set
// does not trust, or cannot be written; a missing one is created by the
// first append, with BUDGDATA's permission bits.
core::Status openJournal(const std::filesystem::path& dataDir, core::AppendedFile& journal);

// Where the journal ends: its length, whether its last line has its line
// end and whether it is a blank line (a missing or empty journal: 0, true,
// true), without reading it whole.
struct JournalEnd {
  std::uint64_t length = 0;
  bool endsWithLineEnd = true;
  bool endsWithBlankLine = true;
};
core::Status journalEndOf(const std::filesystem::path& dataDir, JournalEnd& end);
JournalEnd journalEndOf(const core::AppendedFile& journal);

// What goes before a text appended to the journal so that it starts on a
// fresh line after a blank one, whatever the household's own last lines
// left: nothing, a line end, or two.
std::string separatorBeforeAppendTo(const JournalEnd& end);

// Reads the journal whole into memory; a missing journal is empty. For the
// tests and the tools: the programs read it as a stream
// (core/journal_reader.h, journal_tail.h).
core::Status readJournal(const std::filesystem::path& dataDir, std::string& text);

// Appends text to the journal, synced to the disk before it returns.
core::Status appendToJournal(const std::filesystem::path& dataDir, std::string_view text);

// The journal's own postings added up per account, in cents: what
// `hledger balance` would show, for checking the journal against the data
// set where hledger is not installed. Reads only the form this writer writes.
std::map<std::string, std::int64_t> accountCentsOf(std::string_view journalText);

// The journal agrees with the data set: each item's envelope balance is its
// reserveHeld, to the cent, or, past what BUDGDATA keeps to the cent, the
// same once stored in its seven digits. The message names the first item that differs.
core::Status journalAgreesWith(const core::BudgetData& data, std::string_view journalText);

}  // namespace budget
