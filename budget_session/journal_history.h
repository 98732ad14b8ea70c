#pragma once
// What the session reads back from its journal: the date of the last step,
// the last deposit from each income source, and the bills paid and still
// owed. The journal already holds every payment, so a bill's paid mark is
// worked out from it rather than kept in BUDGDATA. One walk over the
// journal's own form (a line of another form is passed over).

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace budget {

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

struct JournalHistory {
  std::string lastDate;                             // of the last transaction, "" for none
  std::map<std::string, SourceDeposit> deposits;    // by income account, "income:PAY"
  std::map<std::string, BillPayment> lastPayments;  // by expense account, "expenses:RENT"
  // Every due date a bill was settled for (nothing owed after the payment),
  // by expense account: "expenses:RENT" -> {"2027-01-w1", ...}.
  std::map<std::string, std::map<std::string, std::string>> settled;  // dueKey -> date paid
};

JournalHistory journalHistoryOf(std::string_view journalText);

// The history of the journal in dataDir; empty when there is none or it
// cannot be read (the screens then show no paid marks and offer shares).
JournalHistory journalHistoryIn(const std::filesystem::path& dataDir);

}  // namespace budget
