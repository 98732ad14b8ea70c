#include "budget_session/journal_cents.h"

#include <map>
#include <string>

#include "budget_session/session_journal.h"
#include "core/amount_format.h"
#include "core/budget_figures.h"
#include "core/cents.h"
#include "core/ledger_accounts.h"

namespace budget {

namespace {

void takeCents(float& amount, std::int64_t journalCents) {
  if (journalCents != core::centsOf(amount) && core::sameOnceStored(journalCents, amount))
    amount = static_cast<float>(static_cast<double>(journalCents) / 100);
}

}  // namespace

void takeCentsFromJournal(core::BudgetData& data, std::string_view journalText) {
  const std::map<std::string, std::int64_t> cents = accountCentsOf(journalText);
  std::int64_t checking = 0;
  for (const auto& [account, balance] : cents)
    if (account.starts_with(kEnvelopePrefix) || account == kFreeAccount) checking += balance;
  takeCents(data.checkingBalance, checking);
  const core::ItemAccountNames envelopes = core::itemAccountNames(data, kEnvelopePrefix);
  for (int i = 1; i <= core::listedItemCount(data); ++i) {
    const auto found = cents.find(envelopes[static_cast<size_t>(i)]);
    if (found != cents.end())
      takeCents(data.items[static_cast<size_t>(i)].reserveHeld, found->second);
  }
}

}  // namespace budget
