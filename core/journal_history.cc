/*
 * Gives each posting of a transaction a role from its account name, adds the cents up by day, and
 * sorts the days into month or four-week columns on request. The calendar functions turn dates
 * into plain day numbers, so that periods can be compared and cut by integer arithmetic. A
 * JournalHistory is built from the items to follow, fed through take while readJournalHistory
 * streams the journal, and then asked for tables. Since table works on the stored days and changes
 * nothing, one reading can serve several column kinds and ranges.
 */
#include "core/journal_history.h"

#include <algorithm>
#include <cstdio>

#include "core/budget_figures.h"
#include "core/ledger_accounts.h"

namespace core {

namespace {

constexpr std::int32_t kDaysInFourWeeks = 28;

// Rounds down where C++ division rounds toward zero. With b = 28, day -1 gives 0 - 1 = -1 and day
// 1 gives 0; plain division would put both in column 0, making that column almost twice as long.
std::int32_t floorDivision(std::int32_t a, std::int32_t b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

// Months since year 0, so that neighbouring months differ by one.
std::int32_t monthNumberOf(std::int32_t day) {
  const JournalDate date = dateOfDayNumber(day);
  return date.year * 12 + date.month - 1;
}

// The word must end the text or be followed by a space, so "payment RENT" matches "payment" but
// "payments" does not.
bool startsWithWord(std::string_view text, std::string_view word) {
  return text.starts_with(word) && (text.size() == word.size() || text[word.size()] == ' ');
}

}  // namespace

// Days from civil: the proleptic Gregorian calendar, eras of 400 years.
std::int32_t dayNumberOf(const JournalDate& date) {
  // The year is counted from March, so a leap day falls at its end and the month lengths before it
  // stay fixed. January 1970 thus belongs to year 1969.
  const int year = date.year - (date.month <= 2 ? 1 : 0);
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yearOfEra = year - era * 400;
  const int monthFromMarch = date.month > 2 ? date.month - 3 : date.month + 9;
  // The fraction yields the days before each month counted from March: 0 for March, 155 / 5 = 31
  // for April, 308 / 5 = 61 for May.
  const int dayOfYear = (153 * monthFromMarch + 2) / 5 + date.day - 1;
  const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  // For 1970-01-01 the era is 4 and the day of the era 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

JournalDate dateOfDayNumber(std::int32_t day) {
  const std::int32_t z = day + 719468;
  const std::int32_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int32_t dayOfEra = z - era * 146097;
  // Takes the leap days out before dividing by 365. On the last day of an era, 146096, this is
  // (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400, a year past the
  // era.
  const std::int32_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int32_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  const int dayOfMonth = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
  const int month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
  return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, dayOfMonth};
}

// The caller's day is written only once the whole text has passed, so a false return leaves it as
// it was.
bool dayNumberOfIsoDate(std::string_view text, std::int32_t& day) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  int parts[3] = {0, 0, 0};
  for (size_t at = 0, part = 0; at < text.size(); ++at) {
    if (at == 4 || at == 7) {
      ++part;
      continue;
    }
    if (text[at] < '0' || text[at] > '9') return false;
    parts[part] = parts[part] * 10 + (text[at] - '0');
  }
  if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31) return false;
  day = dayNumberOf({parts[0], parts[1], parts[2]});
  return true;
}

std::vector<HistoryItem> historyItemsOf(const BudgetData& data) {
  const ItemAccountNames envelopes = itemAccountNames(data, kEnvelopePrefix);
  const ItemAccountNames expenses = itemAccountNames(data, kExpensePrefix);
  const ItemAccountNames loans = itemAccountNames(data, kLoanPrefix);
  std::vector<HistoryItem> items;
  for (int i = 1; i <= listedItemCount(data); ++i) {
    const auto slot = static_cast<size_t>(i);
    if (isVacantOrBlankItem(data.items[slot])) continue;
    items.push_back({i, data.items[slot].itemCode, envelopes[slot], expenses[slot], loans[slot]});
  }
  return items;
}

HistoryColumns historyColumnsFor(std::string_view programType) {
  return programType == "W" || programType == "B" ? HistoryColumns::FourWeeks
                                                  : HistoryColumns::Months;
}

// The day lists are sized from items_, not from the parameter, which has been moved from by then.
// This relies on items_ being declared before itemDays_.
JournalHistory::JournalHistory(std::vector<HistoryItem> items)
    : items_(std::move(items)), itemDays_(items_.size()) {
  for (size_t i = 0; i < items_.size(); ++i) {
    const int index = static_cast<int>(i);
    roleByName_[items_[i].envelope] = {Kind::Envelope, index};
    roleByName_[items_[i].expense] = {Kind::Expense, index};
    // Loan accounts share the Expense kind, so the principal of a bill adds to the same paid or
    // spent figure as its expense part.
    roleByName_[items_[i].loan] = {Kind::Expense, index};
  }
}

// Exact names come before the prefixes, because a followed account begins with one of these
// prefixes too and would lose its item. An item of -1 keeps a posting out of the item figures in
// take.
JournalHistory::Role JournalHistory::roleOf(const std::string& name) const {
  if (const auto found = roleByName_.find(name); found != roleByName_.end()) return found->second;
  if (name.starts_with(kEnvelopePrefix) || name == kFreeAccount) return {Kind::OtherChecking, -1};
  if (name.starts_with(kExpensePrefix) || name.starts_with(kLoanPrefix))
    return {Kind::OtherSpending, -1};
  if (name.starts_with(kIncomePrefix)) return {Kind::Income, -1};
  if (name.starts_with(kEquityPrefix)) return {Kind::Equity, -1};
  return {Kind::Other, -1};
}

void JournalHistory::take(const ClosedTransaction& transaction) {
  const JournalDate& date = transaction.date;
  // A transaction without a usable date is left out entirely, so it does not move checking either.
  if (date.year == 0 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return;
  const std::int32_t day = dayNumberOf(date);
  if (!anyDate_ || day < firstDay_) firstDay_ = day;
  if (!anyDate_ || day > lastDay_) lastDay_ = day;
  anyDate_ = true;
  if (transaction.writtenByBudget && (!anySession_ || day < firstSessionDay_)) {
    firstSessionDay_ = day;
    anySession_ = true;
  }

  // The roles of the postings, and what kind of transaction they make.
  std::vector<Role>& roles = roles_;
  // All roles are gathered before any amount is counted: an equity or expense posting may stand
  // after the envelope posting whose meaning it changes.
  roles.clear();
  bool equity = false, paysOrSpends = false;
  for (const ClosedPosting& posting : transaction.postings) {
    auto found = roleByAccount_.find(posting.account);
    if (found == roleByAccount_.end())
      found = roleByAccount_.emplace(posting.account, roleOf(*posting.name)).first;
    roles.push_back(found->second);
    equity = equity || found->second.kind == Kind::Equity;
    paysOrSpends = paysOrSpends || found->second.kind == Kind::Expense ||
                   found->second.kind == Kind::OtherSpending;
  }
  const bool payment = startsWithWord(transaction.description, "payment");
  // What free money gives an envelope that cannot pay is no share of it:
  // the spending past the share shows as such.
  const bool shortfall = startsWithWord(transaction.description, "shortfall");

  DayOfHousehold household{day, 0, 0, 0};
  for (size_t p = 0; p < roles.size(); ++p) {
    const std::int64_t cents = transaction.postings[p].cents;
    const Role role = roles[p];
    // Checking is counted before the equity test, so opening balances reach it without appearing
    // as income or shares.
    if (role.kind == Kind::Envelope || role.kind == Kind::OtherChecking)
      household.checking += cents;
    if (equity) continue;
    // Income postings are negative in the journal. A deposit of -100000 cents of income, 40000 to
    // an envelope and 60000 to free money gives income 100000, checking 100000 and a share of
    // 40000.
    if (role.kind == Kind::Income) household.income -= cents;
    if (role.kind == Kind::Expense || role.kind == Kind::OtherSpending) household.paidOut += cents;
    if (role.item < 0) continue;
    // The entry is stored even when its figures stay zero, as for the envelope side of a payment;
    // table still marks the period as having postings.
    DayOfItem figures{day, 0, 0, 0};
    if (role.kind == Kind::Envelope) {
      if (!paysOrSpends && !shortfall) figures.share = cents;
    } else {
      (payment ? figures.paid : figures.spent) = cents;
    }
    std::vector<DayOfItem>& days = itemDays_[static_cast<size_t>(role.item)];
    // Only the latest entry is merged. A day that returns later in the journal gets a second
    // entry, which table adds to the same column.
    if (!days.empty() && days.back().day == day) {
      days.back().share += figures.share;
      days.back().paid += figures.paid;
      days.back().spent += figures.spent;
    } else {
      days.push_back(figures);
    }
  }
  if (!householdDays_.empty() && householdDays_.back().day == day) {
    householdDays_.back().income += household.income;
    householdDays_.back().paidOut += household.paidOut;
    householdDays_.back().checking += household.checking;
  } else {
    householdDays_.push_back(household);
  }
}

HistoryTable JournalHistory::table(HistoryColumns columns, int count, std::int32_t lastDay) const {
  HistoryTable table;
  table.columns = columns;
  if (count < 1) count = 1;
  // The column of a day: its index among all columns, the last one's known.
  const std::int32_t anchor = anySession_ ? firstSessionDay_ : firstDay_;
  auto columnNumberOf = [&](std::int32_t day) {
    return columns == HistoryColumns::Months ? monthNumberOf(day)
                                             : floorDivision(day - anchor, kDaysInFourWeeks);
  };
  const std::int32_t lastColumn = columnNumberOf(lastDay);
  const std::int32_t firstColumn = lastColumn - count + 1;
  for (std::int32_t column = firstColumn; column <= lastColumn; ++column) {
    HistoryPeriod period;
    if (columns == HistoryColumns::Months) {
      const JournalDate first{column / 12, column % 12 + 1, 1};
      // The month number carries the year over: 24323 is 2026-12, and 24324 / 12 = 2027 with
      // remainder 0 gives 2027-01.
      const JournalDate next{(column + 1) / 12, (column + 1) % 12 + 1, 1};
      period = {dayNumberOf(first), dayNumberOf(next), first};
    } else {
      // Columns before the anchor are negative: with the anchor at day 100, column -1 runs from
      // day 72 up to, but not including, day 100.
      const std::int32_t firstDay = anchor + column * kDaysInFourWeeks;
      period = {firstDay, firstDay + kDaysInFourWeeks, dateOfDayNumber(firstDay)};
    }
    table.periods.push_back(period);
  }
  const auto indexOf = [&](std::int32_t day) -> int {
    const std::int32_t column = columnNumberOf(day);
    return column < firstColumn || column > lastColumn ? -1 : column - firstColumn;
  };

  table.items.assign(items_.size(), std::vector<ItemFigures>(table.periods.size()));
  for (size_t i = 0; i < items_.size(); ++i) {
    for (const DayOfItem& entry : itemDays_[i]) {
      const int index = indexOf(entry.day);
      if (index < 0) continue;
      ItemFigures& figures = table.items[i][static_cast<size_t>(index)];
      figures.any = true;
      figures.share += entry.share;
      figures.paid += entry.paid;
      figures.spent += entry.spent;
    }
  }

  table.household.assign(table.periods.size(), {});
  // Checking at each period's end is every change before it: the days in
  // order, whatever order the household wrote them in.
  std::vector<DayOfHousehold> days = householdDays_;
  // The sweep below stops at the first day past a period, so it needs ascending days. A copy is
  // sorted because table is const.
  std::stable_sort(days.begin(), days.end(),
                   [](const DayOfHousehold& a, const DayOfHousehold& b) { return a.day < b.day; });
  std::int64_t checking = 0;
  size_t next = 0;
  for (size_t p = 0; p < table.periods.size(); ++p) {
    HouseholdFigures& figures = table.household[p];
    // The position carries on from period to period, so each day enters checking once. Days before
    // the first column pass through here too: they build up the starting balance and are then kept
    // out of income and paidOut.
    for (; next < days.size() && days[next].day < table.periods[p].endDay; ++next) {
      checking += days[next].checking;
      if (days[next].day < table.periods[p].firstDay) continue;
      figures.any = true;
      figures.income += days[next].income;
      figures.paidOut += days[next].paidOut;
    }
    // Tells a true balance of zero from a period that ended before the first transaction. anyDate_
    // is tested as well because firstDay_ starts at 0, itself a valid day.
    figures.checkingKnown = anyDate_ && firstDay_ < table.periods[p].endDay;
    figures.checking = checking;
  }
  return table;
}

Status readJournalHistory(const std::filesystem::path& dataDir, JournalHistory& history,
                          JournalProblem& problem) {
  JournalReading reading;
  std::uint64_t length = 0;
  const Status status = readJournalFile(
      dataDir, reading, length,
      [&history](const ClosedTransaction& transaction) { history.take(transaction); });
  // Runs whatever the status, since the remembered account pointers belong to this reading and
  // must not outlive it. Transactions taken before a failure stay in the history.
  history.endReading();
  problem = reading.problem;
  return status;
}

std::string periodLabelOf(const HistoryPeriod& period, HistoryColumns columns) {
  char text[24];
  if (columns == HistoryColumns::Months)
    std::snprintf(text, sizeof text, "%04d-%02d", period.first.year, period.first.month);
  else
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", period.first.year, period.first.month,
                  period.first.day);
  return text;
}

}  // namespace core
