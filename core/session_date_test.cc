/*
 * Checks the date rules and the number reading directly, then the whole question through a
 * scripted keyboard. In the screen tests a refused entry is followed by a wait for a key; with
 * none queued, console::ScriptEnded leaves the refusal screen in place to be compared row by row.
 */
#include "core/session_date.h"

#include <gtest/gtest.h>

#include <string>

#include "console/scripted_backend.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

TEST(SessionDate, AcceptanceRules) {
  const struct {
    const char* entry;
    bool accepted;
    int month;  // sessionMonth after the test
  } cases[] = {
      {"01-01-92", true, 1},
      {"1-01-92", false, 1},     // character 3 is a digit
      {"13-01-92", false, 13},   // month out of range
      {"00-10-92", false, 0},
      {"01-32-92", false, 1},    // day out of range
      {"01-00-92", false, 1},
      {"02-31-92", true, 2},     // the day is not held against the month
      {"01-01-1992", false, 1},  // 10 characters
      {"01-01-", true, 1},       // no year
      {" 1-01-92", true, 1},     // leading blank
      {"12-3 -xy", true, 12},    // the year may be anything
      {"", false, 0},
      {"ab-01-92", false, 0},    // no digits give 0
      {"01/01/92", false, 1},    // dashes are required
      {"01-01", false, 1},       // no sixth character
      {"-1-01-92", false, -1},
  };
  for (const auto& c : cases) {
    // No case expects 99, so a month left unwritten would be noticed, also for refused entries.
    std::int16_t month = 99;
    EXPECT_EQ(isAcceptedSessionDate(c.entry, month), c.accepted) << '"' << c.entry << '"';
    EXPECT_EQ(month, c.month) << '"' << c.entry << '"';
  }
}

TEST(SessionDate, NumericValueOfAPiece) {
  EXPECT_EQ(numericValueOf(" 7"), 7);
  // A sign counts only before the digits, so this dash ends the number; that is how "1-" from a
  // one-digit month still gives 1.
  EXPECT_EQ(numericValueOf("1-"), 1);
  EXPECT_EQ(numericValueOf("9."), 9);
  EXPECT_EQ(numericValueOf(".6"), 1);  // rounded to a whole number
  EXPECT_EQ(numericValueOf("x1"), 0);
  EXPECT_EQ(numericValueOf(""), 0);
  EXPECT_EQ(numericValueOf(std::string(30, '9')), 9000000000000000000L);  // kept inside a long
}

// Members are built in declaration order: the console takes the address of keys and the suite
// takes the console, so this order must stay.
struct DateFixture {
  console::ScriptedBackend keys;
  console::Console con{{}, &keys};
  Suite suite{con, testing_support::kTallysetLike};
  DateFixture() { suite.session.colours = defaultColourSettings(); }
  std::string row(int r) const { return console::rowText(con.screen, r); }
  // The text must not exceed 80 characters, since the unsigned subtraction would wrap to a huge
  // length.
  static std::string padded(const std::string& text) { return text + std::string(80 - text.size(), ' '); }
};

TEST(SessionDate, AsksUntilAnEntryIsAcceptedAndKeepsItAsTyped) {
  DateFixture t;
  t.keys.line("13-01-92");
  // Answers "Press any key to continue." after month 13 is refused; without it the first character
  // of the next line would be used up there.
  t.keys.type("x");
  t.keys.line(" 1-01-92");
  askSessionDate(t.suite);
  EXPECT_EQ(t.suite.session.sessionDate, " 1-01-92");
  EXPECT_EQ(t.suite.session.sessionMonth, 1);
  EXPECT_EQ(t.row(10), DateFixture::padded("Please enter the date (MM-DD-YY)"));
  EXPECT_EQ(t.row(11), DateFixture::padded(" 1-01-92")) << "typed on the next line, no prompt text";
  EXPECT_EQ(t.keys.keysLeft(), 0u);
}

TEST(SessionDate, RefusalScreenLayout) {
  {
    DateFixture t;
    t.keys.line("01-01-1992");
    EXPECT_THROW(askSessionDate(t.suite), console::ScriptEnded);
    // The third piece does not fit behind the second and starts on the next row.
    EXPECT_EQ(t.row(10), DateFixture::padded(" Your entry was 01-01-1992. Please enter in format MM-DD-YY"));
    // The first three pieces take 16 + 10 + 33 = 59 columns; the 24 of this one would reach 83,
    // past column 80. The two new lines then lead from row 11 to row 13.
    EXPECT_EQ(t.row(11), DateFixture::padded(" Jan. 1, 1992 = 01-01-92"));
    EXPECT_EQ(t.row(12), std::string(80, ' '));
    EXPECT_EQ(t.row(13), DateFixture::padded("Press any key to continue."));
  }
  {
    DateFixture t;
    // With an empty entry the pieces need 16 + 0 + 33 + 24 = 73 columns and stay on row 10, so the
    // key prompt moves up to row 12.
    t.keys.line("");
    EXPECT_THROW(askSessionDate(t.suite), console::ScriptEnded);
    EXPECT_EQ(t.row(10), DateFixture::padded(
                             " Your entry was . Please enter in format MM-DD-YY Jan. 1, 1992 = 01-01-92"));
    EXPECT_EQ(t.row(11), std::string(80, ' '));
    EXPECT_EQ(t.row(12), DateFixture::padded("Press any key to continue."));
  }
}

TEST(SessionDate, ShownInTheColoursSelectedBeforeIt) {
  DateFixture t;
  // Chosen before the call because askSessionDate selects no colour itself.
  console::setColour(t.con.screen, 14, 3);
  t.keys.line("99-99-99");
  EXPECT_THROW(askSessionDate(t.suite), console::ScriptEnded);
  EXPECT_EQ(console::cellAt(t.con.screen, 10, 2).fg, 14);
  EXPECT_EQ(console::cellAt(t.con.screen, 10, 2).bg, 3);
  // No text is written at row 1, so this background comes from clearing the screen in the current
  // colour.
  EXPECT_EQ(console::cellAt(t.con.screen, 1, 1).bg, 3);
}

}  // namespace
}  // namespace core
