#pragma once
// When a bill falls due, on the calendar: its due dates are the months it
// is due in (quarterly, semiannual, annual items, and every month for a
// monthly item), and within the month its due week (W and B budgets) or
// half (S budgets). A bill is paid for one due date; the payment's tag
// names it (dueKey), and the journal tells which due dates were settled.

#include <optional>
#include <string>

#include "budget_session/step_history.h"
#include "core/budget_data.h"
#include "core/suite.h"

namespace budget {

struct DueDate {
  int year = 0, month = 0;
  int part = 0;  // the due week 1..4 (W, B), the half 1..2 (S), 0 for a month
  auto operator<=>(const DueDate&) const = default;
};

// "2027-01-w2", "2027-01-h1", "2027-01": how the journal's due tag names it.
std::string dueKeyOf(const core::BudgetData& data, const DueDate& date);

// The bill's current due date: the latest of its due dates that this
// budget period has reached (a biweekly session reaches the week after its
// own; a loan paid every period is due in the period itself). nullopt for
// an item with no bill (spent from), or a session whose date or week is not
// known.
std::optional<DueDate> currentDueDateOf(const core::BudgetData& data,
                                        const core::SessionState& session, int item);

// The due date after `date`.
std::optional<DueDate> nextDueDateOf(const core::BudgetData& data, int item, const DueDate& date);

// How a bill stands at this session, from the journal.
struct BillStanding {
  std::string paidOn;  // "YYYY-MM-DD": settled for its current due date; "" when not
  float owed = 0;      // still owed of a bill paid short
  std::string dueKey;  // the due date a payment now is for; "" when not known
  float bill = 0;      // what Pay Bills offers: the rest of the bill paid short for this
                       // due date, or the payment and what is still owed of an earlier one
};
BillStanding billStandingOf(const core::BudgetData& data, const core::SessionState& session,
                            const StepHistory& history, int item);

// The item's expense account in the journal, "expenses:RENT".
std::string expenseAccountOf(const core::BudgetData& data, int item);

}  // namespace budget
