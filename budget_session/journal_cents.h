#pragma once
// Past 99,999.99 BUDGDATA's seven digits lose cents that the journal keeps
// (123,456.78 is saved as 123456.8). A session that went on from those
// rounded balances would lose more at every step, until BUDGDATA and the
// journal no longer agreed even once stored and the reconciliation booked
// the rounding as a change made outside. So at the start each balance that
// is the same once stored is taken back from the journal, to the cent: the
// session works on the journal's cents, and BUDGDATA always holds them as
// closely as seven digits can.

#include <string_view>

#include "core/budget_data.h"
#include "core/journal_reader.h"

namespace budget {

// Each item's envelope, each time-payment item's balance (what its loan
// owes) and checking as a whole, where the journal's balance differs from
// the data set's only by BUDGDATA's rounding, set to the journal's cents.
void takeCentsFromJournal(core::BudgetData& data, std::string_view journalText);

// The same from the journal's balances as the start read them
// (core/journal_reader.h).
void takeCentsFromJournal(core::BudgetData& data, const core::JournalReading& journal);

}  // namespace budget
