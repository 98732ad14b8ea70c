/*
 * Turns the words after "history" into a month-by-month budget table on out. The words are checked
 * first, then the data file gives the items, the journal beside it fills their figures, and one
 * table goes to the writer of the chosen format. The three writers share a layout: row i of
 * table.items belongs to items[i], and column p to table.periods[p], so both arguments must come
 * from the same history. Nothing reaches out until both reads have succeeded, so a failed run
 * leaves it empty.
 */
#include "budgdata/history_command.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "budgdata/csv_text.h"
#include "budgdata/data_file_loading.h"
#include "budgdata/pc_text.h"
#include "core/amount_format.h"
#include "core/data_file.h"
#include "core/escaped_text.h"

namespace tools {

namespace {

constexpr std::string_view kUsage =
    "usage: budgdata history [--months N] [--csv | --json] [FILE]\n";
constexpr int kMonthsByDefault = 12;
constexpr int kMostMonths = 1200;  // a hundred years

// The two flags tell a value the user gave from a default, which is how a second file or a
// contrary format is noticed.
struct HistoryWords {
  std::string dataFile = kDefaultDataFile;
  bool fileNamed = false;
  int months = kMonthsByDefault;
  HistoryFormat format = HistoryFormat::Text;
  bool formatNamed = false;
};

// Four digits at most are let in before any arithmetic, so count stays within 9999 and cannot
// overflow; the range test comes last. "0012" gives 12, "12x" fails at the x with count already
// changed, so count is of use only after true.
bool parseCount(std::string_view text, int& count) {
  if (text.empty() || text.size() > 4) return false;
  count = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    count = count * 10 + (c - '0');
  }
  return count >= 1 && count <= kMostMonths;
}

bool parseWords(const std::vector<std::string>& args, HistoryWords& words, std::ostream& err) {
  // Turned off by "--"; from there on a word that begins with "-" is a file name.
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (options && word == "--") {
      options = false;
    } else if (options && word == "--months") {
      if (i + 1 >= args.size() || !parseCount(args[i + 1], words.months)) {
        err << "budgdata: --months takes a number of months from 1 to " << kMostMonths << '\n'
            << kUsage;
        return false;
      }
      // Steps over the number, which would otherwise be taken as FILE.
      ++i;
    } else if (options && (word == "--csv" || word == "--json")) {
      const HistoryFormat format = word == "--csv" ? HistoryFormat::Csv : HistoryFormat::Json;
      // The same format given twice passes; only two different ones clash.
      if (words.formatNamed && words.format != format) {
        err << "budgdata: --csv and --json exclude each other\n" << kUsage;
        return false;
      }
      words.format = format;
      words.formatNamed = true;
    } else if (options && word.starts_with("-") && word != "-") {
      err << "budgdata: unknown option " << core::escapeControlBytes(word) << '\n' << kUsage;
      return false;
    } else if (!words.fileNamed) {
      // A lone "-" also ends up here, as a file name like others.
      words.dataFile = word;
      words.fileNamed = true;
    } else {
      err << "budgdata: one data file at a time\n" << kUsage;
      return false;
    }
  }
  return true;
}

// "-12.34": cents as a plain decimal number, for scripts.
std::string amountText(std::int64_t cents) {
  return core::centsText(cents);
}

// Text as wide as the column or wider comes back whole, which also keeps the unsigned subtraction
// from wrapping. "300.00" at width 11 gets five blanks in front. Width is counted in bytes, so
// item codes are aligned with shownWidth instead.
std::string padded(std::string text, size_t width, bool right = true) {
  if (text.size() >= width) return text;
  const std::string blanks(width - text.size(), ' ');
  return right ? blanks + text : text + blanks;
}

// nlohmann's dump throws on strings that are not UTF-8, so codes are converted before they are
// written.
std::string codeOf(const core::HistoryItem& item) {
  return utf8OfPcText(item.code);
}

void writeText(const core::HistoryTable& table, const std::vector<core::HistoryItem>& items,
               std::ostream& out) {
  // An unknown figure is "-", to be told from a known 0.00.
  const auto figure = [](bool known, std::int64_t cents) {
    return padded(known ? amountText(cents) : "-", 11);
  };
  // front() and back() need at least one period; parseCount refuses 0 months.
  out << "BUDGLOG.journal by month, " << core::periodLabelOf(table.periods.front(), table.columns)
      << " to " << core::periodLabelOf(table.periods.back(), table.columns) << '\n';
  // 4 is the width of the heading "ITEM", the least the column can have.
  size_t codeWidth = 4;
  for (const core::HistoryItem& item : items)
    codeWidth = std::max(codeWidth, shownWidth(item.code));
  out << padded("ITEM", codeWidth, false) << "  MONTH  " << padded("SHARE", 11)
      << padded("PAID", 11) << padded("SPENT", 11) << '\n';
  for (size_t i = 0; i < items.size(); ++i) {
    const std::string code = codeOf(items[i]);
    for (size_t p = 0; p < table.periods.size(); ++p) {
      const core::ItemFigures& f = table.items[i][p];
      // Blanks are reckoned from the shown width of the stored code, since its UTF-8 form may have
      // more bytes than columns. codeWidth is the largest of these widths, so the difference is
      // never negative.
      out << code << std::string(codeWidth - shownWidth(items[i].code), ' ') << "  "
          << core::periodLabelOf(table.periods[p], table.columns) << figure(f.any, f.share)
          << figure(f.any, f.paid) << figure(f.any, f.spent) << '\n';
    }
  }
  out << "\nMONTH  " << padded("INCOME", 11) << padded("PAID OUT", 11) << padded("CHECKING", 11)
      << '\n';
  for (size_t p = 0; p < table.periods.size(); ++p) {
    const core::HouseholdFigures& h = table.household[p];
    // Checking has a flag of its own: a month without transactions has no income but still has a
    // balance.
    out << core::periodLabelOf(table.periods[p], table.columns) << figure(h.any, h.income)
        << figure(h.any, h.paidOut) << figure(h.checkingKnown, h.checking) << '\n';
  }
}

// One record per item and month; the household's figures are left out, so each record has the same
// five fields.
void writeCsv(const core::HistoryTable& table, const std::vector<core::HistoryItem>& items,
              std::ostream& out) {
  const auto field = [](bool known, std::int64_t cents) {
    return known ? amountText(cents) : std::string();
  };
  writeCsvRecord(out, {"item", "month", "share", "paid", "spent"});
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t p = 0; p < table.periods.size(); ++p) {
      const core::ItemFigures& f = table.items[i][p];
      writeCsvRecord(out, {codeOf(items[i]), core::periodLabelOf(table.periods[p], table.columns),
                           field(f.any, f.share), field(f.any, f.paid), field(f.any, f.spent)});
    }
}

void writeJson(const core::HistoryTable& table, const std::vector<core::HistoryItem>& items,
               std::ostream& out) {
  using Json = nlohmann::ordered_json;
  // A default Json is null. Known cents become a number in whole currency units: 121250 is written
  // as 1212.5.
  const auto amount = [](bool known, std::int64_t cents) {
    return known ? Json(static_cast<double>(cents) / 100.0) : Json();
  };
  // ordered_json keeps keys in the order they are set, so the order of the statements below is the
  // order in the output.
  Json document;
  document["journal"] = "BUDGLOG.journal";
  Json months = Json::array();
  for (const core::HistoryPeriod& period : table.periods)
    months.push_back(core::periodLabelOf(period, table.columns));
  document["months"] = months;
  Json list = Json::array();
  for (size_t i = 0; i < items.size(); ++i) {
    Json item;
    item["slot"] = items[i].slot;
    item["code"] = codeOf(items[i]);
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array.
    item["accounts"] = {
        {"envelope", items[i].envelope}, {"expense", items[i].expense}, {"loan", items[i].loan}};
    Json figures = Json::array();
    for (size_t p = 0; p < table.periods.size(); ++p) {
      const core::ItemFigures& f = table.items[i][p];
      figures.push_back({{"month", core::periodLabelOf(table.periods[p], table.columns)},
                         {"share", amount(f.any, f.share)},
                         {"paid", amount(f.any, f.paid)},
                         {"spent", amount(f.any, f.spent)}});
    }
    item["months"] = figures;
    list.push_back(item);
  }
  document["items"] = list;
  Json household = Json::array();
  for (size_t p = 0; p < table.periods.size(); ++p) {
    const core::HouseholdFigures& h = table.household[p];
    household.push_back({{"month", core::periodLabelOf(table.periods[p], table.columns)},
                         {"income", amount(h.any, h.income)},
                         {"paidOut", amount(h.any, h.paidOut)},
                         {"checking", amount(h.checkingKnown, h.checking)}});
  }
  document["household"] = household;
  out << document.dump(2) << '\n';
}

// The local calendar date, not UTC. tm counts years from 1900 and months from 0, so January 2027
// arrives as 127 and 0 and leaves as 2027 and 1.
std::int32_t today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  ::localtime_r(&now, &local);
  return core::dayNumberOf({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
}

}  // namespace

void writeHistory(const core::HistoryTable& table, const std::vector<core::HistoryItem>& items,
                  HistoryFormat format, std::ostream& out) {
  // Without a default label, compilers can warn when a new format has no case here.
  switch (format) {
    case HistoryFormat::Text:
      return writeText(table, items, out);
    case HistoryFormat::Csv:
      return writeCsv(table, items, out);
    case HistoryFormat::Json:
      return writeJson(table, items, out);
  }
}

int runHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  HistoryWords words;
  if (!parseWords(args, words, err)) return 2;
  core::BudgetData data;
  if (const core::Status status = core::readBudgetDataFile(words.dataFile, data); !status) {
    err << "budgdata: " << status.message << '\n';
    return 1;
  }
  // A bare "BUDGDATA" has an empty parent path; the journal is then looked for in the current
  // directory.
  std::filesystem::path dir = std::filesystem::path(words.dataFile).parent_path();
  if (dir.empty()) dir = ".";
  core::JournalHistory history(core::historyItemsOf(data));
  core::JournalProblem problem;
  if (const core::Status status = core::readJournalHistory(dir, history, problem); !status) {
    err << "budgdata: " << status.message << '\n';
    return 1;
  }
  // Figures that stop at a line the reader cannot read would look whole.
  if (problem) {
    err << "budgdata: " << core::problemText(problem) << '\n';
    return 1;
  }
  // Without a transaction there is no last day to end the table on, so the months run up to the
  // current one.
  const std::int32_t lastDay = history.empty() ? today() : history.lastDay();
  writeHistory(history.table(core::HistoryColumns::Months, words.months, lastDay), history.items(),
               words.format, out);
  return 0;
}

}  // namespace tools
