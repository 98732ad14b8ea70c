#pragma once
// Keeping the session journal in agreement with BUDGDATA when tallyset or
// purserep changed the money without a journal entry: purserep's checking
// balance, an item deleted, moved, renamed or zeroed. At each start of the
// budget session the journal (budget's transactions and the household's own,
// core/journal_reader.h) is read, its envelopes, free money and
// loans are compared with BUDGDATA's, and one balancing transaction against equity:adjustments is
// appended when they differ, through the redo record like every step. The
// declarations of accounts new to the journal go in with it.

#include <string>
#include <string_view>
#include <vector>

#include "core/journal_reader.h"
#include "budget_session/session_journal.h"
#include "budget_session/step_redo.h"
#include "core/budget_data.h"
#include "core/suite.h"

namespace budget {

inline constexpr std::string_view kAdjustmentAccount = "equity:adjustments";
inline constexpr std::string_view kAdjustmentDescription =
    "changes made outside the budget session";

// The declarations the journal lacks: the commodity, each account of the
// data set (journalAccountsOf), each account budget's own transactions post
// to and each account of the adjustment that no "account" directive names.
struct MissingDeclarations {
  std::vector<std::string> accounts;
  bool commodity = false;
  bool empty() const { return accounts.empty() && !commodity; }
};
MissingDeclarations missingDeclarationsOf(const core::BudgetData& data,
                                          const core::JournalReading& journal,
                                          const std::vector<JournalPosting>& adjustment);

// The postings that bring the journal's envelopes, free money and loans to
// what the data set holds: each envelope to its item's reserveHeld, an
// envelope of a code no item has any more to 0, free money to
// checkingBalance less all envelopes, each time-payment item's loan to its
// balance (owed) and any other loan to 0; the change of checking as a whole
// and of the loans against equity:adjustments. Empty when the journal agrees.
std::vector<JournalPosting> adjustmentPostingsFor(const core::BudgetData& data,
                                                  const core::JournalReading& journal);

enum class Reconciliation {
  NoJournal,   // none yet: the first step opens it with the data set's balances
  Agreed,      // nothing appended
  Adjusted,    // the balancing transaction or the declarations it lacked appended
  Unreadable,  // a line the reader cannot read; message names it and what was expected
  LeftAlone    // the journal's file could not be read; message says why
};
struct ReconcileResult {
  Reconciliation outcome = Reconciliation::NoJournal;
  std::string message;     // Unreadable, LeftAlone: one line for the screen
  core::JournalReading journal;  // Agreed, Adjusted: the balances as read, before any adjustment
};

// The comparison and, when they differ, the balancing transaction dated
// with the session date, recorded with the redo record so that a kill
// leaves it in the journal once or not at all. suite.data must be
// BUDGDATA as just read. A file error while writing stops the program.
ReconcileResult reconcileJournal(core::Suite& suite);

// reconcileJournal with the seam called at each moment of the recording
// (BUDGDATA is not written: DataSaved never comes).
ReconcileResult reconcileJournal(core::Suite& suite, const RecordingSeam& reached);

}  // namespace budget
