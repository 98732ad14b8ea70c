#pragma once
// Where the money went, month by month: the session journal read once as a
// stream (core/journal_reader.h) and added up per item and per month, or per
// four weeks, for the history page of the budget session and for
// `budgdata history`, which must show the same figures.
//
// For each item in use, in each month:
//   share  what was set aside into its envelope: its envelope's postings in
//          the transactions that neither pay nor spend (the set-asides of the
//          deposits, and any undoing of them);
//   paid   what its bills took: its expense and loan accounts
//          (expenses:CODE, liabilities:loan:CODE) in the transactions whose
//          description begins with "payment";
//   spent  what else went to them: spending from its envelope, or money the
//          household booked to the item by hand.
// paid + spent is what `hledger balance -M` shows for the item's expense
// account (and its loan's principal). For the household, in each month:
//   income    what the deposits brought in (income:*, turned positive);
//   paid out  what went to every expense and loan account;
//   checking  envelopes and free money together at the month's end.
// The opening balances and the adjustments of a start (transactions that
// post to equity:) are no share, payment, income or spending: they only
// move checking.

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/budget_data.h"
#include "core/journal_reader.h"
#include "core/status.h"

namespace core {

// Days since 1970-01-01 of a civil date (negative before), and back.
std::int32_t dayNumberOf(const JournalDate& date);
JournalDate dateOfDayNumber(std::int32_t day);

// The date "YYYY-MM-DD" of the journal as a day number; false for any other text.
bool dayNumberOfIsoDate(std::string_view text, std::int32_t& day);

// An item the history follows: its code (PC text, as the screen shows it)
// and the three accounts the journal gives it.
struct HistoryItem {
  int slot = 0;  // 1..38
  std::string code;
  std::string envelope, expense, loan;
};

// The items in use (neither vacant nor entered blank), in slot order, with
// the account names the session journal gives them.
std::vector<HistoryItem> historyItemsOf(const BudgetData& data);

enum class HistoryColumns { Months, FourWeeks };

// W and B budgets are paid every one or two weeks: their history reads
// best in four-week periods, which hold as many paydays each. Every other
// cycle by the month.
HistoryColumns historyColumnsFor(std::string_view programType);

// One column of the history: a calendar month, or four weeks from a day.
struct HistoryPeriod {
  std::int32_t firstDay = 0;  // the first day in it
  std::int32_t endDay = 0;    // the first day after it
  JournalDate first;
};

struct ItemFigures {
  bool any = false;  // the journal posted to the item's accounts in the period
  std::int64_t share = 0, paid = 0, spent = 0;  // cents
};

struct HouseholdFigures {
  bool any = false;  // the journal holds a transaction of the period
  std::int64_t income = 0, paidOut = 0;
  bool checkingKnown = false;  // a transaction came before the period's end
  std::int64_t checking = 0;   // at the period's end
};

struct HistoryTable {
  HistoryColumns columns = HistoryColumns::Months;
  std::vector<HistoryPeriod> periods;           // oldest first
  std::vector<std::vector<ItemFigures>> items;  // [item][period], items as given
  std::vector<HouseholdFigures> household;      // [period]
};

// The figures gathered while the journal is read, by day, so that one
// reading gives months and four-week periods alike. A history takes the
// transactions of one reading.
class JournalHistory {
 public:
  explicit JournalHistory(std::vector<HistoryItem> items);

  // Every closed transaction of the reading (JournalReader's TransactionSeen).
  void take(const ClosedTransaction& transaction);
  // The reading is over: its accounts are gone, and with them what take
  // remembered of them.
  void endReading() { roleByAccount_.clear(); }

  const std::vector<HistoryItem>& items() const { return items_; }
  bool empty() const { return !anyDate_; }
  std::int32_t lastDay() const { return lastDay_; }

  // count columns, the last of them holding lastDay. Four-week periods
  // start on the day of the journal's first budget session (else its first
  // transaction), as budgdata's budget rules do.
  HistoryTable table(HistoryColumns columns, int count, std::int32_t lastDay) const;

 private:
  enum class Kind : std::uint8_t {
    Unknown,
    Envelope,  // an item's envelope
    Expense,   // an item's expense or loan account
    OtherChecking,
    OtherSpending,  // expenses:* and liabilities:loan:* of no item followed
    Income,
    Equity,
    Other
  };
  struct Role {
    Kind kind = Kind::Unknown;
    int item = -1;  // index into items_
  };
  struct DayOfItem {
    std::int32_t day;
    std::int64_t share, paid, spent;
  };
  struct DayOfHousehold {
    std::int32_t day;
    std::int64_t income, paidOut, checking;
  };

  Role roleOf(const std::string& name) const;

  std::vector<HistoryItem> items_;
  std::unordered_map<std::string, Role> roleByName_;
  // The accounts of the one reading this history takes.
  std::unordered_map<const JournalAccount*, Role> roleByAccount_;
  std::vector<Role> roles_;  // of the transaction being taken
  std::vector<std::vector<DayOfItem>> itemDays_;
  std::vector<DayOfHousehold> householdDays_;
  bool anyDate_ = false;
  std::int32_t firstDay_ = 0, lastDay_ = 0;
  bool anySession_ = false;
  std::int32_t firstSessionDay_ = 0;
};

// BUDGLOG.journal of dataDir read into history as a stream. A journal that
// cannot be read is the Status; a line the reader cannot read is problem
// (the history then holds what came before it).
Status readJournalHistory(const std::filesystem::path& dataDir, JournalHistory& history,
                          JournalProblem& problem);

// "2027-01" for a month, "2027-01-05" for four weeks from a day.
std::string periodLabelOf(const HistoryPeriod& period, HistoryColumns columns);

}  // namespace core
