/*
 * Parses the export command line into one request, reads the data file whole, and only then writes
 * the form asked for. CSV is laid out here from tables of typed values, while JSON and ledger
 * rules are written by functions of their own. A wrong command line gives the usage and 2; a file
 * that cannot be read, or ledger rules that cannot be written, give 1.
 */
#include "budgdata/export.h"

#include "budgdata/csv_text.h"
#include "budgdata/data_file_loading.h"
#include "budgdata/export_tables.h"
#include "budgdata/ledger_export.h"
#include "budgdata/pc_text.h"
#include "budgdata/session_start.h"
#include "core/command_line.h"
#include "core/data_file.h"

namespace tools {

namespace {

// Text is made UTF-8 first and then guarded against being run as a formula. Numbers skip the
// guard, or a negative one such as -5 would turn into the text '-5.
std::string csvText(const ExportValue& value) {
  switch (value.kind) {
    case ExportValue::Kind::Text:
      return spreadsheetText(utf8OfPcText(value.text));
    case ExportValue::Kind::Integer:
      return std::to_string(value.integer);
    case ExportValue::Kind::Amount:
      return core::formatAmount(value.amount);
  }
  return {};
}

// Nothing here compares a row's length with the header's, so whoever builds the table must keep
// values and columns in the same order and number.
void writeCsvRows(const ExportTable& table, std::ostream& out) {
  writeCsvRecord(out, table.columns);
  for (const std::vector<ExportValue>& row : table.rows) {
    std::vector<std::string> fields;
    for (const ExportValue& value : row) fields.push_back(csvText(value));
    writeCsvRecord(out, fields);
  }
}

void writeCsvScalars(const core::BudgetData& data, std::ostream& out) {
  writeCsvRecord(out, {"name", "value"});
  for (const auto& [name, value] : scalarValues(data)) writeCsvRecord(out, {name, csvText(value)});
}

// Form None means that no form has been named yet. tableGiven tells a named "items" from the
// default, which the check for a table without --csv needs.
struct ExportRequest {
  enum class Form { None, Csv, Json, Ledger } form = Form::None;
  CsvTable table = CsvTable::Items;
  bool tableGiven = false;
  std::string file = kDefaultDataFile;
};

constexpr const char* kUsage =
    "usage: budgdata export --csv [--table items|income|reserves|scalars] | --json | --ledger "
    "[--] [FILE]\n";

// A second form is refused even if it repeats the first, as in "--csv --csv".
bool setForm(ExportRequest& request, ExportRequest::Form form) {
  if (request.form != ExportRequest::Form::None) return false;
  request.form = form;
  return true;
}

// False for an unknown name and for a second --table.
bool setTable(ExportRequest& request, std::string_view name) {
  const std::optional<CsvTable> table = csvTableNamed(name);
  if (!table || request.tableGiven) return false;
  request.table = *table;
  request.tableGiven = true;
  return true;
}

// Reads the words of the command line; false for a wrong one.
bool parseExportArgs(const std::vector<std::string>& args, ExportRequest& request) {
  bool fileGiven = false, optionsEnded = false;
  for (size_t a = 0; a < args.size(); ++a) {
    const std::string& word = args[a];
    bool ok = true;
    // The order of the branches counts: the end of the options is looked for first, and the test
    // for a leading dash comes after the known options, so it catches only unknown ones. "--table"
    // checks that a word follows before it steps on to it, and the loop then goes on behind that
    // word.
    if (!optionsEnded && word == core::kEndOfOptions)
      optionsEnded = true;  // a file whose name begins with "-" comes after it
    else if (optionsEnded)
      ok = !fileGiven;
    else if (word == "--csv")
      ok = setForm(request, ExportRequest::Form::Csv);
    else if (word == "--json")
      ok = setForm(request, ExportRequest::Form::Json);
    else if (word == "--ledger")
      ok = setForm(request, ExportRequest::Form::Ledger);
    else if (word == "--table")
      ok = a + 1 < args.size() && setTable(request, args[++a]);
    else if (word.starts_with("--table="))
      ok = setTable(request, std::string_view(word).substr(8));
    else if (word.starts_with('-') || fileGiven)
      ok = false;
    else {
      request.file = word;
      fileGiven = true;
    }
    if (!ok) return false;
    // Words after "--" were only checked above for being the sole file; here the name is stored.
    // The "--" that has just ended the options also gets this far and must not become the name.
    if (optionsEnded && word != core::kEndOfOptions) {
      request.file = word;
      fileGiven = true;
    }
  }
  // Checked after the loop because the table may come before its form: "--table income --csv" is
  // accepted, "--table income --json" is not.
  if (request.tableGiven && request.form != ExportRequest::Form::Csv) return false;
  return request.form != ExportRequest::Form::None;
}

// The session journal in the data file's directory.
std::filesystem::path journalBeside(const std::string& dataFile) {
  // A bare "BUDGDATA" has no parent path and gives ./BUDGLOG.journal; "home/BUDGDATA" gives
  // home/BUDGLOG.journal.
  const std::filesystem::path dir = std::filesystem::path(dataFile).parent_path();
  return (dir.empty() ? std::filesystem::path(".") : dir) / "BUDGLOG.journal";
}

}  // namespace

std::optional<CsvTable> csvTableNamed(std::string_view name) {
  if (name == "items") return CsvTable::Items;
  if (name == "income") return CsvTable::Income;
  if (name == "reserves") return CsvTable::Reserves;
  if (name == "scalars") return CsvTable::Scalars;
  return std::nullopt;
}

void writeCsvTable(const core::BudgetData& data, CsvTable table, std::ostream& out) {
  switch (table) {
    case CsvTable::Items:
      writeCsvRows(itemsTable(data), out);
      break;
    case CsvTable::Income:
      writeCsvRows(incomeTable(data), out);
      break;
    case CsvTable::Reserves:
      writeCsvRows(reservesTable(data), out);
      break;
    case CsvTable::Scalars:
      writeCsvScalars(data, out);
      break;
  }
}

int runExportCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  ExportRequest request;
  if (!parseExportArgs(args, request)) {
    err << kUsage;
    return 2;
  }
  core::BudgetData data;
  // A failed read returns before anything is written, so the output stays empty.
  if (const core::Status status = core::readBudgetDataFile(request.file, data); !status) {
    err << "budgdata: " << status.message << '\n';
    return 1;
  }
  switch (request.form) {
    case ExportRequest::Form::Csv:
      writeCsvTable(data, request.table, out);
      break;
    case ExportRequest::Form::Json:
      writeJsonExport(data, out);
      break;
    case ExportRequest::Form::Ledger:
      // The rules start on the first session of the journal beside the data file.
      if (const core::Status status =
              writeLedgerRules(data, out, firstSessionDateOf(journalBeside(request.file)));
          !status) {
        // The file name is put in front here; the messages of readBudgetDataFile above already
        // carry it.
        err << "budgdata: " << request.file << ": " << status.message << '\n';
        return 1;
      }
      break;
    // Not reached, since parseExportArgs refuses a command line without a form.
    case ExportRequest::Form::None:
      break;
  }
  return 0;
}

}  // namespace tools
