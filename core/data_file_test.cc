/*
 * Exercises the reader and writer of the positional data file by turning data sets into text,
 * damaging or regrouping that text, and parsing it back. Most tests take a text from
 * formatBudgetData, change chosen lines by their 1-based number and check either the fields that
 * arrive or the exact refusal message. A filled data set gives the round trips recognisable
 * values, while a fresh one serves where only a few lines matter. Line numbers depend on the cycle
 * letter, so a change to the layout moves the numbers used throughout. The tests that touch the
 * disk work in a temporary directory of their own.
 */
#include "core/data_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

using testing_support::TempDir;
using testing_support::readFile;
using testing_support::writeFile;

// Converts the 1-based int counters to container indexes. A negative n would wrap to a huge index,
// so callers must pass 0 or more.
size_t at(int n) { return static_cast<size_t>(n); }

// A data set with every group filled with values of its own, carried fields
// included, so that a value landing in the wrong position shows.
BudgetData filledDataSet(std::string_view letter) {
  // The shape set here bounds the week loop below: five flags per item for W and B, two for S and
  // none for M.
  BudgetData data = freshDataSet(letter, 4);
  for (int i = 1; i <= kItemSlots; ++i) {
    auto& item = data.items[at(i)];
    item.itemCode = "C" + std::to_string(i);
    // Odd items get M and even ones Q, so a frequency that slips by one line no longer matches its
    // neighbour.
    item.frequency = i % 2 ? "M" : "Q";
    item.interestRate = .01f * static_cast<float>(i);
    item.escrow = 1.25f * static_cast<float>(i);
    item.payment = 100.5f + static_cast<float>(i);
    item.budgetFigure = -.5f * static_cast<float>(i);
    item.reserveHeld = 3;
    item.itemSpare = 1e-5f * static_cast<float>(i);
    // Amounts from 10,000,000 on are written in exponent form, here 2.5E+07, so the round trip
    // covers that form as well as the plain one.
    item.balance = 2.5e7f;
    item.arrears = -12.5f;
    // Alternates along both the items and the weeks: item 1 starts 0, 1, 0 and item 2 starts 1, 0,
    // 1. Shifting by one flag or by one item changes the pattern.
    for (int w = 1; w <= data.shape.dueWeeks; ++w) item.dueWeekFlag[at(w)] = static_cast<std::int16_t>((i + w) % 2);
    // The flag is 1 only when item and month are both odd, so even items hold twelve zeros.
    for (int m = 1; m <= 12; ++m) item.dueMonthFlag[at(m)] = static_cast<std::int16_t>((i * m) % 2);
    item.itemAuxNumber = static_cast<std::int16_t>(-i);
    // The comma must not split the text, the empty text must still take up a place, and the
    // leading blanks of the third text survive only because the writer puts quotes around it.
    item.itemAuxText[1] = "a, b";
    item.itemAuxText[2] = "";
    item.itemAuxText[3] = "  lead";
  }
  // Sevenths need more digits than the file keeps: 6/7 goes out as .8571429, so these fields test
  // rounding on writing.
  for (int c = 1; c <= 6; ++c) data.spareItemRow[at(c)] = static_cast<float>(c) / 7;
  for (int j = 1; j <= kIncomeSources; ++j) {
    data.incomes[at(j)] = {"IN" + std::to_string(j), 1.5f, -2.5f, 1234.56f * static_cast<float>(j)};
  }
  for (int k = 1; k <= kReserveAccounts; ++k) data.reserves[at(k)] = {"R" + std::to_string(k), 10.1f};
  for (int n = 1; n <= kAuxListLength; ++n) {
    data.auxListA[at(n)] = "A" + std::to_string(n);
    data.auxListB[at(n)] = "B,B" + std::to_string(n);
  }
  // Must stay within 0 to 38, or the reader would refuse the whole set and each round trip would
  // fail.
  data.itemCount = 17;
  data.timePaymentCount = 3;
  data.checkingBalance = 321.09f;
  // The lowest 16-bit value; auxFlagA below holds the highest, 32767. One step further either way
  // is an overflow for the reader.
  data.auxNumber = -32768;
  // The largest amount that seven digits can express in single precision. The next one,
  // 3.402824E+38, would already overflow when read back.
  data.auxAmount = 3.402823e38f;
  data.auxText = "x";
  data.budgetRevised = 1;
  data.auxFlagA = 32767;
  data.auxFlagB = -1;
  return data;
}

// Splits at CRLF only, so a lone line feed stays inside its line. Each round moves start two past
// the line end found; for "a\r\nb\r\n" it goes 0, 3, 6 and stops at the text's size. An unfinished
// last line is reported as a test failure and left out of the result.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  EXPECT_EQ(start, text.size()) << "the text ends with a line end";
  return lines;
}

// The text with line n (1-based) replaced.
std::string withLine(const std::string& text, int n, const std::string& line) {
  // Splits and rejoins the whole text, so the other lines keep their numbers. n must lie between 1
  // and the number of lines.
  std::vector<std::string> lines = linesOf(text);
  lines[at(n - 1)] = line;
  std::string out;
  for (const auto& l : lines) out += l + "\r\n";
  return out;
}

// Returns the first n lines with their line ends, so a reader that uses them up stands at the
// start of line n + 1. The text must have at least n lines, since a search that finds nothing is
// not checked.
std::string firstLines(const std::string& text, int n) {
  size_t pos = 0;
  for (int k = 0; k < n; ++k) pos = text.find("\r\n", pos) + 2;
  return text.substr(0, pos);
}



// Compares text with text, not field with field: amounts are rounded to seven digits on the first
// writing, and from then on nothing may change.
TEST(DataFileLayout, RoundTripIsByteIdenticalForEveryCycle) {
  for (const char* letter : {"W", "B", "S", "M"}) {
    const std::string written = formatBudgetData(filledDataSet(letter));
    // The one-argument formatBudgetData answers data it cannot store with an empty text, so this
    // stops the test if the filled set itself was refused.
    ASSERT_FALSE(written.empty()) << letter;
    EXPECT_EQ(linesOf(written).size(), at(layoutLineCount(letter))) << letter;
    BudgetData read;
    ASSERT_TRUE(parseBudgetData(written, read, "BUDGDATA").ok) << letter;
    EXPECT_EQ(read.programType, letter);
    EXPECT_EQ(read.shape, cycleShapeFor(letter));
    EXPECT_EQ(formatBudgetData(read), written) << letter;
  }
  // W and B add 38 * 5 week flags and a table of 5 * 4 to the common 1130 lines, which makes 1340.
  // S adds 38 * 2 and 2 * 2, which makes 1210.
  EXPECT_EQ(layoutLineCount("W"), 1340);
  EXPECT_EQ(layoutLineCount("B"), 1340);
  EXPECT_EQ(layoutLineCount("S"), 1210);
  EXPECT_EQ(layoutLineCount("M"), 1130);
}

TEST(DataFileLayout, CarriedFieldsAreKeptExactly) {
  const BudgetData data = filledDataSet("W");
  BudgetData read;
  ASSERT_TRUE(parseBudgetData(formatBudgetData(data), read, "BUDGDATA").ok);
  EXPECT_EQ(read.items[5].itemAuxText[1], "a, b");
  EXPECT_EQ(read.items[5].itemAuxText[2], "");
  EXPECT_EQ(read.items[5].itemAuxText[3], "  lead");
  EXPECT_EQ(read.items[38].itemAuxNumber, -38);
  // The expected value is the decimal the file holds, read back to the nearest single-precision
  // value; the product computed in filledDataSet need not have the same bits.
  EXPECT_EQ(read.items[38].itemSpare, 38e-5f);
  EXPECT_EQ(read.spareItemRow[6], .8571429f);  // 6/7 is stored to 7 digits
  EXPECT_EQ(read.auxListB[52], "B,B52");
  EXPECT_EQ(read.auxNumber, -32768);
  EXPECT_EQ(read.auxAmount, 3.402823e38f);
  EXPECT_EQ(read.auxFlagA, 32767);
  EXPECT_EQ(read.auxFlagB, -1);
  EXPECT_EQ(read.incomes[6].incomeExtra2, -2.5f);
}

TEST(DataFileLayout, ValuesStandAtTheirLines) {
  BudgetData data = freshDataSet("W", 3);
  data.items[1].dueWeekFlag[2] = 1;
  data.weeksBehindTable[5][4] = -7;
  data.reserves[5] = {"CAR", 12.5f};
  // Index n - 1 holds line n. The expected numbers pin the file format itself, which a round trip
  // cannot do: a writer and reader that moved a field together would still agree.
  const std::vector<std::string> w = linesOf(formatBudgetData(data));
  EXPECT_EQ(w[0], "\"W\"");
  EXPECT_EQ(w[1], "\"-----\"");
  EXPECT_EQ(w[115], "\"\"");  // line 116: the first income code, never entered
  EXPECT_EQ(w[373], "\"0\"");  // line 374: the first frequency
  EXPECT_EQ(w[411], "\"\",0");
  EXPECT_EQ(w[415], "\"CAR\",12.5");
  EXPECT_EQ(w[417], "1");  // line 418: dueWeekFlag[1][2]
  EXPECT_EQ(w[1081], "-7");  // line 1082: weeksBehindTable[5][4]
  EXPECT_EQ(w[1338], "3,38,0,0,0,0,0,0,0,0,0,\"0\",0");
  EXPECT_EQ(w[1339], "1,0,0,0");

  BudgetData twice = freshDataSet("S");
  twice.items[38].dueWeekFlag[2] = 1;
  twice.items[1].dueMonthFlag[1] = 1;
  twice.weeksBehindTable[2][2] = 9;
  const std::vector<std::string> s = linesOf(formatBudgetData(twice));
  // With two flags per item the block takes 76 lines, 417 to 492, so the month flags begin at 493
  // instead of 607.
  EXPECT_EQ(s[491], "1");  // line 492: the last half-month flag
  EXPECT_EQ(s[492], "1");  // line 493: dueMonthFlag[1][1]
  EXPECT_EQ(s[951], "9");  // line 952: the last of 4 weeks-behind lines
}

TEST(DataFileLayout, LowerCaseLetterGetsTheMonthlyLayout) {
  BudgetData data;
  createTables(data, "w");
  const std::string written = formatBudgetData(data);
  EXPECT_EQ(linesOf(written).size(), 1130u);
  BudgetData read;
  ASSERT_TRUE(parseBudgetData(written, read, "BUDGDATA").ok);
  EXPECT_EQ(read.programType, "w");
  // The default shape has no week flags and no weeks-behind table, which leaves just the 1130
  // common lines.
  EXPECT_EQ(read.shape, CycleShape{});
}

TEST(DataFileReader, IsAStreamThatIgnoresWhatFollowsTheLayout) {
  const BudgetData data = filledDataSet("W");
  const std::string written = formatBudgetData(data);
  // The same values grouped differently, with blanks in front and LF-only line ends.
  std::string regrouped;
  // The length before each append picks the separator, giving an irregular mix of commas and line
  // feeds. Blanks outside the quotes must be skipped, while those inside a text such as "  lead"
  // must be kept.
  for (const auto& line : linesOf(written)) regrouped += "  " + line + (regrouped.size() % 3 ? "," : "\n");
  BudgetData read;
  ASSERT_TRUE(parseBudgetData(regrouped + "\"more\"\r\njunk,,\r\n", read, "BUDGDATA").ok);
  EXPECT_EQ(formatBudgetData(read), written);
}

TEST(DataFileReader, UnquotedTextsAndRoundedIntegers) {
  std::string text = formatBudgetData(freshDataSet("W"));
  text = withLine(text, 2, "RENT  ");            // unquoted: up to the line end
  text = withLine(text, 412, "SAVE,12.5");       // unquoted text then an amount
  text = withLine(text, 417, "2.5");             // integers round to the nearest
  // Halves round away from zero: 2.5 arrives as 3 and -2.5 as -3, where rounding to even would
  // give 2 and -2.
  text = withLine(text, 418, "-2.5");
  // Blanks around a number and an exponent are accepted even for an integer field; 1.4 then rounds
  // to 1.
  text = withLine(text, 419, " 1.4E0 ");
  text = withLine(text, 1340, "1,0,7,\"x\"");    // ends before its last value
  BudgetData read;
  Status status = parseBudgetData(text, read, "BUDGDATA");
  // The refusal falls on the last value of the layout, so all the unusual forms before it have
  // already been accepted.
  EXPECT_EQ(status.message, "BUDGDATA line 1340: \"x\" stands where a number belongs");
  text = withLine(text, 1340, "1,0,7,-1");
  ASSERT_TRUE(parseBudgetData(text, read, "BUDGDATA").ok);
  EXPECT_EQ(read.items[1].itemCode, "RENT  ");
  EXPECT_EQ(read.reserves[1].reserveCode, "SAVE");
  EXPECT_EQ(read.reserves[1].reserveAmount, 12.5f);
  EXPECT_EQ(read.items[1].dueWeekFlag[1], 3);
  EXPECT_EQ(read.items[1].dueWeekFlag[2], -3);
  EXPECT_EQ(read.items[1].dueWeekFlag[3], 1);
  EXPECT_EQ(read.auxFlagA, 7);
}

// A hand-edited file can hold anything: only the item count, which bounds
// every loop over the items, is refused; the rest is kept as it stands.
TEST(DataFileReader, KeepsOddValuesButRefusesAnItemCountBeyondTheTable) {
  const std::string fresh = formatBudgetData(freshDataSet("W"));
  std::string odd = withLine(fresh, 374, "\"Z\"");
  odd = withLine(odd, 417, "9");
  // Zero items is the lower limit and allowed. The 500 behind it is kept because the reader checks
  // the range of the item count alone.
  odd = withLine(odd, 1339, "3,0,500,0,0,0,0,0,0,0,0,\"0\",0");
  BudgetData read;
  ASSERT_TRUE(parseBudgetData(odd, read, "BUDGDATA").ok);
  EXPECT_EQ(read.items[1].frequency, "Z");
  EXPECT_EQ(read.items[1].dueWeekFlag[1], 9);
  EXPECT_EQ(read.timePaymentCount, 500);
  EXPECT_EQ(read.itemCount, 0);
  // A carried text of the longest length is kept, and written back as it was.
  const std::string longest = withLine(fresh, 1235, "\"" + std::string(255, 'L') + "\"");
  // 255 characters is exactly the limit; badFiles holds the refused neighbour with 256.
  ASSERT_TRUE(parseBudgetData(longest, read, "BUDGDATA").ok);
  EXPECT_EQ(formatBudgetData(read), longest);
  // 39 and -1 lie just outside the range. 32767 still fits 16 bits, so it passes the integer read
  // and is stopped by the range check; 32768 would be reported as Overflow instead.
  for (const char* count : {"39", "-1", "32767"}) {
    const std::string bad = withLine(fresh, 1339, std::string("3,") + count + ",0,0,0,0,0,0,0,0,0,\"0\",0");
    EXPECT_EQ(parseBudgetData(bad, read, "BUDGDATA").message,
              std::string("BUDGDATA line 1339: item count ") + count +
                  " is outside 0..38 (a budget holds at most 38 items)");
  }
}

// One damaged text with the full message expected for it; what only labels a failing case.
struct BadFile {
  const char* what;
  std::string text;
  const char* message;
};

std::vector<BadFile> badFiles() {
  const std::string w = formatBudgetData(freshDataSet("W"));
  std::string noFinalLineEnd = firstLines(w, 416);
  noFinalLineEnd.resize(noFinalLineEnd.size() - 2);
  return {
      {"ends before its layout", firstLines(w, 416), "BUDGDATA line 417: Input past end of file"},
      {"last line without line end", noFinalLineEnd, "BUDGDATA line 417: Input past end of file"},
      {"empty", "", "BUDGDATA line 1: Input past end of file"},
      {"last line short", firstLines(w, 1339) + "1,0,0", "BUDGDATA line 1341: Input past end of file"},
      {"16-bit flag too large", withLine(w, 417, "32768"), "BUDGDATA line 417: Overflow"},
      {"negative flag too large", withLine(w, 607, "-40000"), "BUDGDATA line 607: Overflow"},
      {"amount beyond single precision", withLine(w, 140, "3.5E+38"), "BUDGDATA line 140: Overflow"},
      {"amount beyond double", withLine(w, 140, "1E+999"), "BUDGDATA line 140: Overflow"},
      {"word for an amount", withLine(w, 140, "abc"), "BUDGDATA line 140: \"abc\" stands where a number belongs"},
      {"number with junk", withLine(w, 1062, "12x"), "BUDGDATA line 1062: \"12x\" stands where a number belongs"},
      {"quoted number", withLine(w, 40, "\"5\""), "BUDGDATA line 40: \"5\" stands where a number belongs"},
      {"infinity", withLine(w, 40, "inf"), "BUDGDATA line 40: \"inf\" stands where a number belongs"},
      {"empty line for a number", withLine(w, 41, ""), "BUDGDATA line 41: a number is missing"},
      // The quoted text runs on to the quote on the next line: every later
      // value moves up one place, and the lines are still counted as the
      // file has them (line 116 holds the first income code).
      // A quoted text that runs on to the next line would hold a line break
      // the writer cannot store again.
      {"text across a line end", withLine(withLine(w, 2, "\"AB"), 3, "CD\""),
       "BUDGDATA line 2: a text holds a double quote or a line break, which the data file cannot store"},
      {"unquoted text with a quote", withLine(w, 2, "AB\"C"),
       "BUDGDATA line 2: a text holds a double quote or a line break, which the data file cannot store"},
      {"text never closed", firstLines(w, 1337) + "\"open\r\n1,2\r\n",
       "BUDGDATA line 1338: Input past end of file (the text begun here has no closing double quote)"},
      // Terminal commands in a damaged value are quoted escaped, never sent.
      {"terminal commands for an amount", withLine(w, 140, "\x1b]0;PWNED\x07\x1b[2J"),
       "BUDGDATA line 140: \"\\x1b]0;PWNED\\x07\\x1b[2J\" stands where a number belongs"},
      {"high bytes and a backslash for an amount", withLine(w, 141, "\x9b\\2J"),
       "BUDGDATA line 141: \"\\x9b\\\\2J\" stands where a number belongs"},
      // No text of the suite is longer than 255 characters; a longer one
      // would not fit the hand-over of the next switch.
      {"item code too long", withLine(w, 5, "\"" + std::string(256, 'A') + "\""),
       "BUDGDATA line 5: itemCode[4] is 256 characters long; a text holds at most 255"},
      {"carried text far too long", withLine(w, 1300, std::string(2 << 20, 'B')),
       "BUDGDATA line 1300: auxListB[14] is 2097152 characters long; a text holds at most 255"},
      {"cycle letter too long", withLine(w, 1, std::string(300, 'W')),
       "BUDGDATA line 1: programType is 300 characters long; a text holds at most 255"},
  };
}

TEST(DataFileReader, BadFilesGetAMessageNamingTheLine) {
  for (const BadFile& bad : badFiles()) {
    // Starts as B while the damaged texts derive from a W file, so a partly read file that reached
    // data would show in the last check.
    BudgetData data = freshDataSet("B");
    const Status status = parseBudgetData(bad.text, data, "BUDGDATA");
    EXPECT_FALSE(status.ok) << bad.what;
    EXPECT_EQ(status.message, bad.message) << bad.what;
    EXPECT_EQ(data.programType, "B") << bad.what << ": a refused file leaves the data set as it was";
  }
}

TEST(DataFileReader, ReadingABadFileChangesNothingOnDisk) {
  TempDir dir;
  BudgetData data;
  EXPECT_EQ(readBudgetData(dir.path(), data).message, "BUDGDATA: File not found");
  std::string letter;
  EXPECT_EQ(readProgramType(dir.path(), letter).message, "BUDGDATA: File not found");
  const std::string truncated = firstLines(formatBudgetData(freshDataSet("W")), 416);
  writeFile(dir / "BUDGDATA", truncated);
  EXPECT_EQ(readBudgetData(dir.path(), data).message, "BUDGDATA line 417: Input past end of file");
  EXPECT_EQ(readFile(dir / "BUDGDATA"), truncated);
  // Still one entry: a failed read leaves no extra file beside BUDGDATA.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  // Succeeds on the truncated file because only the first value is read; the rest of the layout is
  // not looked at.
  ASSERT_TRUE(readProgramType(dir.path(), letter).ok);
  EXPECT_EQ(letter, "W");
  writeFile(dir / "other", truncated);
  // This function puts the path in front of the message instead of the fixed name BUDGDATA.
  EXPECT_EQ(readBudgetDataFile(dir / "other", data).message,
            (dir / "other").string() + " line 417: Input past end of file");
}

TEST(DataFileWriter, RefusesTextsThatWouldShiftTheFile) {
  const struct {
    // Puts one value that cannot be stored into a fresh set. The payment case multiplies 1e30 by
    // itself, which exceeds single precision and gives infinity.
    void (*spoil)(BudgetData&);
    const char* message;
  } cases[] = {
      {[](BudgetData& d) { d.items[3].itemCode = "A\"B"; },
       "BUDGDATA: itemCode[3] holds a double quote, which the data file cannot store"},
      {[](BudgetData& d) { d.incomes[2].incomeCode = "PAY\r\n"; },
       "BUDGDATA: incomeCode[2] holds a line break, which the data file cannot store"},
      {[](BudgetData& d) { d.items[38].itemAuxText[3] = "\n"; },
       "BUDGDATA: itemAuxText[38][3] holds a line break, which the data file cannot store"},
      {[](BudgetData& d) { d.auxText = "\""; },
       "BUDGDATA: auxText holds a double quote, which the data file cannot store"},
      {[](BudgetData& d) { d.items[7].payment = 1e30f * 1e30f; },
       "BUDGDATA: payment[7] is not a finite amount, which the data file cannot store"},
      {[](BudgetData& d) { d.items[1].itemAuxText[1] = std::string(256, 'x'); },
       "BUDGDATA: itemAuxText[1][1] holds more than 255 characters, which the data file cannot store"},
  };
  TempDir dir;
  const std::string old = formatBudgetData(freshDataSet("W"));
  writeFile(dir / "BUDGDATA", old);
  for (const auto& c : cases) {
    // A new set for each case, because the writer keeps only its first refusal and an earlier
    // spoiled field would hide a later one.
    BudgetData data = freshDataSet("W");
    c.spoil(data);
    std::string out = "untouched";
    EXPECT_EQ(formatBudgetData(data, out, "BUDGDATA").message, c.message);
    // The writer builds the text in a buffer of its own and hands it over only on success, so the
    // caller's string survives a refusal.
    EXPECT_EQ(out, "untouched");
    EXPECT_EQ(formatBudgetData(data), "");
    // Formatting comes before any file is opened for writing, so the refusal has the same message
    // and the old file stays byte for byte.
    EXPECT_EQ(writeDataFile(dir.path(), data).message, c.message);
    EXPECT_EQ(readFile(dir / "BUDGDATA"), old);
  }
}

}  // namespace
}  // namespace core
