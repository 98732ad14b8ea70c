/*
 * Turns the bytes of a CSV statement into lines and problems in two parses. The first tries each
 * separator on the opening lines to find the header and its columns; the second splits the whole
 * file with the separator chosen. The date order and the decimal mark are then settled from the
 * columns of all rows together, before RowReader turns single rows into lines. A fault in one row
 * becomes a problem and the reading goes on, while a missing header or broken quoting ends it with
 * an error. The closing balance is taken last, from the finished lines.
 */
#include "bank_statement/csv_statement.h"

#include <csv.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "bank_statement/statement_values.h"
#include "core/escaped_text.h"
#include "core/text_trim.h"

namespace statement {

namespace {

// One record of the file. A quoted field may hold line ends, so line is the file's line on which
// the first field ended, not the record's number.
struct Row {
  int line = 0;
  std::vector<std::string> fields;
};

// What the libcsv callbacks share: the finished rows, the row being filled, and the line that
// parseRows is feeding.
struct Rows {
  std::vector<Row> rows;
  Row current;
  int line = 0;
};

void onField(void* text, size_t length, void* data) {
  Rows& rows = *static_cast<Rows*>(data);
  if (rows.current.fields.empty()) rows.current.line = rows.line;
  // The length, not a NUL, ends the field, so a zero byte inside it is kept. A null text becomes
  // an empty field.
  rows.current.fields.emplace_back(text == nullptr ? "" : static_cast<const char*>(text), length);
}

void onRowEnd(int, void* data) {
  Rows& rows = *static_cast<Rows*>(data);
  rows.rows.push_back(std::move(rows.current));
  // onField takes an empty field list as the start of a new row, and a moved-from row does not
  // promise to be empty.
  rows.current = Row{};
}

// Tells libcsv which bytes it may drop around an unquoted field. Tabs are kept here and go later,
// when the fields are trimmed.
int isBlank(unsigned char c) {
  return c == ' ' ? 1 : 0;
}

// The rows of bytes split at separator; at most lineLimit lines (0: all).
// false with where and why set on broken quoting.
bool parseRows(std::string_view bytes, char separator, int lineLimit, Rows& rows, int& where,
               std::string& why) {
  csv_parser parser{};
  // The first flag makes a misplaced quote an error, the second a quote still open at the end of
  // the data. Without them libcsv would accept both and could run several records together.
  if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
    why = "out of memory";
    return false;
  }
  csv_set_delim(&parser, static_cast<unsigned char>(separator));
  csv_set_space_func(&parser, isBlank);
  bool ok = true;
  size_t at = 0;
  // Fed one line at a time only so that rows.line names the line at which an error shows; libcsv
  // keeps its state between calls, so a quoted field may still span lines.
  while (at < bytes.size() && (lineLimit == 0 || rows.line < lineLimit)) {
    const size_t end = bytes.find('\n', at);
    const size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
    ++rows.line;
    const std::string_view piece = bytes.substr(at, next - at);
    if (csv_parse(&parser, piece.data(), piece.size(), onField, onRowEnd, &rows) != piece.size()) {
      ok = false;
      break;
    }
    at = next;
  }
  // Also hands over a last row that has no line end.
  if (ok && csv_fini(&parser, onField, onRowEnd, &rows) != 0) ok = false;
  if (!ok) {
    where = rows.line;
    why = csv_strerror(csv_error(&parser));
  }
  csv_free(&parser);
  // A limited parse counts as good even after an error: the limit may fall inside a quoted field,
  // or the separator being tried may be the wrong one. The rows finished so far are enough to look
  // for a header.
  return ok || lineLimit != 0;
}

// None also leaves a header field open to the search for the description in columnsOf.
enum class Role { None, Date, Description, Amount, Debit, Credit, Balance };

// Changes ASCII letters only and uses no locale, so the bytes of UTF-8 letters pass through as
// they are.
std::string lowerCase(std::string_view text) {
  std::string lower;
  for (const char c : text) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  return lower;
}

bool containsAny(const std::string& text, std::initializer_list<std::string_view> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](std::string_view word) { return text.find(word) != std::string::npos; });
}

// The role of a header field. Balance, debit and credit are asked first:
// "Debit Amount" is a debit, "Value Date" a date.
Role roleOf(std::string_view field) {
  // Words match anywhere in the name, so the order of the questions decides: "Credit Amount" holds
  // "amount" too, but is taken as a credit.
  const std::string name = lowerCase(field);
  if (containsAny(name, {"balance", "saldo", "kontostand"})) return Role::Balance;
  if (containsAny(name, {"debit", "withdrawal", "paid out", "money out", "soll", "ausgang"}))
    return Role::Debit;
  if (containsAny(name, {"credit", "deposit", "paid in", "money in", "haben", "eingang"}))
    return Role::Credit;
  if (containsAny(name, {"amount", "betrag", "importe", "montant", "umsatz"})) return Role::Amount;
  if (containsAny(name, {"date", "datum", "fecha", "buchungstag", "valuta"})) return Role::Date;
  return Role::None;
}

// The description column: the first field naming it in this order of words.
constexpr std::array<std::string_view, 10> kDescriptionWords = {
    "description",      "payee",        "name", "memo", "details", "narrative", "purpose",
    "verwendungszweck", "buchungstext", "text"};

// Positions in the header row, -1 for a column it doesn't have. A debit or a credit column alone
// is enough to be complete.
struct Columns {
  int date = -1, description = -1, amount = -1, debit = -1, credit = -1, balance = -1;
  bool complete() const {
    return date >= 0 && description >= 0 && (amount >= 0 || debit >= 0 || credit >= 0);
  }
};

Columns columnsOf(const std::vector<std::string>& header) {
  Columns columns;
  for (size_t i = 0; i < header.size(); ++i) {
    int* slot = nullptr;
    switch (roleOf(header[i])) {
      case Role::Date:
        slot = &columns.date;
        break;
      case Role::Amount:
        slot = &columns.amount;
        break;
      case Role::Debit:
        slot = &columns.debit;
        break;
      case Role::Credit:
        slot = &columns.credit;
        break;
      case Role::Balance:
        slot = &columns.balance;
        break;
      default:
        break;
    }
    // The first column of a role wins: with "Date" before "Value Date", the second is ignored.
    if (slot != nullptr && *slot < 0) *slot = static_cast<int>(i);
  }
  // The words are the outer loop, so a better word beats an earlier column: in "Name,Description"
  // the description is column 1, not 0. Fields that already have a role are passed over.
  for (const std::string_view word : kDescriptionWords) {
    for (size_t i = 0; i < header.size() && columns.description < 0; ++i)
      if (roleOf(header[i]) == Role::None && lowerCase(header[i]).find(word) != std::string::npos)
        columns.description = static_cast<int>(i);
  }
  return columns;
}

// headerRow counts parsed rows, not lines of the file.
struct Layout {
  char separator = ',';
  size_t headerRow = 0;
  Columns columns;
};

// The separator and header row: the first of the first ten lines that names
// the columns, under the separator that gives it the most fields.
std::optional<Layout> layoutOf(std::string_view bytes) {
  std::optional<Layout> best;
  size_t bestFields = 0;
  for (const char separator : {',', ';', '\t'}) {
    Rows rows;
    int where = 0;
    std::string why;
    parseRows(bytes, separator, 10, rows, where, why);
    for (size_t r = 0; r < rows.rows.size(); ++r) {
      const Columns columns = columnsOf(rows.rows[r].fields);
      if (!columns.complete()) continue;
      // Strictly more fields are needed to replace a layout, so on a tie the separator tried
      // earlier stays, the comma first.
      if (rows.rows[r].fields.size() > bestFields) {
        best = Layout{separator, r, columns};
        bestFields = rows.rows[r].fields.size();
      }
      // Only the first complete row under a separator is a candidate; later rows are data.
      break;
    }
  }
  return best;
}

// A column the header lacks and a row that is too short both give an empty field. The view points
// into the row, which must outlive it.
std::string_view fieldOf(const Row& row, int column) {
  if (column < 0 || static_cast<size_t>(column) >= row.fields.size()) return {};
  return row.fields[static_cast<size_t>(column)];
}

// Empty text counts as blank too.
bool isBlankText(std::string_view text) {
  return text.find_first_not_of(" \t\r") == std::string_view::npos;
}

bool isBlankRow(const Row& row) {
  return std::all_of(row.fields.begin(), row.fields.end(),
                     [](const std::string& f) { return isBlankText(f); });
}

using core::trimmedFileText;

// Reads one row at a time into statement, with the date order and decimal mark already settled for
// the whole file. It holds references, so the statement and the layout must outlive it.
struct RowReader {
  Statement& statement;
  const Layout& layout;
  DateOrder order;
  DecimalMark mark;
  size_t headerFields;

  // unread says that the row is lost to the caller. With false it is a mere note, and the line is
  // still offered.
  void problem(const Row& row, const std::string& text, bool unread = true) {
    statement.problems.push_back(
        {row.line, statement.name + " line " + std::to_string(row.line) + ": " + text, unread});
  }

  // The signed cents of the row's amount columns.
  bool amountOf(const Row& row, std::int64_t& cents) {
    std::string why;
    const Columns& c = layout.columns;
    // A filled amount column decides alone. A blank one falls through to debit and credit, for
    // files that have all three.
    if (c.amount >= 0 && !isBlankText(fieldOf(row, c.amount))) {
      if (readAmount(fieldOf(row, c.amount), mark, cents, why)) return true;
      problem(row, why);
      return false;
    }
    std::int64_t debit = 0, credit = 0;
    const bool hasDebit = c.debit >= 0 && !isBlankText(fieldOf(row, c.debit));
    const bool hasCredit = c.credit >= 0 && !isBlankText(fieldOf(row, c.credit));
    if (hasDebit && !readAmount(fieldOf(row, c.debit), mark, debit, why)) {
      problem(row, why);
      return false;
    }
    if (hasCredit && !readAmount(fieldOf(row, c.credit), mark, credit, why)) {
      problem(row, why);
      return false;
    }
    if (!hasDebit && !hasCredit) {
      problem(row, "no amount");
      return false;
    }
    // Banks may write 0.00 in the column that doesn't apply, so only two amounts other than zero
    // contradict each other.
    if (debit != 0 && credit != 0) {
      problem(row, "an amount both as a debit and as a credit");
      return false;
    }
    // The column gives the sign, whatever sign is written: a debit of 84.20 or of -84.20 becomes
    // -8420, a credit of either becomes 8420.
    cents = debit != 0 ? -(debit < 0 ? -debit : debit) : (credit < 0 ? -credit : credit);
    return true;
  }

  void read(const Row& row) {
    const Columns& c = layout.columns;
    // The row must reach the last column it needs: with date, description and amount at 0, 1 and
    // 2, a row of two fields is refused. The balance is not in the list, so a row that lacks only
    // that is still read.
    if (static_cast<int>(row.fields.size()) <=
        std::max({c.date, c.description, c.amount, c.debit, c.credit})) {
      problem(row, "has " + std::to_string(row.fields.size()) + " fields, the header " +
                       std::to_string(headerFields));
      return;
    }
    StatementLine line;
    line.sourceLine = row.line;
    std::string why;
    if (!readDate(fieldOf(row, c.date), order, line.date, why)) {
      problem(row, why);
      return;
    }
    // amountOf has already noted the problem.
    if (!amountOf(row, line.cents)) return;
    const std::string_view description = trimmedFileText(fieldOf(row, c.description));
    // Asked before the escaping below, which leaves no control bytes to find.
    if (hasControlBytes(description))
      problem(row, "control bytes in the description are shown as \\xNN", false);
    line.description = core::escapeControlBytes(description);
    // The balance is an extra: one that can't be read costs the line its balance, not its place in
    // the statement.
    if (c.balance >= 0 && !isBlankText(fieldOf(row, c.balance))) {
      if (readAmount(fieldOf(row, c.balance), mark, line.balanceCents, why))
        line.hasBalance = true;
      else
        problem(row, why + ": the balance is left aside", false);
    }
    statement.lines.push_back(std::move(line));
  }
};

std::string headerText(const std::vector<std::string>& fields, char separator) {
  std::string text;
  for (size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) text += separator;
    text += trimmedFileText(fields[i]);
  }
  return core::escapeControlBytes(text);
}

// The balance after the newest line: the last row of a file in date order,
// the first of one newest first.
void findClosingBalance(Statement& statement) {
  if (statement.lines.empty()) return;
  const StatementLine& first = statement.lines.front();
  const StatementLine& last = statement.lines.back();
  // Dates that are equal at both ends count as oldest first, so the last line is taken.
  const StatementLine& newest = first.date > last.date ? first : last;
  statement.hasClosingBalance = newest.hasBalance;
  // Means something only when hasClosingBalance is set.
  statement.closingBalanceCents = newest.balanceCents;
}

}  // namespace

core::Status readCsvStatement(std::string_view bytes, const ReadOptions& options,
                              Statement& statement) {
  statement.format = StatementFormat::Csv;
  // A UTF-8 byte order mark would stick to the first column's name, and before a quoted name it
  // would make the quote misplaced, which strict parsing refuses.
  if (bytes.starts_with("\xef\xbb\xbf")) bytes.remove_prefix(3);
  const std::optional<Layout> layout = layoutOf(bytes);
  if (!layout)
    return core::Status::Error(statement.name +
                               ": not a statement: no header row naming a date, a description "
                               "and an amount column in its first 10 lines");
  Rows rows;
  int where = 0;
  std::string why;
  if (!parseRows(bytes, layout->separator, 0, rows, where, why))
    return core::Status::Error(statement.name + " line " + std::to_string(where) + ": " + why +
                               " (a quote left open or misplaced); nothing is read");
  // The row index found in the short parse holds here too, since the same bytes and separator give
  // the same first rows.
  const Row& header = rows.rows[layout->headerRow];
  statement.csvHeader = headerText(header.fields, layout->separator);

  // Views into rows, which must stay unchanged while they are in use.
  std::vector<std::string_view> dates, amounts;
  const Columns& c = layout->columns;
  for (size_t r = layout->headerRow + 1; r < rows.rows.size(); ++r) {
    dates.push_back(fieldOf(rows.rows[r], c.date));
    for (const int column : {c.amount, c.debit, c.credit, c.balance})
      if (column >= 0) amounts.push_back(fieldOf(rows.rows[r], column));
  }
  DateOrder order = options.dateOrder;
  // An order chosen by the caller wins; only without one do the file's own dates decide.
  if (order == DateOrder::Unknown || order == DateOrder::Ambiguous) order = dateOrderOf(dates);
  statement.dateOrder = order;
  if (order == DateOrder::Ambiguous) {  // the caller asks, then reads again
    // Picks the first date with a slash or a dash as the example to show in the message.
    const auto slashed = std::find_if(dates.begin(), dates.end(), [](std::string_view date) {
      return date.find('/') != std::string_view::npos || date.find('-') != std::string_view::npos;
    });
    statement.problems.push_back(
        {0,
         statement.name + ": dates such as " +
             core::escapeControlBytes(slashed == dates.end() ? "" : trimmedFileText(*slashed)) +
             " could be month first or day first",
         true});
    return core::Status::Ok();
  }
  RowReader reader{statement, *layout, order, decimalMarkOf(amounts, layout->separator),
                   header.fields.size()};
  // Blank rows are skipped without a problem, as they lose nothing.
  for (size_t r = layout->headerRow + 1; r < rows.rows.size(); ++r)
    if (!isBlankRow(rows.rows[r])) reader.read(rows.rows[r]);
  findClosingBalance(statement);
  return core::Status::Ok();
}

}  // namespace statement
