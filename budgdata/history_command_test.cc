/*
 * Runs the history command through runBudgdata on string streams, against a temporary directory
 * that holds a small data file and a journal. The expected figures come from the fixture journal,
 * whose last month is 2027-01, so a table of N months can be reckoned back from there. The first
 * tests fix the three formats, the refusals and the case without a journal. The last one puts the
 * CSV beside hledger's own monthly balances of the same journal, as a check that does not rest on
 * the reader under test.
 */
#include "budgdata/history_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "budgdata/budgdata.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "core/journal_history_test_fixture.h"
#include "tests/support/test_support.h"

namespace tools {
namespace {

// The items of the fixture journal in a weekly budget's BUDGDATA.
core::BudgetData fixtureData() {
  core::BudgetData data = core::freshDataSet("W");
  data.setupDone = 1;
  int slot = 0;
  for (const char* code : {"CAR", "RENT", "INS", "GROC", "MISC"}) {
    // The slot is raised before use, so the items take slots 1 to 5 and slot 0 is left alone. MISC
    // lands in slot 5, which the JSON test expects.
    core::BudgetItem& item = data.items[static_cast<size_t>(++slot)];
    item.itemCode = code;
    item.frequency = "M";
  }
  // Must agree with the number of codes in the loop above.
  data.itemCount = 5;
  data.timePaymentCount = 1;
  return data;
}

// A directory with BUDGDATA and its journal. An empty journal text means that no journal file is
// written at all, not that an empty one is.
struct Household {
  testing_support::TempDir dir;
  explicit Household(const std::string& journal = core::history_fixture::journal()) {
    // EXPECT rather than ASSERT, because gtest's fatal assertions return from the function and
    // cannot be used in a constructor.
    EXPECT_TRUE(core::writeDataFile(dir.path(), fixtureData()).ok);
    if (!journal.empty()) testing_support::writeFile(dir / "BUDGLOG.journal", journal);
  }
  std::string file() const { return (dir / "BUDGDATA").string(); }
};

struct Ran {
  int status;
  std::string out, err;
};
Ran run(std::vector<std::string> args) {
  std::ostringstream out, err;
  // Puts the command's name in front, so tests list only the words after it and still pass through
  // budgdata's own dispatch.
  args.insert(args.begin(), "history");
  const int status = runBudgdata(args, out, err);
  return {status, out.str(), err.str()};
}

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // CSV records end in CR LF; a CR left on would spoil comparisons of whole lines and of the
    // last field.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

TEST(HistoryCommand, TextShowsEachItemsMonthsThenTheHouseholds) {
  Household household;
  const Ran ran = run({"--months", "3", household.file()});
  ASSERT_EQ(ran.status, 0) << ran.err;
  // Checking carries over from month to month: 840.00 + 1500.00 - 1310.00 = 1030.00. Paid out is
  // not just the sum of the item rows: in 2027-01 these give 300.00 + 800.00 + 192.50 + 20.00 =
  // 1312.50, against 1317.50 for the household. INS shows 0.00 where nothing was paid, MISC "-"
  // where the month has no data.
  EXPECT_EQ(ran.out,
            "BUDGLOG.journal by month, 2026-11 to 2027-01\n"
            "ITEM  MONTH        SHARE       PAID      SPENT\n"
            "CAR   2026-11     300.00     300.00       0.00\n"
            "CAR   2026-12     300.00     300.00       0.00\n"
            "CAR   2027-01     300.00     300.00       0.00\n"
            "RENT  2026-11     800.00     800.00       0.00\n"
            "RENT  2026-12     800.00     800.00       0.00\n"
            "RENT  2027-01     800.00     800.00       0.00\n"
            "INS   2026-11      50.00       0.00       0.00\n"
            "INS   2026-12      50.00       0.00       0.00\n"
            "INS   2027-01      50.00       0.00       0.00\n"
            "GROC  2026-11     200.00       0.00     250.00\n"
            "GROC  2026-12     200.00       0.00     180.00\n"
            "GROC  2027-01     200.00       0.00     192.50\n"
            "MISC  2026-11          -          -          -\n"
            "MISC  2026-12      40.00       0.00      30.00\n"
            "MISC  2027-01      40.00       0.00      20.00\n"
            "\n"
            "MONTH       INCOME   PAID OUT   CHECKING\n"
            "2026-11    1500.00    1350.00     840.00\n"
            "2026-12    1500.00    1310.00    1030.00\n"
            "2027-01    1500.00    1317.50    1212.50\n");
}

TEST(HistoryCommand, CsvAndJsonHoldTheSameTableForScripts) {
  Household household;
  const Ran csv = run({"--csv", household.file()});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<std::string> lines = linesOf(csv.out);
  // A header, then five items with the default twelve months each.
  ASSERT_EQ(lines.size(), 1u + 5 * 12);
  EXPECT_EQ(lines[0], "item,month,share,paid,spent");
  // Twelve months that end in 2027-01 begin in 2026-02. With items and months counted from 0, a
  // record is at 1 + 12 * item + month.
  EXPECT_EQ(lines[1], "CAR,2026-02,,,") << "no data before the journal";
  EXPECT_EQ(lines[7], "CAR,2026-08,300.00,300.00,0.00");
  EXPECT_EQ(lines[8], "CAR,2026-09,,,") << "September holds nothing";
  // GROC is item 3 and 2026-11 is month 9, so 1 + 36 + 9 = 46.
  EXPECT_EQ(lines[3 * 12 + 10], "GROC,2026-11,200.00,0.00,250.00");
  // Looks at the raw output, since linesOf has taken the CRs off.
  EXPECT_NE(csv.out.find("\r\n"), std::string::npos);

  const Ran json = run({"--json", "--months", "2", household.file()});
  ASSERT_EQ(json.status, 0) << json.err;
  const nlohmann::json document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["months"], nlohmann::json({"2026-12", "2027-01"}));
  // The array counts from 0 and slots from 1, so element 4 has slot 5.
  const nlohmann::json& misc = document["items"][4];
  EXPECT_EQ(misc["code"], "MISC");
  EXPECT_EQ(misc["slot"], 5);
  EXPECT_EQ(misc["accounts"]["expense"], "expenses:MISC");
  EXPECT_EQ(misc["months"][0]["spent"], 30.0);
  EXPECT_EQ(document["items"][0]["months"][1]["paid"], 300.0);
  EXPECT_EQ(document["household"][1]["checking"], 1212.5);
  EXPECT_EQ(document["household"][1]["paidOut"], 1317.5);

  // Five months back from 2027-01 start at 2026-09, the month without transactions, so element 0
  // is the gap itself.
  const Ran september = run({"--json", "--months", "5", household.file()});
  const nlohmann::json months = nlohmann::json::parse(september.out);
  EXPECT_TRUE(months["items"][0]["months"][0]["share"].is_null()) << "September";
  EXPECT_TRUE(months["household"][0]["income"].is_null());
  EXPECT_EQ(months["household"][0]["checking"], 620.0) << "checking stood";
}

TEST(HistoryCommand, WrongWordsAndUnreadableFilesAreRefused) {
  Household household;
  // Each err is only the first line of the message; the loop adds the usage line that follows it.
  // These words are refused before a file is opened, so "A" and "B" need not exist.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"--months", "0"}, 2, "budgdata: --months takes a number of months from 1 to 1200\n"},
      {{"--months", "12x"}, 2, "budgdata: --months takes a number of months from 1 to 1200\n"},
      {{"--months"}, 2, "budgdata: --months takes a number of months from 1 to 1200\n"},
      {{"--csv", "--json"}, 2, "budgdata: --csv and --json exclude each other\n"},
      {{"--weeks"}, 2, "budgdata: unknown option --weeks\n"},
      {{"A", "B"}, 2, "budgdata: one data file at a time\n"},
  };
  for (const auto& c : cases) {
    const Ran ran = run(c.args);
    EXPECT_EQ(ran.status, c.status) << c.args[0];
    EXPECT_EQ(ran.err, c.err + "usage: budgdata history [--months N] [--csv | --json] [FILE]\n");
    EXPECT_EQ(ran.out, "");
  }
  const Ran missing = run({(household.dir / "NOPE").string()});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("NOPE"), std::string::npos) << missing.err;

  // Adds a transaction with a single posting of $1.00, which cannot add up to 0. The lines before
  // it are good, so the empty output below shows that no partial table is written.
  Household cut(core::history_fixture::journal() + "\n2027-01-21 x\n    a  $1.00\n");
  const Ran unreadable = run({cut.file()});
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_NE(unreadable.err.find(": expected a transaction whose amounts add up to 0"),
            std::string::npos)
      << unreadable.err;
  EXPECT_EQ(unreadable.out, "") << "no figures that stop at the line as if whole";
}

TEST(HistoryCommand, NoJournalYetGivesBlankMonths) {
  Household household("");
  const Ran ran = run({"--csv", "--months", "1", household.file()});
  ASSERT_EQ(ran.status, 0) << ran.err;
  const std::vector<std::string> lines = linesOf(ran.out);
  ASSERT_EQ(lines.size(), 6u);
  // The month is that of the day the test runs, so only the start and the end of the record can be
  // compared.
  EXPECT_TRUE(lines[1].starts_with("CAR,")) << lines[1];
  EXPECT_TRUE(lines[1].ends_with(",,,")) << lines[1];
}

// hledger's monthly balances ("account","2026-08",...) of the query, in cents.
using Monthly = std::map<std::string, std::map<std::string, std::int64_t>>;
// The header row gives the month names and must come before the account rows, which are matched to
// it by position. output gets hledger's raw text, for failure messages.
Monthly hledgerMonthly(const std::filesystem::path& journal, const std::vector<std::string>& query,
                       std::string& output) {
  // --flat gives full account names, which serve as map keys, and --no-total keeps a total row
  // from being read as an account.
  std::vector<std::string> argv = {
      "hledger", "-f", journal.string(), "balance", "-M", "--flat", "--no-total", "-O", "csv"};
  argv.insert(argv.end(), query.begin(), query.end());
  const testing_support::RunResult ran = testing_support::runProgram(argv);
  output = ran.output;
  Monthly monthly;
  std::vector<std::string> months;
  for (const std::string& line : linesOf(ran.output)) {
    std::vector<std::string> fields;
    // Splits at each comma and then drops the first and last character of a field, its quotes:
    // "$30.00" in quotes becomes $30.00. This relies on fields that hold no comma themselves.
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');)
      fields.push_back(field.size() >= 2 ? field.substr(1, field.size() - 2) : field);
    if (fields.empty()) continue;
    if (fields[0] == "account") {
      months.assign(fields.begin() + 1, fields.end());
      continue;
    }
    // Field 0 is the account, so month m is in field m + 1.
    for (size_t m = 0; m + 1 < fields.size() && m < months.size(); ++m) {
      std::string amount = fields[m + 1];
      if (amount.starts_with('$')) amount.erase(0, 1);
      // Rounds instead of cutting off: 0.29 * 100 falls just below 29 in floating point and would
      // lose a cent.
      monthly[fields[0]][months[m]] = std::llround(std::stod(amount) * 100);
    }
  }
  return monthly;
}

// budgdata history's months beside hledger's balance -M of the same accounts,
// for every item of a journal (the fixture here; tests/e2e/history_test.sh
// does the same on a two-month run of the real programs).
TEST(HistoryCommandInHledger, PaidAndSpentAreHledgersMonthlyBalances) {
  SKIP_WITHOUT_HLEDGER();
  Household household;
  const Ran csv = run({"--csv", household.file()});
  ASSERT_EQ(csv.status, 0) << csv.err;
  std::string output;
  const std::filesystem::path journal = household.dir / "BUDGLOG.journal";
  // All postings to expenses and loans except the opening entries, to be set against paid + spent.
  // The next query narrows this to payments, to be set against paid alone.
  const Monthly out =
      hledgerMonthly(journal, {"expenses", "liabilities", "not:desc:^opening"}, output);
  const Monthly paid = hledgerMonthly(
      journal, {"expenses", "liabilities", "not:desc:^opening", "desc:^payment"}, output);
  const Monthly shares =
      hledgerMonthly(journal, {"assets:checking:envelope", "desc:^set-asides"}, output);
  int compared = 0;
  for (const std::string& line : linesOf(csv.out)) {
    std::vector<std::string> f;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) f.push_back(field);
    // Passes over the header and blank months. "CAR,2026-02,,," splits into four fields, not five,
    // because getline yields nothing after the last comma.
    if (f.size() != 5 || f[0] == "item" || f[2].empty()) continue;
    const auto cents = [](const std::string& text) { return std::llround(std::stod(text) * 100); };
    // hledger leaves out accounts that have nothing to report, so a missing account or month
    // counts as 0.
    const auto of = [&f](const Monthly& m, const std::string& account) -> std::int64_t {
      const auto a = m.find(account);
      if (a == m.end()) return 0;
      const auto month = a->second.find(f[1]);
      return month == a->second.end() ? 0 : month->second;
    };
    SCOPED_TRACE(line + "\n" + output);
    // The expense account and the loan account are added up, as one item's payment may touch both.
    // For GROC in 2026-11 the left side is 0 + 25000 cents.
    EXPECT_EQ(cents(f[3]) + cents(f[4]),
              of(out, "expenses:" + f[0]) + of(out, "liabilities:loan:" + f[0]));
    EXPECT_EQ(cents(f[3]), of(paid, "expenses:" + f[0]) + of(paid, "liabilities:loan:" + f[0]));
    EXPECT_EQ(cents(f[2]), of(shares, "assets:checking:envelope:" + f[0]));
    ++compared;
  }
  // Without this count the test would pass even if every record had been skipped; 22 of the 60
  // records have figures.
  EXPECT_EQ(compared, 4 * 5 + 2) << "the items' months with data";
}

}  // namespace
}  // namespace tools
