#include "budget_session/journal_reconcile.h"

#include <algorithm>

#include "budget_session/step_redo.h"
#include "core/amount_format.h"
#include "core/atomic_file.h"
#include "core/budget_figures.h"
#include "core/data_file.h"
#include "core/ledger_accounts.h"
#include "core/program_stop.h"

namespace budget {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
bool isHexDigit(char c) {
  return isDigit(c) || (c >= 'a' && c <= 'f');
}

// "YYYY-MM-DD (code) description": a heading as journalTextOf writes it.
bool isTransactionHeading(std::string_view line) {
  if (line.size() < 14) return false;
  for (size_t i = 0; i < 10; ++i)
    if (i == 4 || i == 7 ? line[i] != '-' : !isDigit(line[i])) return false;
  if (line.substr(10, 2) != " (") return false;
  const size_t close = line.find(')', 12);
  if (close == std::string_view::npos || close == 12) return false;
  for (size_t i = 12; i < close; ++i)
    if (!isHexDigit(line[i])) return false;
  return line.size() > close + 2 && line[close + 1] == ' ' && line[close + 2] != ' ';
}

// Adds a posting's cents to a balance; false past a hundred times the
// largest posting the writer writes: no household's account holds that,
// and every difference worked out from such balances stays in 64 bits.
bool addCents(std::int64_t& balance, std::int64_t cents) {
  constexpr std::int64_t kLargestBalance = 900'000'000'000'000'000;
  const std::int64_t total = balance + cents;
  if (total > kLargestBalance || total < -kLargestBalance) return false;
  balance = total;
  return true;
}

bool isEnvelopeOrFree(std::string_view account) {
  return account.starts_with(kEnvelopePrefix) || account == kFreeAccount;
}

bool isPostingNote(std::string_view line) {
  return line.starts_with("    ; ");
}

// "account NAME" and "commodity $..." as the journal's head declares them.
bool takeDeclaration(std::string_view line, JournalReading& reading) {
  constexpr std::string_view kAccount = "account ", kCommodity = "commodity ";
  if (line.starts_with(kAccount) && line.size() > kAccount.size()) {
    reading.declared.insert(std::string(line.substr(kAccount.size())));
    return true;
  }
  if (line.starts_with(kCommodity) && line.substr(kCommodity.size()).starts_with('$')) {
    reading.commodityDeclared = true;
    return true;
  }
  return false;
}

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

std::string readableMessage(const JournalReading& reading) {
  return "BUDGLOG.journal line " + std::to_string(reading.badLine) +
         " cannot be read; left unchanged.";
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
  // A journal someone left without its last line end gets one first.
  record.journalText = (end.endsWithLineEnd ? "" : "\n") +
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

JournalReading readOwnJournal(std::string_view journalText) {
  JournalReading reading;
  int lineNumber = 0;
  int headingLine = 0;  // the open transaction's heading, 0 outside one
  std::int64_t sum = 0;
  const auto closeTransaction = [&] {
    const bool balanced = headingLine == 0 || sum == 0;
    headingLine = 0;
    sum = 0;
    return balanced;
  };
  while (!journalText.empty()) {
    ++lineNumber;
    const size_t end = journalText.find('\n');
    const std::string_view line = journalText.substr(0, end);
    journalText.remove_prefix(end == std::string_view::npos ? journalText.size() : end + 1);
    std::string account;
    std::int64_t cents = 0;
    const bool heading = isTransactionHeading(line);
    if (line.empty() || line.starts_with(';') || heading || takeDeclaration(line, reading)) {
      const int opened = headingLine;
      if (!closeTransaction()) {
        reading.badLine = opened;
        return reading;
      }
      if (heading) headingLine = lineNumber;
    } else if (headingLine != 0 && isPostingNote(line)) {
      continue;
    } else if (headingLine != 0 && parseJournalPosting(line, account, cents) && !account.empty() &&
               addCents(reading.cents[account], cents) && addCents(sum, cents) &&
               (!isEnvelopeOrFree(account) || addCents(reading.checkingCents, cents))) {
      continue;
    } else {
      reading.badLine = lineNumber;
      return reading;
    }
  }
  const int opened = headingLine;
  if (!closeTransaction()) reading.badLine = opened;
  return reading;
}

std::vector<JournalPosting> adjustmentPostingsFor(const core::BudgetData& data,
                                                  const JournalReading& reading) {
  const std::map<std::string, std::int64_t>& journalCents = reading.cents;
  std::vector<std::string> order;
  const std::map<std::string, std::int64_t> held = dataSetCentsOf(data, order);
  // Past what BUDGDATA keeps to the cent (99,999.99), its seven digits lose
  // cents the journal keeps: a balance that is the same once stored is no
  // outside change, and nothing is booked for it.
  std::map<std::string, float> heldAmounts;
  const core::ItemAccountNames envelopes = core::itemAccountNames(data, kEnvelopePrefix);
  for (int i = 1; i <= core::listedItemCount(data); ++i)
    heldAmounts[envelopes[static_cast<size_t>(i)]] += data.items[static_cast<size_t>(i)].reserveHeld;
  const auto onlyRounding = [&](const std::string& account, std::int64_t journal) {
    const auto amount = heldAmounts.find(account);
    return amount != heldAmounts.end() && core::sameOnceStored(journal, amount->second);
  };
  // Envelopes of codes the data set no longer has are emptied after the
  // items' own.
  for (const auto& [account, cents] : journalCents)
    if (account.starts_with(kEnvelopePrefix) && !held.contains(account)) order.push_back(account);
  std::vector<JournalPosting> postings;
  std::int64_t envelopeChange = 0;
  for (const std::string& account : order) {
    if (std::find_if(postings.begin(), postings.end(), [&](const JournalPosting& p) {
          return p.account == account;
        }) != postings.end())
      continue;
    const auto wanted = held.find(account);
    const auto journal = journalCents.find(account);
    const std::int64_t journalHeld = journal == journalCents.end() ? 0 : journal->second;
    const std::int64_t difference = (wanted == held.end() ? 0 : wanted->second) - journalHeld;
    if (difference == 0 || onlyRounding(account, journalHeld)) continue;
    postings.push_back({account, difference});
    envelopeChange += difference;
  }
  // The envelopes and free money add up to checking on either side: free
  // money takes what checking changed less what the envelopes took.
  std::int64_t checkingChange = journalCentsOf(data.checkingBalance) - reading.checkingCents;
  if (core::sameOnceStored(reading.checkingCents, data.checkingBalance)) checkingChange = 0;
  if (checkingChange - envelopeChange != 0)
    postings.push_back({std::string(kFreeAccount), checkingChange - envelopeChange});
  if (checkingChange != 0) postings.push_back({std::string(kAdjustmentAccount), -checkingChange});
  return postings;
}

MissingDeclarations missingDeclarationsOf(const core::BudgetData& data,
                                          const JournalReading& journal,
                                          const std::vector<JournalPosting>& adjustment) {
  MissingDeclarations missing;
  missing.commodity = !journal.commodityDeclared;
  std::set<std::string> named;
  const auto need = [&](const std::string& account) {
    if (!journal.declared.contains(account) && named.insert(account).second)
      missing.accounts.push_back(account);
  };
  for (const std::string& account : journalAccountsOf(data)) need(account);
  for (const auto& [account, cents] : journal.cents) need(account);
  for (const JournalPosting& posting : adjustment) need(posting.account);
  return missing;
}

ReconcileResult reconcileJournal(core::Suite& suite, const RecordingSeam& reached) {
  std::string journal;
  if (core::Status read = readJournal(suite.dataDir, journal); !read)
    return {Reconciliation::LeftAlone, read.message};
  if (journal.empty()) return {Reconciliation::NoJournal, {}};
  const JournalReading reading = readOwnJournal(journal);
  if (reading.badLine != 0) return {Reconciliation::LeftAlone, readableMessage(reading)};
  const std::vector<JournalPosting> postings = adjustmentPostingsFor(suite.data, reading);
  const MissingDeclarations declarations = missingDeclarationsOf(suite.data, reading, postings);
  if (postings.empty() && declarations.empty()) return {Reconciliation::Agreed, {}};
  std::string dataText;
  core::stopOnError(
      core::readWholeFile(suite.dataDir / core::kDataFileName, core::kDataFileName, dataText));
  recordAdjustment(suite, dataText, declarations, postings, reached);
  return {Reconciliation::Adjusted, {}};
}

ReconcileResult reconcileJournal(core::Suite& suite) {
  return reconcileJournal(suite, [](RecordingPoint) {});
}

}  // namespace budget
