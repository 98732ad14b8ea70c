/*
 * Turns the bytes of an OFX statement into statement lines, problems and a closing balance.
 * Control starts in readOfxStatement, which checks the amounts in the raw text, cuts a long file
 * into smaller statements and gives each to a child process. There libofx calls back with what it
 * finds, the callbacks append length-prefixed records to one string, and that string goes back to
 * the parent. The parent decodes and joins the records, then judges each transaction by its FITID,
 * date and amount. Refusals of the whole file come before the first line is added, so an error
 * leaves statement.lines as it was.
 */
#include "bank_statement/ofx_statement.h"

#include <libofx/libofx.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "bank_statement/bank_ids.h"
#include "bank_statement/statement_values.h"
#include "core/atomic_file.h"
#include "core/child_run.h"
#include "core/escaped_text.h"
#include "core/memory_file.h"

namespace statement {

namespace {

// Used both as the limit given to runInChildren and as the number in the time-out message, so the
// two cannot disagree.
constexpr unsigned kSecondsForLibofx = 10;

// libofx's time grows faster than its transactions (1,000 take 20 ms,
// 10,000 800 ms) and each start costs a few milliseconds: a long statement
// is read as several documents, one for each processor, of 150 to 500
// transactions each, side by side in as many children.
constexpr size_t kFewestPerChild = 150;
// This bound wins over an even share: 10,000 transactions on 4 processors would be 2,500 each, but
// are held to 500, which makes 20 pieces.
constexpr size_t kMostPerChild = 500;

// The statement as documents of a share of its transactions each: each is
// the text before the first <STMTTRN>, its own transactions, and the text
// from </BANKTRANLIST> on, so each is a whole statement for libofx. A file
// with more than one transaction list, or none, stays whole.
std::vector<std::string> piecesOf(std::string_view bytes) {
  const size_t list = bytes.find("<BANKTRANLIST>");
  const size_t listEnd = bytes.find("</BANKTRANLIST>");
  // A second list would fall into the text copied behind every piece, so its transactions would
  // come back once for each piece.
  if (list == std::string_view::npos || listEnd == std::string_view::npos || listEnd < list ||
      bytes.find("<BANKTRANLIST>", list + 1) != std::string_view::npos)
    return {std::string(bytes)};
  std::vector<size_t> starts;
  for (size_t at = bytes.find("<STMTTRN>", list); at != std::string_view::npos && at < listEnd;
       at = bytes.find("<STMTTRN>", at + 1))
    starts.push_back(at);
  const auto processors = static_cast<size_t>(core::childrenAtOnce());
  // Rounding the share up avoids a small extra piece: 1,001 transactions on 4 processors give 251
  // each, so pieces of 251, 251, 251 and 248. With 160, the share of 40 is raised to 150, giving
  // pieces of 150 and 10.
  const size_t perChild =
      std::clamp((starts.size() + processors - 1) / processors, kFewestPerChild, kMostPerChild);
  // A list without transactions leaves here too, so starts.front() below has an element to return.
  if (starts.size() <= perChild) return {std::string(bytes)};
  const std::string_view before = bytes.substr(0, starts.front());
  const std::string_view after = bytes.substr(listEnd);
  std::vector<std::string> pieces;
  for (size_t first = 0; first < starts.size(); first += perChild) {
    const size_t last = std::min(first + perChild, starts.size());
    // A piece runs up to the next piece's first <STMTTRN>; the last one stops at the closing tag,
    // which the text in after supplies.
    const size_t end = last < starts.size() ? starts[last] : listEnd;
    pieces.push_back(std::string(before) +
                     std::string(bytes.substr(starts[first], end - starts[first])) +
                     std::string(after));
  }
  return pieces;
}

// What the child hands back: records of length-prefixed fields.
//   T account fitid description amount date      one transaction ("" = absent)
//   C fitid                                      a correction of an earlier line
//   B balance                                    the ledger balance
//   R code                                       libofx_proc_file's return code
void putField(std::string& out, std::string_view field) {
  // With the length in front, a field may hold colons, digits or line breaks without escaping: T
  // is written as 1:T, and an absent value as 0: with nothing behind it.
  out += std::to_string(field.size());
  out += ':';
  out += field;
}

// Cuts one field off the front of in: 4:FUEL1:C gives FUEL and leaves 1:C. On false, in and field
// are unchanged.
bool takeField(std::string_view& in, std::string& field) {
  const size_t colon = in.find(':');
  // Nine digits at most keep length below a billion, so the sum below cannot overflow.
  if (colon == std::string_view::npos || colon == 0 || colon > 9) return false;
  size_t length = 0;
  for (size_t i = 0; i < colon; ++i) {
    if (in[i] < '0' || in[i] > '9') return false;
    length = length * 10 + static_cast<size_t>(in[i] - '0');
  }
  // The colon lies inside in, so this subtraction cannot wrap. A field whose bytes were cut short
  // is refused rather than returned shortened.
  if (in.size() - colon - 1 < length) return false;
  field.assign(in.substr(colon + 1, length));
  in.remove_prefix(colon + 1 + length);
  return true;
}

// Taking the array by reference makes N its real size, so strnlen stops there even if no null byte
// ends the text. The view points into the callback's data and must be copied before the callback
// returns, as putField does.
template <size_t N>
std::string_view textOf(const char (&text)[N], int valid) {
  if (valid == 0) return {};
  return {text, ::strnlen(text, N)};
}

// Seventeen significant digits let strtod in centsOf get back the very same finite double, so
// nothing is lost between the processes.
std::string numberText(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

// The fields after T must stay in the order in which findingsOf takes them, since records carry no
// field names. An absent value is written as an empty field; leaving it out would shift the ones
// behind it.
int onTransaction(const struct OfxTransactionData data, void* out) {
  std::string& result = *static_cast<std::string*>(out);
  // Only the id being corrected is handed back, not the correction's own amount or date. The
  // parent then withholds the transaction with that id and reports it.
  if (data.fi_id_correction_action_valid != 0) {
    putField(result, "C");
    putField(result, textOf(data.fi_id_corrected, data.fi_id_corrected_valid));
    return 0;
  }
  putField(result, "T");
  putField(result, textOf(data.account_id, data.account_id_valid));
  putField(result, textOf(data.fi_id, data.fi_id_valid));
  const std::string_view name = textOf(data.name, data.name_valid);
  putField(result, name.empty() ? textOf(data.memo, data.memo_valid) : name);
  putField(result, data.amount_valid != 0 ? numberText(data.amount) : "");
  putField(result, data.date_posted_valid != 0 ? std::to_string(data.date_posted) : "");
  return 0;
}

int onStatement(const struct OfxStatementData data, void* out) {
  std::string& result = *static_cast<std::string*>(out);
  // Without a B record the parent leaves hasClosingBalance untouched.
  if (data.ledger_balance_valid == 0) return 0;
  putField(result, "B");
  putField(result, numberText(data.ledger_balance));
  return 0;
}

// The child's work: libofx on the memory file, its temporary copy kept in
// a directory of this user's alone.
int runLibofx(const std::string& path, const std::string& temporaryDir, int resultFd) {
  ::setenv("TMPDIR", temporaryDir.c_str(), 1);
  ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = 0;
  ofx_DEBUG4_msg = ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = 0;
  // Errors must stay switched on: the parent refuses a file by finding their prefix in the printed
  // text, even when the return code is 0.
  ofx_ERROR_msg = 1;
  std::string result;
  LibofxContextPtr context = libofx_get_new_context();
  // Both callbacks write through the pointer to result, so it has to live until libofx_proc_file
  // returns.
  ofx_set_transaction_cb(context, onTransaction, &result);
  ofx_set_statement_cb(context, onStatement, &result);
  const int code = libofx_proc_file(context, path.c_str(), OFX);
  // Written only after libofx has returned; the parent treats records without an R as unfinished
  // work.
  putField(result, "R");
  putField(result, std::to_string(code));
  // The context is left to the child's end: freeing it adds nothing.
  return core::writeAll(resultFd, result) == 0 ? 0 : 3;
}

// libofx's first message without its prefix and the temporary file's name:
// `LibOFX ERROR: OpenSP parser: otherError (misc parse error):\n
// /tmp/libofxtmpX:14:0:E: start tag for "TRNUID" omitted...` gives
// `start tag for "TRNUID" omitted...`.
std::string firstMessageOf(std::string_view printed) {
  const size_t start = printed.find("LibOFX ERROR: ");
  if (start == std::string_view::npos) return {};
  std::string_view message = printed.substr(start + 14);
  if (message.starts_with("OpenSP parser:")) {
    const size_t line = message.find('\n');
    if (line != std::string_view::npos) message.remove_prefix(line + 1);
    // The marker counts only on the first remaining line; one further down belongs to a later
    // message.
    const size_t marker = message.find(":E: ");
    if (marker != std::string_view::npos && marker < message.find('\n'))
      message.remove_prefix(marker + 4);
  }
  message = message.substr(0, message.find('\n'));
  // Cutting before escaping cannot split an escape in two, though the escaped text may then exceed
  // 160 characters.
  if (message.size() > 160) message = message.substr(0, 160);
  return core::escapeControlBytes(message);
}

// Values stay text as the child sent them, empty where libofx gave none; dayOf and centsOf convert
// date and amount later.
struct OfxTransaction {
  std::string account, fitid, description, amount, date;
};

// Holds one child's records, and also the joined records of all children; finished and code are
// looked at only for a single child.
struct ChildFindings {
  std::vector<OfxTransaction> transactions;
  std::vector<std::string> corrections;
  std::string balance;
  bool finished = false;
  int code = -1;
};

// Decodes records until the text is used up. On an unknown kind or a broken field it returns false
// with findings perhaps half filled, and the caller refuses the file.
bool findingsOf(std::string_view result, ChildFindings& findings) {
  std::string kind;
  while (!result.empty()) {
    if (!takeField(result, kind)) return false;
    if (kind == "T") {
      OfxTransaction t;
      if (!takeField(result, t.account) || !takeField(result, t.fitid) ||
          !takeField(result, t.description) || !takeField(result, t.amount) ||
          !takeField(result, t.date))
        return false;
      findings.transactions.push_back(std::move(t));
    } else if (kind == "C") {
      std::string fitid;
      if (!takeField(result, fitid)) return false;
      findings.corrections.push_back(std::move(fitid));
    } else if (kind == "B") {
      if (!takeField(result, findings.balance)) return false;
    } else if (kind == "R") {
      std::string code;
      if (!takeField(result, code)) return false;
      findings.finished = true;
      findings.code = code == "0" ? 0 : 1;
    } else {
      return false;
    }
  }
  return true;
}

// libofx reads an amount it cannot read as 0 and says nothing: every TRNAMT
// of the file is read here too, and one that is no amount refuses the file.
bool amountsReadWell(std::string_view bytes, std::string& why) {
  size_t at = 0;
  while ((at = bytes.find("<TRNAMT>", at)) != std::string_view::npos) {
    at += 8;
    // SGML may leave out </TRNAMT>, so a line end closes the value as well as a tag does. With
    // neither behind it, the value runs to the end of the bytes.
    const size_t end = bytes.find_first_of("<\r\n", at);
    const std::string_view text = bytes.substr(at, end == std::string_view::npos ? end : end - at);
    std::int64_t cents = 0;
    // Only the verdict counts here: cents is dropped, and the amount that reaches a line comes
    // from libofx through centsOf.
    if (!readAmount(text, DecimalMark::Point, cents, why)) return false;
  }
  return true;
}

bool centsOf(const std::string& text, std::int64_t& cents) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // For an empty string strtod returns 0 with end at the null byte, so without the separate test
  // an absent amount would pass as zero cents.
  if (text.empty() || end == nullptr || *end != '\0' || !std::isfinite(value)) return false;
  // Keeps the scaled value within 1e14, well inside what the 64-bit cast can hold.
  if (value > 1e12 || value < -1e12) return false;
  const double scaled = value * 100;
  // The cast drops the fraction, so half a cent is first added away from zero. -84.2 gives -8420
  // and passes the check below; 12.345 gives about 1234.5, lies half a cent from any whole number
  // and is refused.
  cents = static_cast<std::int64_t>(scaled < 0 ? scaled - 0.5 : scaled + 0.5);
  return std::fabs(scaled - static_cast<double>(cents)) < 1e-6;
}

// libofx gives a date without a time as 10:59 UTC of that day and one with
// its time zone in UTC: the day in UTC is the bank's day.
bool dayOf(const std::string& text, CalendarDay& day) {
  // strtoll would read an empty string as 0, and an absent date would become 1 January 1970.
  if (text.empty()) return false;
  char* end = nullptr;
  const long long seconds = std::strtoll(text.c_str(), &end, 10);
  if (end == nullptr || *end != '\0') return false;
  const std::time_t time = static_cast<std::time_t>(seconds);
  struct tm parts {};
  if (::gmtime_r(&time, &parts) == nullptr) return false;
  // tm counts years from 1900 and months from 0: 1772449140 is 10:59 UTC with tm_year 126, tm_mon
  // 2 and tm_mday 2, which becomes 2026-03-02.
  day = {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday};
  return day.year >= 1900 && day.year <= 2199;
}

}  // namespace

// The search is for exact capitals; an input shorter than 4,096 bytes, even an empty one, is
// simply searched whole.
bool looksLikeOfx(std::string_view bytes) {
  const std::string_view start = bytes.substr(0, 4096);
  return start.find("OFXHEADER") != std::string_view::npos ||
         start.find("<OFX>") != std::string_view::npos;
}

// The caller sets statement.name beforehand, since the messages are built from it. Lines and
// problems are appended to what statement already holds.
core::Status readOfxStatement(std::string_view bytes, Statement& statement) {
  statement.format = StatementFormat::Ofx;
  const std::string& name = statement.name;
  if (std::string why; !amountsReadWell(bytes, why))
    return core::Status::Error(name + ": " + why + "; nothing is read");
  const std::vector<std::string> pieces = piecesOf(bytes);
  // These files and the directory below must outlive runInChildren: the work opens the files by
  // path and holds the directory by reference.
  std::vector<std::unique_ptr<core::MemoryFile>> files;
  core::PrivateDirectory temporary;
  if (core::Status status = temporary.create("budget-statement-"); !status) return status;
  std::vector<std::function<int(int)>> work;
  for (const std::string& piece : pieces) {
    files.push_back(std::make_unique<core::MemoryFile>());
    if (core::Status status = files.back()->create(piece, name); !status) return status;
    const std::string path = files.back()->path();
    work.push_back(
        [path, &temporary](int resultFd) { return runLibofx(path, temporary.path(), resultFd); });
  }
  std::vector<core::ChildRun> runs;
  if (core::Status status = core::runInChildren(work, kSecondsForLibofx, runs); !status)
    return core::Status::Error(name + ": " + status.message);
  ChildFindings findings;
  for (const core::ChildRun& run : runs) {
    // Asked before the signal, so a run marked with both is reported as a time-out.
    if (run.timedOut)
      return core::Status::Error(name + ": libofx did not finish reading it in " +
                                 std::to_string(kSecondsForLibofx) + " seconds; nothing is read");
    if (run.signal != 0)
      return core::Status::Error(name + ": libofx stopped on this file (signal " +
                                 std::to_string(run.signal) + "); nothing is read");
    ChildFindings piece;
    if (run.exitCode != 0 || !findingsOf(run.result, piece) || !piece.finished)
      return core::Status::Error(name +
                                 ": libofx could not hand back what it read; nothing is read");
    // One bad piece refuses the whole file, so a statement is not brought in with a stretch of
    // transactions missing.
    if (const std::string message = firstMessageOf(run.printed);
        !message.empty() || piece.code != 0)
      return core::Status::Error(name + ": not a statement libofx can read (libofx: " +
                                 (message.empty() ? std::string("no message") : message) +
                                 "); nothing is read");
    findings.transactions.insert(findings.transactions.end(), piece.transactions.begin(),
                                 piece.transactions.end());
    findings.corrections.insert(findings.corrections.end(), piece.corrections.begin(),
                                piece.corrections.end());
    // The pieces of a cut file repeat the same closing text, so replacing the balance does not
    // change it, and a piece without one does not erase it.
    if (!piece.balance.empty()) findings.balance = piece.balance;
  }

  // An absent account id counts as an account of its own, so a file naming the account on only
  // some transactions is refused too.
  std::set<std::string> accounts;
  for (const OfxTransaction& t : findings.transactions) accounts.insert(t.account);
  if (accounts.size() > 1)
    return core::Status::Error(name + ": holds the lines of " + std::to_string(accounts.size()) +
                               " accounts; download the checking account's statement alone");
  if (findings.transactions.empty())
    return core::Status::Error(name +
                               ": no bank transactions in it (an OFX file of another kind?)");

  // Counted over all pieces before the loop, so the first of two equal FITIDs is withheld like the
  // second, even when different children read them.
  std::map<std::string, int> fitidCount;
  for (const OfxTransaction& t : findings.transactions)
    if (!t.fitid.empty()) ++fitidCount[t.fitid];
  const std::set<std::string> corrected(findings.corrections.begin(), findings.corrections.end());
  int number = 0;
  for (const OfxTransaction& t : findings.transactions) {
    // Raised before the checks, so a skipped transaction keeps its number and later ones do not
    // shift.
    ++number;
    const std::string where = name + " transaction " + std::to_string(number);
    const auto problem = [&](const std::string& text, bool unread = true) {
      statement.problems.push_back({number, where + ": " + text, unread});
    };
    StatementLine line;
    line.sourceLine = number;
    line.description = core::escapeControlBytes(t.description);
    // From here the first failing check ends the transaction, which then gets one problem and no
    // line.
    if (t.fitid.empty()) {
      problem("no FITID, the bank's id that keeps it from being brought in twice");
      continue;
    }
    if (fitidCount[t.fitid] > 1) {
      problem("its FITID " + core::escapeControlBytes(t.fitid) + " is given to " +
              std::to_string(fitidCount[t.fitid]) + " transactions; none of them is brought in");
      continue;
    }
    if (corrected.contains(t.fitid)) {
      problem("the bank corrects it in the same file; record it by hand");
      continue;
    }
    if (!dayOf(t.date, line.date)) {
      problem("no date it was posted");
      continue;
    }
    if (!centsOf(t.amount, line.cents)) {
      problem("its amount " + core::escapeControlBytes(t.amount) + " is not to the cent");
      continue;
    }
    // Tests the raw text, because line.description is already escaped. This is a note only: the
    // line is still added.
    if (hasControlBytes(t.description))
      problem("control bytes in the description are shown as \\xNN", false);
    line.bankId = fitidBankId(t.fitid);
    statement.lines.push_back(std::move(line));
  }
  // A balance that is absent or not to the cent is passed over without a problem, as the lines do
  // not depend on it.
  if (std::int64_t cents = 0; !findings.balance.empty() && centsOf(findings.balance, cents)) {
    statement.hasClosingBalance = true;
    statement.closingBalanceCents = cents;
  }
  return core::Status::Ok();
}

}  // namespace statement
