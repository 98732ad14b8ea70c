/*
 * Checks the history built from journal text: day numbers, period columns, and figures per item
 * and for the household. Most tests feed text through readJournalText, whose callback hands closed
 * transactions to a JournalHistory; table() then cuts them into months or four-week periods.
 * Several tests share one fixture journal and five items, which they address by index. Two go
 * through readJournalHistory and a temporary directory instead. The last builds random journals
 * and compares column sums with the reader's balances.
 */
#include "core/journal_history.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/fresh_data_set.h"
#include "core/journal_history_test_fixture.h"
#include "core/ledger_accounts.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

// The order matters, since tests use table.items[3] as GROC and table.items[4] as MISC. Slots run
// from 1, so CAR at index 0 has slot 1.
std::vector<HistoryItem> fixtureItems() {
  std::vector<HistoryItem> items;
  int slot = 0;
  for (const char* code : {"CAR", "RENT", "INS", "GROC", "MISC"}) {
    const std::string c = code;
    items.push_back(
        {++slot, c, "assets:checking:envelope:" + c, "expenses:" + c, "liabilities:loan:" + c});
  }
  return items;
}

// Feeds the history while the text is being read, then calls endReading before a table is asked
// for. A problem is reported with EXPECT because gtest's ASSERT macros need a function returning
// void.
JournalHistory historyOf(const std::string& text, std::vector<HistoryItem> items = fixtureItems()) {
  JournalHistory history(std::move(items));
  const JournalReading reading =
      readJournalText(text, [&](const ClosedTransaction& t) { history.take(t); });
  history.endReading();
  EXPECT_FALSE(reading.problem) << problemText(reading.problem);
  return history;
}

std::int32_t day(int year, int month, int dayOfMonth) {
  return dayNumberOf({year, month, dayOfMonth});
}

TEST(JournalHistory, DaysAndDatesGoBothWays) {
  EXPECT_EQ(day(1970, 1, 1), 0);
  EXPECT_EQ(day(2000, 3, 1) - day(2000, 2, 28), 2) << "2000 is a leap year";
  EXPECT_EQ(day(1900, 3, 1) - day(1900, 2, 28), 1) << "1900 is not";
  // Starts below day 0 and passes the ends of February 1900 and 2100, neither a leap year. ASSERT
  // stops at the first day that fails instead of reporting thousands.
  for (std::int32_t d = day(1899, 12, 25); d < day(2101, 1, 5); d += 13) {
    const JournalDate date = dateOfDayNumber(d);
    ASSERT_EQ(dayNumberOf(date), d) << date.year << "-" << date.month << "-" << date.day;
  }
  std::int32_t parsed = 0;
  EXPECT_TRUE(dayNumberOfIsoDate("2027-01-08", parsed));
  EXPECT_EQ(parsed, day(2027, 1, 8));
  for (const char* text : {"", "2027-1-08", "2027-13-01", "2027/01/08", "01-08-27"})
    EXPECT_FALSE(dayNumberOfIsoDate(text, parsed)) << text;
}

// Cents of the fixture's figures: {any, share, paid, spent}.
struct Expected {
  // Tells a period without figures for the item from one that has them.
  bool any;
  std::int64_t share, paid, spent;
};

TEST(JournalHistory, MonthsOfTheFixtureHoldWhatWasSetAsidePaidAndSpent) {
  const JournalHistory history = historyOf(history_fixture::journal());
  // The latest date counts, not the last one read: the fixture's text ends with 2027/01/10, after
  // the groceries of the 20th.
  EXPECT_EQ(history.lastDay(), day(2027, 1, 20));
  const HistoryTable table = history.table(HistoryColumns::Months, 12, history.lastDay());
  ASSERT_EQ(table.periods.size(), 12u);
  EXPECT_EQ(periodLabelOf(table.periods.front(), table.columns), "2026-02");
  EXPECT_EQ(periodLabelOf(table.periods.back(), table.columns), "2027-01");
  EXPECT_EQ(table.periods.back().firstDay, day(2027, 1, 1));
  // endDay is the first day after the period, not its last day.
  EXPECT_EQ(table.periods.back().endDay, day(2027, 2, 1));
  // Columns 6..11 are August to January; before the journal nothing.
  const Expected none{false, 0, 0, 0};
  // Rows follow the order of fixtureItems. CAR's 30000 is 40.00 posted to expenses:CAR plus 260.00
  // off the loan, all of it paid; GROC's 19250 in January is 180.00 + 12.50, all of it spent.
  const std::vector<std::vector<Expected>> expected = {
      // CAR: interest and principal are both its payment.
      {{true, 30000, 30000, 0},
       none,
       {true, 30000, 30000, 0},
       {true, 30000, 30000, 0},
       {true, 30000, 30000, 0},
       {true, 30000, 30000, 0}},
      {{true, 80000, 80000, 0},
       none,
       {true, 80000, 80000, 0},
       {true, 80000, 80000, 0},
       {true, 80000, 80000, 0},
       {true, 80000, 80000, 0}},
      // INS: its quarter paid in October, three shares at once.
      {{true, 5000, 0, 0},
       none,
       {true, 5000, 15000, 0},
       {true, 5000, 0, 0},
       {true, 5000, 0, 0},
       {true, 5000, 0, 0}},
      // GROC: over its share in November; in January 12.50 from free money too.
      {{true, 20000, 0, 18000},
       none,
       {true, 20000, 0, 18000},
       {true, 20000, 0, 25000},
       {true, 20000, 0, 18000},
       {true, 20000, 0, 19250}},
      // MISC: new in December.
      {none, none, none, none, {true, 4000, 0, 3000}, {true, 4000, 0, 2000}},
  };
  for (size_t item = 0; item < expected.size(); ++item) {
    for (size_t p = 0; p < 12; ++p) {
      SCOPED_TRACE(history.items()[item].code + " " +
                   periodLabelOf(table.periods[p], table.columns));
      const ItemFigures& got = table.items[item][p];
      // Testing p first also keeps p - 6, which is unsigned, from wrapping round.
      const Expected want = p < 6 ? none : expected[item][p - 6];
      EXPECT_EQ(got.any, want.any);
      EXPECT_EQ(got.share, want.share);
      EXPECT_EQ(got.paid, want.paid);
      EXPECT_EQ(got.spent, want.spent);
    }
  }
  // The household: income, all that was paid out (the bank fee too) and
  // checking at each month's end; September had nothing, checking stood.
  const struct {
    // August opens with 300.00 + 100.00 in checking, takes in 1500.00 and pays out 800.00 + 300.00
    // + 180.00 = 1280.00, which leaves 620.00. January pays out 1280.00 + 20.00 + 5.00 + 12.50 =
    // 1317.50, so 1030.00 becomes 1212.50. Set-asides move money within checking and count as
    // neither income nor paidOut.
    bool any;
    std::int64_t income, paidOut, checking;
  } household[] = {{true, 150000, 128000, 62000},  {false, 0, 0, 62000},
                   {true, 150000, 143000, 69000},  {true, 150000, 135000, 84000},
                   {true, 150000, 131000, 103000}, {true, 150000, 131750, 121250}};
  for (size_t p = 0; p < 12; ++p) {
    SCOPED_TRACE(periodLabelOf(table.periods[p], table.columns));
    const HouseholdFigures& got = table.household[p];
    // any and checkingKnown are separate: September has no bookings but a known balance, while
    // these columns have neither.
    if (p < 6) {
      EXPECT_FALSE(got.any);
      EXPECT_FALSE(got.checkingKnown) << "before the journal's first day";
      continue;
    }
    EXPECT_EQ(got.any, household[p - 6].any);
    EXPECT_EQ(got.income, household[p - 6].income);
    EXPECT_EQ(got.paidOut, household[p - 6].paidOut);
    EXPECT_TRUE(got.checkingKnown);
    EXPECT_EQ(got.checking, household[p - 6].checking);
  }
  // The last month's end is checking as the reading counts it.
  EXPECT_EQ(table.household.back().checking,
            readJournalText(history_fixture::journal()).checkingCents());
}

TEST(JournalHistory, FourWeekPeriodsStartOnTheFirstSessionDay) {
  const JournalHistory history = historyOf(history_fixture::journal());
  // Periods lie on a grid of 28 days that runs both ways from the first day. 2027-01-20 is 170
  // days after it, which makes 6 whole periods, so the last column starts at day 168 and column p
  // at day 28 * (p - 6).
  const HistoryTable table = history.table(HistoryColumns::FourWeeks, 13, history.lastDay());
  ASSERT_EQ(table.periods.size(), 13u);
  // 2026-08-03 + 28 k; the last holds 2027-01-20: 2027-01-18 .. 2027-02-14.
  EXPECT_EQ(periodLabelOf(table.periods.back(), table.columns), "2027-01-18");
  EXPECT_EQ(table.periods.back().endDay - table.periods.back().firstDay, 28);
  for (size_t p = 1; p < table.periods.size(); ++p)
    EXPECT_EQ(table.periods[p].firstDay, table.periods[p - 1].endDay);
  EXPECT_EQ((table.periods.back().firstDay - day(2026, 8, 3)) % 28, 0);
  // 2026-12-21 .. 2027-01-17: MISC's December spending (the 22nd) and January's.
  EXPECT_EQ(periodLabelOf(table.periods[11], table.columns), "2026-12-21");
  EXPECT_FALSE(table.items[4].back().any);
  // Holds the 180.00 of January 20 but not the 12.50 of the 10th, which falls in the period
  // before.
  EXPECT_EQ(table.items[3].back().spent, 18000);
  const ItemFigures& misc = table.items[4][11];
  EXPECT_TRUE(misc.any);
  EXPECT_EQ(misc.share, 4000) << "January's set-aside; December's came on the 4th";
  EXPECT_EQ(misc.spent, 5000);
  EXPECT_EQ(periodLabelOf(table.periods[4], table.columns), "2026-06-08");
  // Column 4 ends on July 6, before the opening balances, so no balance is known.
  EXPECT_FALSE(table.household[4].checkingKnown);
}

TEST(JournalHistory, ColumnsReachTheDayAskedForPastTheJournal) {
  const JournalHistory history = historyOf(history_fixture::journal());
  // The third argument fixes the last column, here March. Columns after the last booking have no
  // figures, but checking is carried forward, so 1212.50 still stands.
  const HistoryTable table = history.table(HistoryColumns::Months, 3, day(2027, 3, 2));
  ASSERT_EQ(table.periods.size(), 3u);
  EXPECT_EQ(periodLabelOf(table.periods.front(), table.columns), "2027-01");
  EXPECT_TRUE(table.items[0][0].any);
  EXPECT_FALSE(table.items[0][1].any);
  EXPECT_FALSE(table.household[2].any);
  EXPECT_TRUE(table.household[2].checkingKnown);
  EXPECT_EQ(table.household[2].checking, 121250);
}

TEST(JournalHistory, NoJournalGivesAnEmptyHistoryOfBlankColumns) {
  testing_support::TempDir dir;
  JournalHistory history(fixtureItems());
  JournalProblem problem;
  // A directory without a journal is no error: the call succeeds, sets no problem and leaves the
  // history empty.
  ASSERT_TRUE(readJournalHistory(dir.path(), history, problem));
  EXPECT_FALSE(problem);
  EXPECT_TRUE(history.empty());
  const HistoryTable table = history.table(HistoryColumns::Months, 12, day(2027, 1, 8));
  for (const auto& periods : table.items)
    for (const ItemFigures& figures : periods) EXPECT_FALSE(figures.any);
  for (const HouseholdFigures& figures : table.household) EXPECT_FALSE(figures.checkingKnown);
}

TEST(JournalHistory, ReadFromTheFileAsAStream) {
  testing_support::TempDir dir;
  // The added transaction has one posting, so nothing balances its 1.00.
  testing_support::writeFile(dir / "BUDGLOG.journal",
                             history_fixture::journal() + "\n2027-01-11 x\n    a  $1.00\n");
  JournalHistory history(fixtureItems());
  JournalProblem problem;
  // The call succeeds although the journal has a problem, so a caller has to look at both the
  // result and problem.
  ASSERT_TRUE(readJournalHistory(dir.path(), history, problem));
  EXPECT_EQ(problem.expected, "a transaction whose amounts add up to 0 (these add up to $1.00)");
  EXPECT_EQ(history.lastDay(), day(2027, 1, 20)) << "what came before the line is kept";
}

TEST(JournalHistory, ItemsInUseCarryTheSessionJournalsAccountNames) {
  BudgetData data = freshDataSet("M");
  data.items[1].itemCode = "CAR 1";
  data.items[1].frequency = "M";
  data.items[2].itemCode = "-----";
  data.items[2].frequency = "-";  // entered blank
  data.items[3].itemCode = "A:B";
  data.items[3].frequency = "M";
  data.itemCount = 3;
  // A slot is the position in data.items, not the index in the result: item 2 is left out as
  // blank, so items[1] has slot 3.
  const std::vector<HistoryItem> items = historyItemsOf(data);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].slot, 1);
  EXPECT_EQ(items[0].envelope, "assets:checking:envelope:CAR 1");
  EXPECT_EQ(items[1].slot, 3);
  // A colon separates the levels of an account name, so one inside an item code is written as _3A,
  // after its ASCII code 0x3A.
  EXPECT_EQ(items[1].expense, "expenses:A_3AB");
  EXPECT_EQ(items[1].loan, "liabilities:loan:A_3AB");
  EXPECT_EQ(historyColumnsFor("W"), HistoryColumns::FourWeeks);
  EXPECT_EQ(historyColumnsFor("B"), HistoryColumns::FourWeeks);
  EXPECT_EQ(historyColumnsFor("T"), HistoryColumns::Months);
  EXPECT_EQ(historyColumnsFor("M"), HistoryColumns::Months);
}

// Random journals of deposits, set-asides, payments, spending, hand-written
// bookings and adjustments, in any order of days: over columns that hold
// every day, each item's paid + spent is its expense and loan accounts'
// balance less what the opening and adjustments posted there, its share is
// what went into its envelope besides paying and spending, and the last
// column's checking is the reading's checking.
TEST(JournalHistoryProperty, ColumnsAddUpToTheReadersBalances) {
  // The fixed seed gives the same journals on each run with the same standard library, so a
  // failure can be repeated.
  std::mt19937 random(2027);
  const std::vector<HistoryItem> items = fixtureItems();
  for (int round = 0; round < 40; ++round) {
    std::string text;
    // share collects the set-asides; outOfEquity collects what adjustments posted to the loan,
    // which is in the reader's balance but is neither paid nor spent.
    std::vector<std::int64_t> share(items.size()), outOfEquity(items.size());
    std::int64_t income = 0;
    const int transactions = std::uniform_int_distribution<int>(1, 60)(random);
    for (int t = 0; t < transactions; ++t) {
      // Days are not sorted, so the text jumps back and forth in time and the history must place
      // transactions by date.
      const std::int32_t d = day(2020, 1, 1) + std::uniform_int_distribution<int>(0, 2000)(random);
      const JournalDate date = dateOfDayNumber(d);
      char heading[64];
      std::snprintf(heading, sizeof heading, "%04d-%02d-%02d", date.year, date.month, date.day);
      const size_t i = std::uniform_int_distribution<size_t>(0, items.size() - 1)(random);
      // The range reaches below zero, so negative deposits, shares and payments have to add up
      // too.
      const std::int64_t cents = std::uniform_int_distribution<std::int64_t>(-5000, 90000)(random);
      const std::string amount = journalDollarsOf(cents), negated = journalDollarsOf(-cents);
      switch (std::uniform_int_distribution<int>(0, 5)(random)) {
        case 0:
          text += std::string(heading) + " (0123456789abcdef) deposit from PAY\n    " +
                  std::string(kFreeAccount) + "  " + amount + "\n    income:PAY\n\n";
          // The income account itself gets -cents through the left-out amount; the history shows
          // income as positive, hence the plus.
          income += cents;
          break;
        case 1:
          text += std::string(heading) + " set-asides\n    " + items[i].envelope + "  " + amount +
                  "\n    " + std::string(kFreeAccount) + "  " + negated + "\n\n";
          share[i] += cents;
          break;
        case 2:
          // The envelope goes down by the amount, but as a payment, so share[i] stays as it is.
          text += std::string(heading) + " payment " + items[i].code + "\n    " + items[i].loan +
                  "  " + amount + "\n    " + items[i].envelope + "\n\n";
          break;
        case 3:
          text += std::string(heading) + " spending " + items[i].code + "\n    " +
                  items[i].expense + "  " + amount + "\n    " + items[i].envelope + "  " + negated +
                  "\n\n";
          break;
        case 4:
          // Spends from free money without touching the envelope. The extra 1.00 belongs to no
          // item and must not show up in one.
          text += std::string(heading) + " by hand\n    " + items[i].expense + "  " + amount +
                  "\n    expenses:other  $1.00\n    " + std::string(kFreeAccount) + "\n\n";
          break;
        default:
          // Both postings carry the amount, so equity:adjustments gets minus twice as much. The
          // envelope's part must not count as a share.
          text += std::string(heading) + " adjustment\n    " + items[i].loan + "  " + amount +
                  "\n    " + items[i].envelope + "  " + amount + "\n    equity:adjustments\n\n";
          outOfEquity[i] += cents;
          break;
      }
    }
    // Read without a callback for the balances to compare with; historyOf reads the same text
    // again.
    const JournalReading reading = readJournalText(text);
    ASSERT_FALSE(reading.problem) << problemText(reading.problem) << "\n" << text;
    const JournalHistory history = historyOf(text, items);
    for (const HistoryColumns columns : {HistoryColumns::Months, HistoryColumns::FourWeeks}) {
      // 80 columns cover the widest spread of dates: 2000 days from 2020-01-01 touch at most 66
      // months or 72 four-week periods.
      const HistoryTable table = history.table(columns, 80, history.lastDay());
      std::int64_t incomeSum = 0;
      for (const HouseholdFigures& figures : table.household) incomeSum += figures.income;
      EXPECT_EQ(incomeSum, income);
      EXPECT_EQ(table.household.back().checking, reading.checkingCents());
      for (size_t i = 0; i < items.size(); ++i) {
        std::int64_t shares = 0, paidAndSpent = 0;
        for (const ItemFigures& figures : table.items[i]) {
          shares += figures.share;
          paidAndSpent += figures.paid + figures.spent;
        }
        EXPECT_EQ(shares, share[i]) << items[i].code;
        EXPECT_EQ(paidAndSpent, reading.centsOf(items[i].expense) + reading.centsOf(items[i].loan) -
                                    outOfEquity[i])
            << items[i].code << "\n"
            << text;
      }
    }
  }
}

}  // namespace
}  // namespace core
