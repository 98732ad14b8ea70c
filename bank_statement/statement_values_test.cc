/*
 * Checks the date and amount readers on tables of texts, and the two column detectors on short
 * lists of values. The tables hold accepted and refused texts side by side, and a refusal must
 * also give a reason. The detector tests cover clear, conflicting and undecided columns, since
 * their answer decides how each later value is read.
 */
#include "bank_statement/statement_values.h"

#include <gtest/gtest.h>

namespace statement {
namespace {

// The same "03/04/2026" stands under three orders, to show that only the order passed in decides
// between 4 March, 3 April and a refusal. "13/13/2026" is well formed but fails because month 13
// has no days.
TEST(StatementDates, EachFormReadsToItsDayAndAnyOtherTextIsRefused) {
  struct Case {
    std::string_view text;
    DateOrder order;
    std::string expected;  // "" = refused
  } cases[] = {
      {"2026-03-04", DateOrder::Unknown, "2026-03-04"},
      {"2026/03/04", DateOrder::Unknown, "2026-03-04"},
      {" 2026-03-04 10:15:00", DateOrder::Unknown, "2026-03-04"},
      {"2026-03-04T10:15", DateOrder::Unknown, "2026-03-04"},
      {"04.03.2026", DateOrder::Unknown, "2026-03-04"},
      {"4.3.26", DateOrder::Unknown, "2026-03-04"},
      {"03/04/2026", DateOrder::MonthFirst, "2026-03-04"},
      {"03/04/2026", DateOrder::DayFirst, "2026-04-03"},
      {"3/4/99", DateOrder::MonthFirst, "1999-03-04"},
      {"03/04/2026", DateOrder::Unknown, ""},  // the order must be known
      {"02/29/2024", DateOrder::MonthFirst, "2024-02-29"},
      {"02/29/2026", DateOrder::MonthFirst, ""},
      {"13/13/2026", DateOrder::DayFirst, ""},
      {"2026-02-30", DateOrder::Unknown, ""},
      {"2026-3-4x", DateOrder::Unknown, ""},
      {"yesterday", DateOrder::Unknown, ""},
      {"", DateOrder::Unknown, ""},
      {"20260304", DateOrder::Unknown, ""},
      {"2026-03/04", DateOrder::Unknown, ""},
      {"04.03.202", DateOrder::Unknown, ""},
  };
  for (const Case& c : cases) {
    CalendarDay day;
    std::string why;
    const bool read = readDate(c.text, c.order, day, why);
    // The text and the reason are printed on failure, since the loop alone would not tell which
    // row broke.
    EXPECT_EQ(read, !c.expected.empty()) << c.text << ": " << why;
    if (read)
      EXPECT_EQ(isoDateOf(day), c.expected) << c.text;
    else
      EXPECT_FALSE(why.empty()) << c.text;
  }
}

TEST(StatementDates, TheOrderOfAColumnIsFoundFromItsValues) {
  EXPECT_EQ(dateOrderOf({"03/04/2026", "03/28/2026"}), DateOrder::MonthFirst);
  EXPECT_EQ(dateOrderOf({"03/04/2026", "28/03/2026"}), DateOrder::DayFirst);
  EXPECT_EQ(dateOrderOf({"03/04/2026", "05/06/2026"}), DateOrder::Ambiguous);
  // 13 rules out month first and 28 rules out day first, so no single order fits the column.
  EXPECT_EQ(dateOrderOf({"13/04/2026", "05/28/2026"}), DateOrder::Ambiguous);
  EXPECT_EQ(dateOrderOf({"2026-03-04", "04.03.2026"}), DateOrder::Unknown);
}

// "12.345" is refused with a decimal point, while "12,345" is accepted there because its comma is
// grouping. In "(12.34) DR" the closing parenthesis is not last, so the parentheses are left among
// the digits and refused there.
TEST(StatementAmounts, BanksFormsReadToCentsAndEverythingElseIsRefused) {
  struct Case {
    std::string_view text;
    DecimalMark mark;
    bool read;
    std::int64_t cents;
  } cases[] = {
      {"1,234.56", DecimalMark::Point, true, 123456},
      {"1234.56", DecimalMark::Point, true, 123456},
      {"-12.34", DecimalMark::Point, true, -1234},
      {"(12.34)", DecimalMark::Point, true, -1234},
      {"12.34 DR", DecimalMark::Point, true, -1234},
      {"12.34 CR", DecimalMark::Point, true, 1234},
      {"12.34-", DecimalMark::Point, true, -1234},
      {"+5", DecimalMark::Point, true, 500},
      {"$-12.34", DecimalMark::Point, true, -1234},
      {"-$1,000", DecimalMark::Point, true, -100000},
      {".5", DecimalMark::Point, true, 50},
      {"1.234,56", DecimalMark::Comma, true, 123456},
      {"-84,20", DecimalMark::Comma, true, -8420},
      {"1 234,56 \xe2\x82\xac", DecimalMark::Comma, true, 123456},
      {"12,345", DecimalMark::Point, true, 1234500},
      {"12.345", DecimalMark::Point, false, 0},  // more than cents
      {"1,23.45", DecimalMark::Point, false, 0},
      {"1234.56", DecimalMark::Comma, false, 0},
      {"12.34.56", DecimalMark::Point, false, 0},
      {"--12", DecimalMark::Point, false, 0},
      {"(12.34) DR", DecimalMark::Point, false, 0},
      {"12a", DecimalMark::Point, false, 0},
      {"", DecimalMark::Point, false, 0},
      {"-", DecimalMark::Point, false, 0},
      {"1e5", DecimalMark::Point, false, 0},
      {"9999999999999", DecimalMark::Point, false, 0},
  };
  for (const Case& c : cases) {
    std::int64_t cents = 0;
    std::string why;
    EXPECT_EQ(readAmount(c.text, c.mark, cents, why), c.read) << c.text << ": " << why;
    // Cents are compared only after a successful read, so the 0 in the refused rows is just a
    // filler.
    if (c.read)
      EXPECT_EQ(cents, c.cents) << c.text;
    else
      EXPECT_FALSE(why.empty()) << c.text;
  }
}

TEST(StatementAmounts, TheDecimalMarkOfAColumnIsFoundFromItsValues) {
  EXPECT_EQ(decimalMarkOf({"1,234.56", "-3"}, ','), DecimalMark::Point);
  EXPECT_EQ(decimalMarkOf({"1.234,56", "-3"}, ','), DecimalMark::Comma);
  EXPECT_EQ(decimalMarkOf({"-84,20", "12"}, ';'), DecimalMark::Comma);
  // One value with a clear decimal point outweighs the comma that ';' would otherwise suggest.
  EXPECT_EQ(decimalMarkOf({"-84.2", "12"}, ';'), DecimalMark::Point);
  // "1,234" gives no vote, so here and in the next line the file's separator decides; both times
  // the mark in the value turns out to be grouping.
  EXPECT_EQ(decimalMarkOf({"1,234", "12"}, ','), DecimalMark::Point);
  EXPECT_EQ(decimalMarkOf({"1.234", "12"}, ';'), DecimalMark::Comma);
}

}  // namespace
}  // namespace statement
