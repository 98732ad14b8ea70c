/*
 * Runs the command through the program's entry point, as a user would type it, and checks status,
 * output and error text. BudgdataStatement gives a test its own directory with a small budget and
 * two bank rules; the tests add statements, a journal or other rules there and pass the budget's
 * path with --data. The amounts in household are tied to the statement fixtures, so a change on
 * one side breaks the expected matches.
 */
#include "budgdata/statement_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "bank_statement/statement_fixtures_test_support.h"
#include "budgdata/budgdata.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace tools {
namespace {

// A monthly household: the car loan, electricity, water, groceries, fuel,
// and the pay of one job.
core::BudgetData household() {
  core::BudgetData data = core::freshDataSet("M", 3);
  // CAR, ELEC and WATER have the exact amounts of lines in the March statements and are found by
  // them. GROC and GAS do not, so it takes the rules to find them: 400.00 against a line of
  // -62.15.
  const struct {
    const char* code;
    float payment;
  } items[] = {
      {"CAR", 289.00f}, {"ELEC", 84.20f}, {"WATER", 45.00f}, {"GROC", 400.00f}, {"GAS", 150.00f}};
  for (size_t i = 0; i < std::size(items); ++i) {
    // Slots count from 1: CAR lands in slot 1, the item number the JSON test expects.
    data.items[i + 1].itemCode = items[i].code;
    data.items[i + 1].frequency = "M";
    data.items[i + 1].payment = items[i].payment;
  }
  data.itemCount = 5;
  data.incomes[1] = {"JOB", 0, 0, 1500.00f};
  return data;
}

struct CommandRun {
  int status = 0;
  std::string out, err;
};

CommandRun runStatement(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  const int status = runBudgdata(args, out, err);
  return {status, out.str(), err.str()};
}

class BudgdataStatement : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::writeFile(dir / "BUDGDATA", core::formatBudgetData(household()));
    testing_support::writeFile(dir / "BANKRULES.txt",
                               "debit | FRESHMART | GROC\ndebit | SHELL | GAS\n");
  }
  std::string data() const { return (dir / "BUDGDATA").string(); }
  static std::string fixture(std::string_view name) {
    return statement::testing::fixturePath(name).string();
  }
  testing_support::TempDir dir;
};

TEST_F(BudgdataStatement, EachLineWithTheItemItWouldGoTo) {
  const CommandRun run =
      runStatement({"statement", "--data", data(), fixture("march_one_amount.csv")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(
      run.out,
      "march_one_amount.csv: CSV, 8 lines, closing balance 3476.30\n"
      "LINE  DATE           AMOUNT  DESCRIPTION                     ITEM\n"
      "   2  2026-03-02    1500.00  ACME CORP PAYROLL               deposit from JOB (income "
      "figure)\n"
      "   3  2026-03-04     -84.20  CITY ELECTRIC                   ELEC (payment, due bill of "
      "that amount)\n"
      "   4  2026-03-06     -62.15  FRESHMART GROCERY #1123         GROC (spending, rule line 1)\n"
      "   5  2026-03-10     -45.00  METRO WATER DEPT                WATER (payment, due bill of "
      "that amount)\n"
      "   6  2026-03-15    -289.00  FIRST AUTO LOAN                 CAR (payment, due bill of that "
      "amount)\n"
      "   7  2026-03-16    1500.00  ACME CORP PAYROLL               deposit from JOB (income "
      "figure)\n"
      "   8  2026-03-20     -38.40  SHELL OIL, 4471                 GAS (spending, rule line 2)\n"
      "   9  2026-03-28      -4.95  MONTHLY SERVICE FEE             -\n"
      "Already in the journal: 0 lines\n");
}

TEST_F(BudgdataStatement, LinesTheJournalHoldsAreMarkedAndItsBillsAreNotTakenAgain) {
  // The bankid in the journal comment is what ties this entry to the statement; it equals the
  // bankId expected of the electricity line below.
  testing_support::writeFile(
      dir / "BUDGLOG.journal",
      "2026-03-04 (a1) payment ELEC\n    ; bankid: fitid:20260304002\n"
      "    expenses:ELEC  $84.20\n    assets:checking:envelope:ELEC  $-84.20\n");
  const CommandRun run =
      runStatement({"statement", "--json", "--data", data(), fixture("march_sgml.ofx")});
  ASSERT_EQ(run.status, 0) << run.err;
  const nlohmann::json document = nlohmann::json::parse(run.out);
  EXPECT_EQ(document["format"], "ofx");
  EXPECT_EQ(document["alreadyIn"], 1);
  EXPECT_EQ(document["closingBalance"], 3476.30);
  ASSERT_EQ(document["lines"].size(), 8u);
  const nlohmann::json& electric = document["lines"][1];
  EXPECT_EQ(electric["bankId"], "fitid:20260304002");
  EXPECT_EQ(electric["alreadyIn"], true);
  // ELEC would fit this line by its 84.20, yet a line already in the journal gets no suggestion.
  EXPECT_EQ(electric["suggestion"]["kind"], "none");
  const nlohmann::json& car = document["lines"][4];
  EXPECT_EQ(car["amount"], -289.0);
  // item is the slot number; source is null because a payment has no income source, and ruleLine
  // is null because the amount decided.
  EXPECT_EQ(car["suggestion"],
            nlohmann::json::parse(R"({"kind": "payment", "item": 1, "source": null,
      "code": "CAR", "reason": "due bill of that amount", "ruleLine": null})"));
}

TEST_F(BudgdataStatement, DatesOfEitherOrderWaitForAnOptionOrTheBanksRememberedOrder) {
  // 3 and 4 both pass as a month, so the file itself cannot settle the order.
  testing_support::writeFile(dir / "april.csv",
                             "Date,Description,Amount\n03/04/2026,CITY ELECTRIC,-84.20\n");
  const std::string april = (dir / "april.csv").string();
  // The line is held back rather than guessed at: no lines are shown and the status is 1.
  const CommandRun asked = runStatement({"statement", "--data", data(), april});
  EXPECT_EQ(asked.status, 1);
  EXPECT_EQ(asked.out, "april.csv: CSV, 0 lines\n");
  EXPECT_EQ(asked.err,
            "budgdata: april.csv: dates such as 03/04/2026 could be month first or day first\n"
            "budgdata: say how to read them: --month-first or --day-first\n");
  const CommandRun answered = runStatement({"statement", "--day-first", "--data", data(), april});
  EXPECT_EQ(answered.status, 0) << answered.err;
  EXPECT_NE(answered.out.find("2026-04-03"), std::string::npos) << answered.out;

  // This replaces the rules written by SetUp. The middle field repeats the CSV's header row, by
  // which the remembered order is found.
  testing_support::writeFile(dir / "BANKRULES.txt",
                             "dates | Date,Description,Amount | month-first\n");
  const CommandRun remembered = runStatement({"statement", "--data", data(), april});
  EXPECT_EQ(remembered.status, 0) << remembered.err;
  EXPECT_NE(remembered.out.find("2026-03-04"), std::string::npos) << remembered.out;
}

TEST_F(BudgdataStatement, ItsStatusSaysWhetherEveryLineWasReadAndItWritesNothing) {
  testing_support::writeFile(
      dir / "may.csv",
      "Date,Description,Amount\n2026-05-04,CITY ELECTRIC,-84.20\n2026-05-40,X,-1\n");
  const auto before = std::filesystem::last_write_time(dir / "BUDGDATA");
  const CommandRun bad = runStatement({"statement", "--data", data(), (dir / "may.csv").string()});
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.out.find("CITY ELECTRIC"), std::string::npos);
  EXPECT_EQ(bad.err, "budgdata: may.csv line 3: the date \"2026-05-40\" is no day\n");

  // The budget file itself serves as a file that is no statement; the refusal comes before any
  // output.
  const CommandRun refused = runStatement({"statement", "--data", data(), data()});
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(refused.err.starts_with("budgdata: BUDGDATA: not a statement: no header row"))
      << refused.err;
  EXPECT_EQ(refused.out, "");

  EXPECT_EQ(std::filesystem::last_write_time(dir / "BUDGDATA"), before);
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
    ++files;
  EXPECT_EQ(files, 3u);  // BUDGDATA, BANKRULES.txt, may.csv: no journal, no rule written
}

TEST_F(BudgdataStatement, AStatementIsReadWithoutABudgetButANamedBudgetMustRead) {
  // The default budget is looked for in the current directory, so one lying there would spoil the
  // run without --data.
  ASSERT_FALSE(std::filesystem::exists("BUDGDATA"));
  const CommandRun alone = runStatement({"statement", fixture("march.qfx")});
  EXPECT_EQ(alone.status, 0);
  EXPECT_EQ(alone.err, "budgdata: no BUDGDATA here: the lines are not matched to items\n");
  EXPECT_NE(alone.out.find("   8  2026-03-28      -4.95  MONTHLY SERVICE FEE             -\n"),
            std::string::npos)
      << alone.out;

  // Unlike the missing default above, a missing file named with --data ends the run.
  const CommandRun run =
      runStatement({"statement", "--data", (dir / "NONE").string(), fixture("march.qfx")});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "budgdata: " + (dir / "NONE").string() + ": File not found\n");
}

// No files are needed: the words are checked before anything is read, so a.csv need not exist.
TEST(BudgdataStatementWords, AWrongCommandLineIsAUsageError) {
  const std::string usage =
      "usage: budgdata statement [--json] [--day-first | --month-first] [--data FILE] STATEMENT\n";
  struct Case {
    std::vector<std::string> args;
    std::string first;
  } cases[] = {
      {{"statement"}, "budgdata: which statement? name its file\n"},
      {{"statement", "--csv", "a.csv"}, "budgdata: unknown option --csv\n"},
      {{"statement", "a.csv", "b.csv"}, "budgdata: one statement at a time\n"},
      {{"statement", "--day-first", "--month-first", "a.csv"},
       "budgdata: --day-first and --month-first exclude each other\n"},
  };
  for (const Case& c : cases) {
    const CommandRun run = runStatement(c.args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, c.first + usage);
  }
}

}  // namespace
}  // namespace tools
