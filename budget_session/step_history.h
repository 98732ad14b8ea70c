#pragma once
// What the session reads back from its journal: the date of the last step,
// the last deposit from each income source, the bills paid and still owed,
// and the steps that can be taken back. The journal already holds every
// payment, so a bill's paid mark is worked out from it rather than kept in
// BUDGDATA. One walk over the journal's own form (journalStepsOf; a line of
// another form is passed over).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "budget_session/session_journal.h"
#include "budget_session/step_changes.h"
#include "core/file_pieces.h"

namespace budget {

// The description of a transaction that takes a step back, and its tag.
inline constexpr std::string_view kTakeBackDescription = "taking back ";
inline constexpr std::string_view kUndoesTag = "undoes:";

// One step of the journal: its transactions (all of one step id) as far as
// the session needs them.
struct RecordedStep {
  std::string stepId;
  std::string date;                       // "YYYY-MM-DD"
  std::vector<std::string> descriptions;  // of its transactions, in order
  std::string what;                       // the step as the take-back list names it
  // Its postings, the opening balances left out.
  std::vector<JournalPosting> postings;
  std::vector<std::pair<std::string, std::int64_t>> deposits;  // income account, cents in
  std::string paidAccount;                                     // expenses:CODE of a bill paid
  bool isBillPayment = false;
  std::string dueKey;
  std::int64_t owedCents = 0;
  std::string undoes;   // the step id this one takes back
  std::string bankId;   // the statement line it brought in, "" for none
  StepChanges changes;  // what it changed in BUDGDATA, when the journal says
};
std::vector<RecordedStep> journalStepsOf(std::string_view journalText);

// What naming a step needs of one of its transactions: how many postings,
// the first's and the last's cents.
struct TransactionEnds {
  int count = 0;
  std::int64_t firstCents = 0, lastCents = 0;
};

// The steps of a journal as it streams in, in pieces cut anywhere: each
// step is handed on once the journal has gone past it.
class JournalStepWalker {
 public:
  explicit JournalStepWalker(std::function<void(RecordedStep&&)> onStep);
  void take(std::string_view piece);
  void finish();

 private:
  void readLine(std::string_view line);
  void closeTransaction();
  void handOn();

  std::function<void(RecordedStep&&)> onStep_;
  core::PieceLines lines_;
  bool open_ = false;  // a step is being read
  RecordedStep step_;
  bool inTransaction_ = false;
  std::string description_;
  TransactionEnds transaction_;  // of the transaction being read
  std::string account_;
};

// The last steps of the journal in dataDir (at most `most`), read as a
// stream, for Take Back a Step: a step can only be taken back after every
// later one, so the steps before them never are.
std::vector<RecordedStep> lastJournalSteps(const std::filesystem::path& dataDir, size_t most);

// The last deposit from one income source.
struct SourceDeposit {
  std::string date;  // "YYYY-MM-DD"
  std::int64_t cents = 0;
};

// The last payment of one bill.
struct BillPayment {
  std::string date;            // "YYYY-MM-DD"
  std::string dueKey;          // the due date it was for, "" when not known
  std::int64_t owedCents = 0;  // what is still owed of the bill after it
};

// Steps taken back count for nothing here.
struct StepHistory {
  std::string lastDate;                             // of the last transaction, "" for none
  std::map<std::string, SourceDeposit> deposits;    // by income account, "income:PAY"
  std::map<std::string, BillPayment> lastPayments;  // by expense account, "expenses:RENT"
  // Every due date a bill was settled for (nothing owed after the payment),
  // by expense account: "expenses:RENT" -> {"2027-01-w1" -> "2027-01-08"}.
  std::map<std::string, std::map<std::string, std::string>> settled;
};

StepHistory stepHistoryOf(std::string_view journalText);

// The history of the journal in dataDir, read as a stream of any length;
// empty when there is none or it cannot be read (the screens then show no
// paid marks and offer shares). Steps taken back are left out among the
// last steps that can be taken back (lastJournalSteps' window).
StepHistory stepHistoryIn(const std::filesystem::path& dataDir);

}  // namespace budget
