#include "budget_session/bill_schedule.h"

#include <cstdio>

#include "budget_session/money_steps.h"
#include "budget_session/session_calendar.h"
#include "core/ledger_accounts.h"

namespace budget {

namespace {

// A time-payment item paid once per budget period of the cycle.
bool isOwnPeriodLoan(const core::BudgetData& data, int item) {
  if (!isTimePaymentItem(data, item)) return false;
  const std::string& frequency = data.items[static_cast<size_t>(item)].frequency;
  return (data.programType == "W" && frequency == "W") ||
         (data.programType == "B" && frequency == "B") ||
         (data.programType == "S" && frequency == "T");
}

bool isMonthBased(const core::BudgetItem& item) {
  return item.frequency == "Q" || item.frequency == "S" || item.frequency == "A";
}

// Parts of the month a monthly bill is due in: its flagged weeks (W, B) or
// halves (S); none in a monthly budget, where the month itself is due.
bool hasParts(const core::BudgetData& data) {
  return data.programType == "W" || data.programType == "B" || data.programType == "S";
}

int lastPartOf(const core::BudgetData& data) {
  return data.programType == "S" ? 2 : 4;
}

bool isDuePart(const core::BudgetData& data, const core::BudgetItem& item, int part) {
  return part >= 1 && part <= data.shape.dueWeeks && part <= lastPartOf(data) &&
         item.dueWeekFlag[static_cast<size_t>(part)] == 1;
}

bool isDueIn(const core::BudgetItem& item, int month) {
  if (isMonthBased(item)) return item.dueMonthFlag[static_cast<size_t>(month)] == 1;
  return item.frequency == "M";
}

DueDate monthsOn(DueDate date, int months) {
  const int index = date.year * 12 + (date.month - 1) + months;
  date.year = index / 12;
  date.month = index % 12 + 1;
  return date;
}

// The period of the session as a due date: its month and how far into the
// month it reaches (week, or the week after for a biweekly session; payday).
std::optional<DueDate> reachOf(const core::BudgetData& data, const core::SessionState& session) {
  const auto today = journalDateParts(sessionJournalDate(session));
  if (!today) return std::nullopt;
  DueDate reach{today->year, today->month, 0};
  if (data.programType == "W" || data.programType == "B") {
    if (session.weekOfMonth < 1 || session.weekOfMonth > 5) return std::nullopt;
    reach.part = session.weekOfMonth + (data.programType == "B" ? 1 : 0);
  } else if (data.programType == "S") {
    if (session.paydayNumber < 1 || session.paydayNumber > 2) return std::nullopt;
    reach.part = session.paydayNumber;
  }
  return reach;
}

}  // namespace

std::string dueKeyOf(const core::BudgetData& data, const DueDate& date) {
  char buffer[24];
  if (date.part == 0)
    std::snprintf(buffer, sizeof buffer, "%04d-%02d", date.year, date.month);
  else
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%c%d", date.year, date.month,
                  data.programType == "S" ? 'h' : 'w', date.part);
  return buffer;
}

std::optional<DueDate> currentDueDateOf(const core::BudgetData& data,
                                        const core::SessionState& session, int item) {
  if (!isBillItem(data, item)) return std::nullopt;
  const auto reach = reachOf(data, session);
  if (!reach) return std::nullopt;
  const core::BudgetItem& it = data.items[static_cast<size_t>(item)];
  if (isOwnPeriodLoan(data, item)) return *reach;
  const bool byPart = !isMonthBased(it) && hasParts(data);
  // A biweekly session in week 5 reaches the first week of the next month.
  if (byPart && reach->part > 5 && isDuePart(data, it, 1))
    return DueDate{monthsOn(*reach, 1).year, monthsOn(*reach, 1).month, 1};
  for (int back = 0; back <= 12; ++back) {
    const DueDate month = monthsOn({reach->year, reach->month, 0}, -back);
    if (!isDueIn(it, month.month)) continue;
    if (!byPart) return month;
    for (int part = lastPartOf(data); part >= 1; --part)
      if (isDuePart(data, it, part) && (back > 0 || part <= reach->part))
        return DueDate{month.year, month.month, part};
  }
  return std::nullopt;
}

std::optional<DueDate> nextDueDateOf(const core::BudgetData& data, int item, const DueDate& date) {
  if (!isStepItem(data, item)) return std::nullopt;
  const core::BudgetItem& it = data.items[static_cast<size_t>(item)];
  if (isOwnPeriodLoan(data, item)) return std::nullopt;
  const bool byPart = !isMonthBased(it) && hasParts(data);
  for (int ahead = 0; ahead <= 12; ++ahead) {
    const DueDate month = monthsOn({date.year, date.month, 0}, ahead);
    if (!isDueIn(it, month.month)) continue;
    if (!byPart) {
      if (ahead > 0) return month;
      continue;
    }
    for (int part = 1; part <= lastPartOf(data); ++part)
      if (isDuePart(data, it, part) && (ahead > 0 || part > date.part))
        return DueDate{month.year, month.month, part};
  }
  return std::nullopt;
}

std::string expenseAccountOf(const core::BudgetData& data, int item) {
  if (!core::isItemIndex(item)) return {};
  return core::itemAccountNames(data, core::kExpensePrefix)[static_cast<size_t>(item)];
}

BillStanding billStandingOf(const core::BudgetData& data, const core::SessionState& session,
                            const StepHistory& history, int item) {
  BillStanding standing;
  if (!isBillItem(data, item)) return standing;
  const core::BudgetItem& it = data.items[static_cast<size_t>(item)];
  const std::string account = expenseAccountOf(data, item);
  std::string owedFor;  // the due date of the bill still owed
  if (const auto last = history.lastPayments.find(account); last != history.lastPayments.end()) {
    standing.owed = static_cast<float>(static_cast<double>(last->second.owedCents) / 100);
    owedFor = last->second.dueKey;
  }
  standing.bill = billToPay(it, standing.owed);
  const auto current = currentDueDateOf(data, session, item);
  if (!current) return standing;
  const auto next = nextDueDateOf(data, item, *current);
  const std::string currentKey = dueKeyOf(data, *current);
  const std::string nextKey = next ? dueKeyOf(data, *next) : std::string();
  const auto settled = history.settled.find(account);
  const auto paidFor = [&](const std::string& key) -> std::string {
    if (settled == history.settled.end() || key.empty()) return {};
    const auto paid = settled->second.find(key);
    return paid == settled->second.end() ? std::string() : paid->second;
  };
  standing.paidOn = paidFor(nextKey).empty() ? paidFor(currentKey) : paidFor(nextKey);
  // A payment now is for the current due date, unless that is paid: then
  // for the next. Outside the due period an unpaid current bill is paid
  // late when the envelope should hold it already (or part of it is still
  // owed), else the payment is early, for the next due date.
  const bool owing = standing.owed >= 0.005f && owedFor == currentKey;
  const bool late = owing || isDueNow(data, session, item) || targetOf(it) + 0.005 >= it.payment;
  standing.dueKey = !paidFor(currentKey).empty() || !late ? nextKey : currentKey;
  if (standing.dueKey.empty()) standing.dueKey = currentKey;
  // The rest of a bill paid short is what is left of that bill.
  if (owing && standing.dueKey == currentKey) standing.bill = standing.owed;
  return standing;
}

}  // namespace budget
