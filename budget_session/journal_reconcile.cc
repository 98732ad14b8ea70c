#include "budget_session/journal_reconcile.h"

#include <algorithm>

#include "budget_session/money_steps.h"
#include "budget_session/step_redo.h"
#include "core/amount_format.h"
#include "core/atomic_file.h"
#include "core/budget_figures.h"
#include "core/data_file.h"
#include "core/ledger_accounts.h"
#include "core/program_stop.h"

namespace budget {

namespace {

// What the data set holds in each envelope and in free money, in cents, as
// the opening balances count it.
std::map<std::string, std::int64_t> dataSetCentsOf(const core::BudgetData& data,
                                                   std::vector<std::string>& itemOrder) {
  std::map<std::string, std::int64_t> held;
  const core::ItemAccountNames envelopes = core::itemAccountNames(data, kEnvelopePrefix);
  std::int64_t envelopeTotal = 0;
  for (int i = 1; i <= core::listedItemCount(data); ++i) {
    const std::string& account = envelopes[static_cast<size_t>(i)];
    const std::int64_t cents = journalCentsOf(data.items[static_cast<size_t>(i)].reserveHeld);
    held[account] += cents;
    envelopeTotal += cents;
    itemOrder.push_back(account);
  }
  held[std::string(kFreeAccount)] = journalCentsOf(data.checkingBalance) - envelopeTotal;
  return held;
}

// Each loan brought to what its time-payment item still owes (tallyset's
// balance), a loan of an item that is gone or no longer a time payment to
// nothing owed; the items' loans in item order, the others by name.
std::vector<JournalPosting> loanAdjustmentsFor(const core::BudgetData& data,
                                               const core::JournalReading& reading) {
  std::map<std::string, std::int64_t> owed;
  std::map<std::string, float> balances;
  std::vector<std::string> order;
  const core::ItemAccountNames names = core::itemAccountNames(data, kLoanPrefix);
  for (int i = 1; i <= core::listedItemCount(data); ++i) {
    if (!isTimePaymentItem(data, i)) continue;
    owed[names[static_cast<size_t>(i)]] += journalOwedCentsOf(data, i);
    balances[names[static_cast<size_t>(i)]] = data.items[static_cast<size_t>(i)].balance;
    order.push_back(names[static_cast<size_t>(i)]);
  }
  std::vector<std::string> gone;
  for (const auto& [account, balance] : reading.accounts)
    if (account.starts_with(kLoanPrefix) && !owed.contains(account)) gone.push_back(account);
  std::sort(gone.begin(), gone.end());
  order.insert(order.end(), gone.begin(), gone.end());
  std::vector<JournalPosting> postings;
  for (const std::string& account : order) {
    const auto wanted = owed.find(account);
    // A loan's balance is what is owed, as a negative amount; past what
    // BUDGDATA keeps to the cent, a balance the same once stored is no change.
    const std::int64_t journalOwed = -reading.centsOf(account);
    const std::int64_t difference = journalOwed - (wanted == owed.end() ? 0 : wanted->second);
    if (difference != 0 &&
        !(wanted != owed.end() && core::sameOnceStored(journalOwed, balances[account])))
      postings.push_back({account, difference});
  }
  return postings;
}

// One step of the journal alone, through the redo record: the record
// carries BUDGDATA exactly as it is on the disk, so the next start after a
// kill completes the journal once and leaves BUDGDATA as it is. A failure
// takes the transaction out of the journal again before the program stops.
void recordAdjustment(core::Suite& suite, const std::string& dataText,
                      const MissingDeclarations& declarations,
                      const std::vector<JournalPosting>& postings, const RecordingSeam& reached) {
  RedoRecord record;
  record.stepId = newStepId();
  core::stopOnError(dataTargetOf(suite.dataDir, record.dataTarget));
  record.dataText = dataText;
  record.dataBefore = fileChecksumOf(dataText);
  JournalEnd end;
  core::stopOnError(journalEndOf(suite.dataDir, end));
  record.journalOffset = end.length;
  record.journalText = separatorBeforeAppendTo(end) +
                       journalDeclarationsText(declarations.accounts, declarations.commodity);
  if (!postings.empty())
    record.journalText +=
        journalTransactionText(journalDateOf(suite.session.sessionDate, todaysDate()),
                               record.stepId, std::string(kAdjustmentDescription), postings);
  reached(RecordingPoint::Prepared);
  core::stopOnError(writeRedoRecord(suite.dataDir, record));
  reached(RecordingPoint::RecordWritten);
  const core::Status appended = appendToJournal(suite.dataDir, record.journalText);
  if (!appended) {
    if (cutJournalBack(suite.dataDir, record.journalOffset))
      static_cast<void>(removeRedoRecord(suite.dataDir));
    core::stopProgram(appended.message);
  }
  reached(RecordingPoint::JournalAppended);
  core::stopOnError(removeRedoRecord(suite.dataDir));
}

}  // namespace

std::vector<JournalPosting> adjustmentPostingsFor(const core::BudgetData& data,
                                                  const core::JournalReading& reading) {
  std::vector<std::string> order;
  const std::map<std::string, std::int64_t> held = dataSetCentsOf(data, order);
  // Past what BUDGDATA keeps to the cent (99,999.99), its seven digits lose
  // cents the journal keeps: a balance that is the same once stored is no
  // outside change, and nothing is booked for it.
  std::map<std::string, float> heldAmounts;
  const core::ItemAccountNames envelopes = core::itemAccountNames(data, kEnvelopePrefix);
  for (int i = 1; i <= core::listedItemCount(data); ++i)
    heldAmounts[envelopes[static_cast<size_t>(i)]] +=
        data.items[static_cast<size_t>(i)].reserveHeld;
  const auto onlyRounding = [&](const std::string& account, std::int64_t journal) {
    const auto amount = heldAmounts.find(account);
    return amount != heldAmounts.end() && core::sameOnceStored(journal, amount->second);
  };
  // Envelopes of codes the data set no longer has are emptied after the
  // items' own, in the order of their names.
  std::vector<std::string> gone;
  for (const auto& [account, balance] : reading.accounts)
    if (account.starts_with(kEnvelopePrefix) && !held.contains(account)) gone.push_back(account);
  std::sort(gone.begin(), gone.end());
  order.insert(order.end(), gone.begin(), gone.end());
  std::vector<JournalPosting> postings;
  std::int64_t envelopeChange = 0;
  const std::vector<JournalPosting> loans = loanAdjustmentsFor(data, reading);
  for (const std::string& account : order) {
    if (std::find_if(postings.begin(), postings.end(), [&](const JournalPosting& p) {
          return p.account == account;
        }) != postings.end())
      continue;
    const auto wanted = held.find(account);
    const std::int64_t journalHeld = reading.centsOf(account);
    const std::int64_t difference = (wanted == held.end() ? 0 : wanted->second) - journalHeld;
    if (difference == 0 || onlyRounding(account, journalHeld)) continue;
    postings.push_back({account, difference});
    envelopeChange += difference;
  }
  // The envelopes and free money add up to checking on either side: free
  // money takes what checking changed less what the envelopes took. The
  // change of checking and of what is owed come from equity:adjustments.
  std::int64_t checkingChange = journalCentsOf(data.checkingBalance) - reading.checkingCents();
  if (core::sameOnceStored(reading.checkingCents(), data.checkingBalance)) checkingChange = 0;
  if (checkingChange - envelopeChange != 0)
    postings.push_back({std::string(kFreeAccount), checkingChange - envelopeChange});
  std::int64_t change = checkingChange;
  for (const JournalPosting& loan : loans) change += loan.cents;
  postings.insert(postings.end(), loans.begin(), loans.end());
  if (change != 0) postings.push_back({std::string(kAdjustmentAccount), -change});
  return postings;
}

MissingDeclarations missingDeclarationsOf(const core::BudgetData& data,
                                          const core::JournalReading& journal,
                                          const std::vector<JournalPosting>& adjustment) {
  MissingDeclarations missing;
  missing.commodity = !journal.commodityDeclared;
  std::set<std::string> named;
  const auto need = [&](const std::string& account) {
    const auto found = journal.accounts.find(account);
    if ((found == journal.accounts.end() || !found->second.declared) &&
        named.insert(account).second)
      missing.accounts.push_back(account);
  };
  for (const std::string& account : journalAccountsOf(data)) need(account);
  // Budget's own accounts that items deleted or renamed since left behind;
  // the household's own accounts are the household's to declare.
  std::vector<std::string> leftBehind;
  for (const auto& [name, account] : journal.accounts)
    if (account.postedByBudget) leftBehind.push_back(name);
  std::sort(leftBehind.begin(), leftBehind.end());
  for (const std::string& account : leftBehind) need(account);
  for (const JournalPosting& posting : adjustment) need(posting.account);
  return missing;
}

ReconcileResult reconcileJournal(core::Suite& suite, const RecordingSeam& reached) {
  core::JournalReading reading;
  std::uint64_t length = 0;
  if (core::Status read = core::readJournalFile(suite.dataDir, reading, length); !read)
    return {Reconciliation::LeftAlone, read.message, {}};
  if (length == 0) return {Reconciliation::NoJournal, {}, {}};
  if (reading.problem) return {Reconciliation::Unreadable, core::problemText(reading.problem), {}};
  const std::vector<JournalPosting> postings = adjustmentPostingsFor(suite.data, reading);
  const MissingDeclarations declarations = missingDeclarationsOf(suite.data, reading, postings);
  if (postings.empty() && declarations.empty())
    return {Reconciliation::Agreed, {}, std::move(reading)};
  std::string dataText;
  core::stopOnError(
      core::readWholeFile(suite.dataDir / core::kDataFileName, core::kDataFileName, dataText));
  recordAdjustment(suite, dataText, declarations, postings, reached);
  return {Reconciliation::Adjusted, {}, std::move(reading)};
}

ReconcileResult reconcileJournal(core::Suite& suite) {
  return reconcileJournal(suite, [](RecordingPoint) {});
}

}  // namespace budget
