/*
 * Checks the journal from three sides: the exact text of single steps, the totals read back after
 * whole runs of steps, and what hledger itself makes of the file. The text tests work in memory
 * through textOf, while the file tests record steps in a temporary directory and compare the
 * journal with the data set that comes back. Most expected amounts rest on the fixture's weekly
 * budget, which starts with 1000.00 in checking, 950.00 of it in envelopes, and 10000.00 owed on
 * CAR 1. A change to that fixture therefore shifts the figures here.
 */
#include "budget_session/session_journal.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/hledger_test_support.h"
#include "core/journal_reader.h"
#include "budget_session/money_steps.h"
#include "budget_session/step_test_fixture.h"
#include "core/fresh_data_set.h"
#include "core/ledger_accounts.h"
#include "tests/support/test_support.h"

namespace {

using budget::BudgetStep;
using budget::StepKind;
using namespace budget_fixture;

// A fixed date and id make the text comparable letter by letter. No data set after the step is
// passed, so the result has no lines about what the step changed. JournalStep only refers to its
// arguments, which is enough here because the text is complete before the temporaries end.
std::string textOf(const core::BudgetData& before, const BudgetStep& step, bool opening = false) {
  return budget::journalTextOf({before, step, "2026-12-24", "0123456789abcdef", opening});
}

TEST(JournalText, FirstDepositOpensTheJournalThenFillsTheEnvelopes) {
  // The opening shares 1000.00 in checking as 150.00, 800.00 and 50.00 free, and equity takes
  // 10000.00 - 1000.00 = 9000.00. GROC and MISC hold nothing, so they are declared but get no
  // opening posting. The four set-asides add up to the 500.00 deposited, which leaves free money
  // where it was.
  EXPECT_EQ(textOf(weeklyBudget(), payday(), true),
            "; The budget sessions of this household: deposits, set-asides, payments and\n"
            "; spending, appended by budget after each step. Envelopes are money set aside\n"
            "; in checking for an item; free is the rest of checking.\n"
            "\n"
            "commodity $1000.00\n"
            "account assets:checking:free\n"
            "account assets:checking:envelope:CAR 1\n"
            "account assets:checking:envelope:RENT\n"
            "account assets:checking:envelope:GROC\n"
            "account assets:checking:envelope:MISC\n"
            "account expenses:CAR 1\n"
            "account expenses:RENT\n"
            "account expenses:GROC\n"
            "account expenses:MISC\n"
            "account liabilities:loan:CAR 1\n"
            "account income:PAY\n"
            "account equity:opening\n"
            "\n"
            "2026-12-24 (0123456789abcdef) opening balances\n"
            "    assets:checking:envelope:CAR 1  $150.00\n"
            "    assets:checking:envelope:RENT   $800.00\n"
            "    assets:checking:free            $50.00\n"
            "    liabilities:loan:CAR 1          $-10000.00\n"
            "    equity:opening                  $9000.00\n"
            "\n"
            // A source the data set has no row for (this budget has none)
            // is declared by the step that first takes money from it.
            "account income:JOB\n"
            "\n"
            "2026-12-24 (0123456789abcdef) deposit from JOB\n"
            "    assets:checking:free  $500.00\n"
            "    income:JOB            $-500.00\n"
            "\n"
            "2026-12-24 (0123456789abcdef) set-asides\n"
            "    assets:checking:envelope:CAR 1  $75.01\n"
            "    assets:checking:envelope:RENT   $200.01\n"
            "    assets:checking:envelope:GROC   $100.00\n"
            "    assets:checking:envelope:MISC   $124.98\n"
            "    assets:checking:free            $-500.00\n"
            "\n");
}

TEST(JournalText, PaymentAndSpendingComeOutOfTheEnvelope) {
  // RENT holds 800.00, so 45.55 is covered and no shortfall transaction comes first.
  EXPECT_EQ(textOf(weeklyBudget(), stepOn(StepKind::Spending, kRent, 45.55f)),
            "2026-12-24 (0123456789abcdef) spending RENT\n"
            "    expenses:RENT                  $45.55\n"
            "    assets:checking:envelope:RENT  $-45.55\n"
            "\n");
  // A bill's payment carries its due date, the bill and what is still owed.
  BudgetStep rent = stepOn(StepKind::Payment, kRent, 700);
  // 700.00 paid on a bill of 800.00 whose rest is still owed leaves the 100.00 in the owed tag.
  rent.bill = 800;
  rent.billEnd = budget::BillEnd::RestStillOwed;
  rent.dueKey = "2026-12-w4";
  EXPECT_EQ(textOf(weeklyBudget(), rent),
            "2026-12-24 (0123456789abcdef) payment RENT\n"
            "    ; due:2026-12-w4, bill:$800.00, owed:$100.00\n"
            "    expenses:RENT                  $700.00\n"
            "    assets:checking:envelope:RENT  $-700.00\n"
            "\n");
  // A loan's payment: interest and escrow are spent, the principal pays the loan down.
  core::BudgetData held = weeklyBudget();
  // Raised from 150.00 to the full payment, so that the text is the payment alone without a
  // shortfall before it.
  itemOf(held, kCar).reserveHeld = 300;
  BudgetStep car = stepOn(StepKind::Payment, kCar, 300);
  // No due key is set here, so the tag line starts with the bill. It also shows the two comment
  // lines of a payment that is for a loan and a bill at once.
  car.bill = 300;
  EXPECT_EQ(textOf(held, car),
            "2026-12-24 (0123456789abcdef) payment CAR 1\n"
            "    ; interest $100.00, escrow $20.00, principal $180.00, balance left $9820.00\n"
            "    ; bill:$300.00, owed:$0.00\n"
            "    expenses:CAR 1                  $120.00\n"
            "    liabilities:loan:CAR 1          $180.00\n"
            "    assets:checking:envelope:CAR 1  $-300.00\n"
            "\n");
  // Only 100.00 is owed while 300.00 is paid. The loan posting stops at 100.00 and the other
  // 200.00 becomes expense. Just the two postings are searched for, because the envelope's 150.00
  // does not cover the payment and a shortfall comes first.
  core::BudgetData nearlyPaid = weeklyBudget();
  itemOf(nearlyPaid, kCar).balance = 100;
  EXPECT_NE(textOf(nearlyPaid, stepOn(StepKind::Payment, kCar, 300))
                .find("    expenses:CAR 1                  $200.00\n"
                      "    liabilities:loan:CAR 1          $100.00\n"),
            std::string::npos)
      << "paid beyond the loan: the loan goes to nothing owed, the rest is spent";
  // Interest and escrow come to 120.00 but only 50.00 is paid, so the expense is the full 120.00
  // and the loan posting is 50.00 - 120.00 = -70.00, which raises what is owed.
  EXPECT_NE(textOf(weeklyBudget(), stepOn(StepKind::Payment, kCar, 50))
                .find("    expenses:CAR 1                  $120.00\n"
                      "    liabilities:loan:CAR 1          $-70.00\n"),
            std::string::npos)
      << "paid below the interest: what is not paid is owed on the loan";
}

// What an envelope does not hold comes from free money first, in a
// transaction of its own: no envelope of the journal goes below 0.
TEST(JournalText, AShortfallIsMadeUpFromFreeMoneyFirst) {
  // The envelope holds 150.00 of the 300.00, so free money adds the other 150.00. The payment
  // itself still posts the whole 300.00 and brings the envelope to exactly 0.
  BudgetStep car = stepOn(StepKind::Payment, kCar, 300);
  car.bill = 300;
  EXPECT_EQ(textOf(weeklyBudget(), car),
            "2026-12-24 (0123456789abcdef) shortfall from free money\n"
            "    assets:checking:envelope:CAR 1  $150.00\n"
            "    assets:checking:free            $-150.00\n"
            "\n"
            "2026-12-24 (0123456789abcdef) payment CAR 1\n"
            "    ; interest $100.00, escrow $20.00, principal $180.00, balance left $9820.00\n"
            "    ; bill:$300.00, owed:$0.00\n"
            "    expenses:CAR 1                  $120.00\n"
            "    liabilities:loan:CAR 1          $180.00\n"
            "    assets:checking:envelope:CAR 1  $-300.00\n"
            "\n");
  // GROC starts with nothing, so here free money makes up the whole amount and not just a part.
  EXPECT_EQ(textOf(weeklyBudget(), stepOn(StepKind::Spending, kGroc, 45.55f)),
            "2026-12-24 (0123456789abcdef) shortfall from free money\n"
            "    assets:checking:envelope:GROC  $45.55\n"
            "    assets:checking:free           $-45.55\n"
            "\n"
            "2026-12-24 (0123456789abcdef) spending GROC\n"
            "    expenses:GROC                  $45.55\n"
            "    assets:checking:envelope:GROC  $-45.55\n"
            "\n");
}

// A deposit from several income sources: one posting from each.
TEST(JournalText, ADepositFromTwoSourcesBooksEach) {
  core::BudgetData data = weeklyBudget();
  // Source rows are counted from 1, and the amounts in fromSource use the same numbers as the rows
  // that give them their names.
  data.incomes[1].incomeCode = "PAY";
  data.incomes[2].incomeCode = "SIDE";
  BudgetStep deposit;
  deposit.amount = 900;
  deposit.fromSource[1] = 500;
  deposit.fromSource[2] = 400;
  EXPECT_EQ(textOf(data, deposit),
            "2026-12-24 (0123456789abcdef) deposit from PAY, SIDE\n"
            "    assets:checking:free  $900.00\n"
            "    income:PAY            $-500.00\n"
            "    income:SIDE           $-400.00\n"
            "\n");
  // 500.00 and 399.00 make 899.00 against a deposit of 900.00. Such a transaction could not
  // balance, so the step gives no text at all.
  deposit.fromSource[2] = 399;  // sources that do not add up to the deposit
  EXPECT_EQ(textOf(data, deposit), "");
}

TEST(JournalText, CodesAndSourcesBecomeAccountNamesHledgerTakes) {
  core::BudgetData data = weeklyBudget();
  // Two blanks in a row would read as the end of the account name, so the second is written as
  // _20, its hexadecimal code.
  itemOf(data, kGroc).itemCode = "A  B";
  // Enough for the spending of 1.00, so that no shortfall transaction gets into the compared text.
  itemOf(data, kGroc).reserveHeld = 10;
  // The later of the two equal codes gets its row number added, which keeps the money of the two
  // envelopes apart.
  itemOf(data, kMisc).itemCode = "RENT";  // the same code twice keeps two accounts
  EXPECT_EQ(textOf(data, stepOn(StepKind::Spending, kGroc, 1)),
            "2026-12-24 (0123456789abcdef) spending A _20B\n"
            "    expenses:A _20B                  $1.00\n"
            "    assets:checking:envelope:A _20B  $-1.00\n"
            "\n");
  EXPECT_NE(textOf(data, stepOn(StepKind::Spending, kMisc, 1)).find("    expenses:RENT row 4  "),
            std::string::npos);
  // A new step is a deposit without a source, so the income falls to PAY.
  BudgetStep deposit;
  deposit.amount = 10;
  EXPECT_NE(textOf(data, deposit).find("deposit from PAY\n"), std::string::npos);
  // A colon separates the levels of an hledger account. Written as _3A it stays part of one name
  // and does not open a sub-account.
  deposit.source = "my:job";
  EXPECT_NE(textOf(data, deposit).find("    income:my_3Ajob       $-10.00\n"), std::string::npos)
      << textOf(data, deposit);
}

TEST(JournalText, NothingToRecordGivesNoTransaction) {
  BudgetStep nothing;  // a deposit of 0 with nothing set aside
  EXPECT_EQ(textOf(weeklyBudget(), nothing), "");
  // Here the opening is asked for on a data set without money: the heading must appear, the
  // transaction must not.
  const std::string opened = textOf(core::freshDataSet("W"), nothing, true);
  EXPECT_EQ(opened.find("opening balances"), std::string::npos) << opened;
  EXPECT_TRUE(opened.starts_with("; The budget sessions")) << opened;
  // The item lies past the last one, and the call below uses 0, which is before the first. Both
  // must give nothing, and here not even the heading, although the opening is asked for.
  EXPECT_EQ(textOf(weeklyBudget(), stepOn(StepKind::Payment, kMisc + 1, 5), true), "");
  EXPECT_EQ(textOf(weeklyBudget(), stepOn(StepKind::Spending, 0, 5)), "");
}

TEST(JournalDate, SessionDateBecomesACalendarDate) {
  // Its year, month and day appear in none of the session dates, so the expected values show which
  // parts were taken from today. "12-01-ab" borrows only the year and gives 2031-12-01, while
  // "13-01-26" gives today's whole date.
  const budget::CalendarDate today{2031, 7, 9};
  const struct {
    std::string_view sessionDate, date;
  } cases[] = {
      {"12-24-26", "2026-12-24"}, {"01-05-69", "2069-01-05"}, {"01-05-70", "1970-01-05"},
      {"03-01-00", "2000-03-01"}, {"02-31-24", "2024-02-29"}, {"02-30-23", "2023-02-28"},
      {"04-31-99", "1999-04-30"}, {" 6- 7-26", "2026-06-07"}, {"12-01-ab", "2031-12-01"},
      {"12-01-", "2031-12-01"},   {"13-01-26", "2031-07-09"}, {"00-01-26", "2031-07-09"},
      {"12-00-26", "2031-07-09"}, {"", "2031-07-09"},         {"1x-01-26", "2031-07-09"},
  };
  // The list covers both sides of the century limit (69 is 2069, 70 is 1970), February with and
  // without a leap day, blanks in place of leading zeros, and dates that are cut short or empty.
  for (const auto& c : cases)
    EXPECT_EQ(budget::journalDateOf(c.sessionDate, today), c.date) << c.sessionDate;
}

TEST(JournalFile, EnvelopeBalancesAgreeWithTheDataSet) {
  testing_support::TempDir dir;
  // Writes the journal in the directory and returns the data set as the steps left it; the test
  // then compares these two results with each other.
  core::BudgetData data = recordSteps(dir.path(), aWeekOfSteps());
  std::string journal;
  ASSERT_TRUE(budget::readJournal(dir.path(), journal));
  const std::map<std::string, std::int64_t> cents = budget::accountCentsOf(journal);
  EXPECT_EQ(cents.at("assets:checking:envelope:RENT"), 20001);
  EXPECT_EQ(cents.at("assets:checking:envelope:MISC"), 0) << "overspent: made up from free money";
  EXPECT_EQ(cents.at("expenses:CAR 1"), 12000);  // interest 100.00 and escrow 20.00
  // 10000.00 less 190.20 paid down leaves 9809.80, negative because it is a debt. The next check
  // compares the same figure, with its sign turned, with the balance in the data set.
  EXPECT_EQ(cents.at("liabilities:loan:CAR 1"), -980980);
  EXPECT_EQ(-cents.at("liabilities:loan:CAR 1"), std::llround(itemOf(data, kCar).balance * 100.0));
  // The status page's free money in checking is the journal's free account.
  EXPECT_EQ(cents.at("assets:checking:free"), std::llround(budget::freeInCheckingOf(data) * 100.0));
  EXPECT_EQ(cents.at("assets:checking:free"), -4021) << "50.00 less the shortfalls of CAR and MISC";
  // The five accounts under checking must add up to the bank balance, even though free money
  // itself is below 0 here.
  EXPECT_EQ(cents.at("assets:checking:free") + cents.at("assets:checking:envelope:CAR 1") +
                cents.at("assets:checking:envelope:RENT") +
                cents.at("assets:checking:envelope:GROC") +
                cents.at("assets:checking:envelope:MISC"),
            std::llround(data.checkingBalance * 100.0));
  EXPECT_TRUE(budget::journalAgreesWith(data, journal));
  // One cent more in a single envelope must be noticed, and the message must name that account
  // with both amounts.
  itemOf(data, kGroc).reserveHeld += 0.01f;
  const core::Status differs = budget::journalAgreesWith(data, journal);
  EXPECT_EQ(differs.message,
            "assets:checking:envelope:GROC: the journal holds $54.45, BUDGDATA $54.46");
}

TEST(JournalFile, PostingsPastWhatTheWriterWritesAreNotAddedUpPast64Bits) {
  std::string journal;
  // Each posting is 9,000,000,000,000,000 cents, the largest that the parser takes. 1024 of them
  // still fit 64 bits and the next goes over, so 1100 prove that the total stays at the limit and
  // does not wrap round.
  for (int i = 0; i < 1100; ++i) journal += "    expenses:GROC  $90000000000000.00\n";
  // The first amount is ten times the largest accepted and the second has 20 digits. Both lines
  // are refused as postings, so MISC gets no entry at all, not even one of 0.
  journal += "    expenses:MISC  $900000000000000.00\n    expenses:MISC  $99999999999999999999\n";
  const auto cents = budget::accountCentsOf(journal);
  EXPECT_EQ(cents.at("expenses:GROC"), INT64_MAX);
  EXPECT_FALSE(cents.contains("expenses:MISC"));
}

TEST(JournalFile, AmountsBetweenTheCentsAgreeWithTheDataSet) {
  // Amounts at or near half a cent, on both sides of 0. Of these only 0.125 is held exactly in
  // binary; the others are a little off, and this is where two ways of rounding could part.
  for (const float odd : {0.005f, 0.015f, -0.005f, 0.0149f, 33.335f, 0.125f, -2.675f}) {
    SCOPED_TRACE(odd);
    BudgetStep deposit = payday();
    deposit.amount = odd;
    deposit.setAside[kGroc] = odd;
    // The same amount goes up in GROC and down in MISC, so that rounding is tried in both
    // directions within one deposit.
    deposit.setAside[kMisc] = -odd;
    testing_support::TempDir dir;
    const core::BudgetData data = recordSteps(
        dir.path(), {deposit, stepOn(StepKind::Spending, kGroc, odd),
                     stepOn(StepKind::Payment, kRent, odd), stepOn(StepKind::Payment, kCar, odd)});
    std::string journal;
    ASSERT_TRUE(budget::readJournal(dir.path(), journal));
    EXPECT_TRUE(budget::journalAgreesWith(data, journal))
        << budget::journalAgreesWith(data, journal).message;
    std::int64_t checking = 0;
    // The prefix covers free money and all envelopes, so the sum stands for the whole of checking.
    for (const auto& [account, cents] : budget::accountCentsOf(journal))
      if (account.starts_with("assets:checking:")) checking += cents;
    EXPECT_EQ(checking, std::llround(data.checkingBalance * 100.0));
  }
}

// The journal's promise after every step of any sequence: each envelope
// holds its item's reserveHeld, each loan what its time-payment item still
// owes, free money and the envelopes add up to checking, every transaction
// balances, to the cent.
TEST(JournalFile, RandomStepsKeepEveryEnvelopeLoanAndCheckingAsTheDataSetHoldsThem) {
  // A fixed seed gives the same sequence of steps on each run with the same library, so a failure
  // can be repeated. The step ids still differ, as newStepId makes them.
  std::mt19937 random(2026);
  const auto amount = [&](int most) {
    // Draws whole cents from 0 up to the given number of dollars, with 0 and the top value both
    // possible.
    return static_cast<float>(std::uniform_int_distribution<int>(0, most * 100)(random)) / 100;
  };
  for (int run = 0; run < 20; ++run) {
    SCOPED_TRACE(run);
    core::BudgetData data = weeklyBudget();
    itemOf(data, kRent).interestRate = .05f;  // a second loan, nearly paid
    itemOf(data, kRent).balance = 900;
    // Raised together with the rate and the balance, so that the data set counts RENT as its
    // second loan.
    data.timePaymentCount = 2;
    std::string journal;
    for (int n = 0; n < 60; ++n) {
      BudgetStep step;
      const int kind = std::uniform_int_distribution<int>(0, 2)(random);
      if (kind == 0) {
        step = payday();
        // The deposit varies while three of the set-asides keep their payday amounts, 375.02
        // together. The envelopes may therefore take more than came in, and free money can go
        // either way.
        step.amount = amount(800);
        step.setAside[kMisc] = amount(200);
      } else {
        // Up to 1200.00 is often more than an envelope holds and can be more than RENT owes, which
        // brings shortfalls and payments beyond a loan into the mix.
        step = stepOn(kind == 1 ? StepKind::Payment : StepKind::Spending,
                      std::uniform_int_distribution<int>(kCar, kMisc)(random), amount(1200));
      }
      // The text has to be made before the step is applied, because it is worked out from the
      // balances as they were. Only the first step of a run asks for the opening.
      const std::string text =
          budget::journalTextOf({data, step, "2026-12-24", budget::newStepId(), n == 0});
      budget::applyBudgetStep(data, step);
      journal += text;
      // The whole journal is read again after each step, so that a failure appears at the step
      // that caused it and the message can show that step's text.
      const core::JournalReading reading = core::readJournalText(journal);
      ASSERT_FALSE(reading.problem) << core::problemText(reading.problem) << "\n" << text;
      const core::ItemAccountNames envelopes =
          core::itemAccountNames(data, budget::kEnvelopePrefix);
      const core::ItemAccountNames loans = core::itemAccountNames(data, budget::kLoanPrefix);
      for (int i = kCar; i <= kMisc; ++i) {
        ASSERT_EQ(reading.centsOf(envelopes[static_cast<size_t>(i)]),
                  budget::journalCentsOf(itemOf(data, i).reserveHeld))
            << text;
        // The loan account carries the debt as a negative amount. Items without a loan owe 0, so
        // nothing may ever have been left on a loan account of theirs.
        ASSERT_EQ(-reading.centsOf(loans[static_cast<size_t>(i)]),
                  budget::journalOwedCentsOf(data, i))
            << text;
      }
      ASSERT_EQ(reading.checkingCents(), budget::journalCentsOf(data.checkingBalance)) << text;
    }
  }
}

TEST(JournalFile, OnlyAPlainFileIsAppendedTo) {
  testing_support::TempDir dir;
  // A directory in the journal's place has to give an error status.
  std::filesystem::create_directory(dir / "BUDGLOG.journal");
  EXPECT_FALSE(budget::appendToJournal(dir.path(), "x\n"));
  std::filesystem::remove(dir / "BUDGLOG.journal");
  ASSERT_EQ(::mkfifo((dir / "BUDGLOG.journal").c_str(), 0600), 0);
  const core::Status fifo =
      budget::appendToJournal(dir.path(), "x\n");  // must not wait for a reader
  EXPECT_FALSE(fifo);
  std::filesystem::remove(dir / "BUDGLOG.journal");
  // A link the user made leads to the journal kept elsewhere, as BUDGDATA's does.
  std::filesystem::create_directory(dir / "kept");
  // The link's target does not exist yet, so the first append also has to create the file at the
  // far end of the link.
  std::filesystem::create_symlink("kept/log", dir / "BUDGLOG.journal");
  EXPECT_TRUE(budget::appendToJournal(dir.path(), "a\n"));
  EXPECT_TRUE(budget::appendToJournal(dir.path(), "b\n"));
  EXPECT_EQ(testing_support::readFile(dir / "kept/log"), "a\nb\n");
  // The link itself must survive both appends and not be replaced by a plain file.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "BUDGLOG.journal"));
}

// --- The journal as hledger reads it ---------------------------------------

using testing_support::runProgram;

// The weekly budget with codes hledger treats specially: a comment sign, an
// account separator, brackets and a PC character.
core::BudgetData awkwardlyCodedBudget() {
  core::BudgetData data = weeklyBudget();
  itemOf(data, kCar).itemCode = "(R)";
  itemOf(data, kRent).itemCode = "A;B";
  itemOf(data, kGroc).itemCode = " x:y";
  // This byte alone is not valid UTF-8, so it cannot go into the journal unchanged if the file is
  // to be read as UTF-8.
  itemOf(data, kMisc).itemCode = "CAF\x82";
  return data;
}

TEST(JournalInHledger, JournalChecksAndItsEnvelopesHoldWhatTheDataSetHolds) {
  SKIP_WITHOUT_HLEDGER();
  for (const bool awkward : {false, true}) {
    SCOPED_TRACE(awkward ? "awkward codes" : "plain codes");
    testing_support::TempDir dir;
    std::vector<BudgetStep> steps = aWeekOfSteps();
    const std::vector<BudgetStep> again = aWeekOfSteps();
    // The second week leaves out the first step of the list. Running on into it tests the accounts
    // on balances that the first week has already changed.
    steps.insert(steps.end(), again.begin() + 1, again.end());
    const core::BudgetData data =
        recordSteps(dir.path(), steps, awkward ? awkwardlyCodedBudget() : weeklyBudget());
    const std::string journal = (dir / "BUDGLOG.journal").string();
    // Every account and the commodity declared, after every kind of step.
    const testing_support::RunResult check =
        runProgram({"hledger", "-f", journal, "check", "--strict"});
    EXPECT_EQ(check.exitStatus, 0) << check.output;
    std::string output;
    const std::map<std::string, std::int64_t> envelopes =
        hledgerBalances({journal}, "assets:checking:envelope", output);
    const core::ItemAccountNames names = core::itemAccountNames(data, budget::kEnvelopePrefix);
    for (int i = kCar; i <= kMisc; ++i) {
      const std::string& account = names[static_cast<size_t>(i)];
      const auto held = envelopes.find(account);
      // An envelope that hledger does not list counts as 0, since accounts with a zero balance are
      // left out of its report by default.
      EXPECT_EQ(held == envelopes.end() ? 0 : held->second,
                std::llround(data.items[static_cast<size_t>(i)].reserveHeld * 100.0))
          << account << "\n"
          << output;
    }
    // More than four accounts would mean that a code had been split into a sub-account or written
    // under two names.
    EXPECT_LE(envelopes.size(), 4u) << output;
    // What hledger shows owed on the loan is the time-payment item's balance.
    const std::map<std::string, std::int64_t> owed =
        hledgerBalances({journal}, "liabilities", output);
    // Only CAR is a time-payment item, so exactly one liability may appear, and its name need not
    // be known for the check below.
    ASSERT_EQ(owed.size(), 1u) << output;
    // The fixture's itemOf gives out an item that can be changed, while data is const here; the
    // cast serves only to read the balance.
    EXPECT_EQ(-owed.begin()->second,
              std::llround(itemOf(const_cast<core::BudgetData&>(data), kCar).balance * 100.0))
        << output;
    const std::map<std::string, std::int64_t> checking =
        hledgerBalances({journal}, "assets:checking", output);
    std::int64_t total = 0;
    // Free money and the envelopes together have to give the checking balance in hledger's own
    // figures as well.
    for (const auto& [account, cents] : checking) total += cents;
    EXPECT_EQ(total, std::llround(data.checkingBalance * 100.0)) << output;
  }
}

}  // namespace
