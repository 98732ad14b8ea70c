/*
 * Goes through checking and then the listed items, pairs each balance with its journal account by
 * name, and lets takeCents decide whether to overwrite it in place. A balance whose envelope or
 * loan account is not in the journal stays as it is.
 */
#include "budget_session/journal_cents.h"

#include <map>
#include <string>

#include "core/journal_reader.h"
#include "budget_session/session_journal.h"
#include "core/amount_format.h"
#include "core/budget_figures.h"
#include "core/cents.h"
#include "core/ledger_accounts.h"

namespace budget {

namespace {

// Journal cents 12338678 against a held 123386.8 give 123386.78; against 123386.7 the difference
// is real and the amount is left alone.
void takeCents(float& amount, std::int64_t journalCents) {
  if (journalCents != core::centsOf(amount) && core::sameOnceStored(journalCents, amount))
    amount = static_cast<float>(static_cast<double>(journalCents) / 100);
}

}  // namespace

void takeCentsFromJournal(core::BudgetData& data, const core::JournalReading& journal) {
  takeCents(data.checkingBalance, journal.checkingCents());
  const core::ItemAccountNames envelopes = core::itemAccountNames(data, kEnvelopePrefix);
  const core::ItemAccountNames loans = core::itemAccountNames(data, kLoanPrefix);
  for (int i = 1; i <= core::listedItemCount(data); ++i) {
    core::BudgetItem& item = data.items[static_cast<size_t>(i)];
    const auto envelope = journal.accounts.find(envelopes[static_cast<size_t>(i)]);
    if (envelope != journal.accounts.end()) takeCents(item.reserveHeld, envelope->second.cents);
    // A loan's balance is what is owed: below 0 in the journal.
    const auto loan = journal.accounts.find(loans[static_cast<size_t>(i)]);
    // The sign is turned: -1000000 in the journal becomes a balance of 10000.00.
    if (isTimePaymentItem(data, i) && loan != journal.accounts.end())
      takeCents(item.balance, -loan->second.cents);
  }
}

void takeCentsFromJournal(core::BudgetData& data, std::string_view journalText) {
  takeCentsFromJournal(data, core::readJournalText(journalText));
}

}  // namespace budget
