/*
 * Tests the export from both ends: the CSV and JSON writers are called directly on a data set
 * built in memory, then the whole command is run on files in a temporary directory. Most tests
 * start from the same fixture and change a few fields, so a new value there shifts the expected
 * text of several tests. CSV is compared as text, while JSON is parsed by a small reader defined
 * here, which keeps numbers as their written digits so that the form of an amount can be checked
 * and not just its value.
 */
#include "budgdata/export.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "budgdata/csv_text.h"
#include "budgdata/json_text.h"
#include "budgdata/slots_test_fixture.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace {

// A weekly budget whose figures need every amount form of the data file:
// 25.01 (no float noise), .16 (no leading zero), 1.5E+07 (exponent form).
core::BudgetData exportFixture() {
  core::BudgetData data = core::freshDataSet("W");
  // Items 1 to 3 are in use. Their budget figures, 25.01 + 2 + 40, give the totalExpenses of 67.01
  // that the scalar and JSON tests expect.
  data.itemCount = 3;
  auto& car = data.items[1];
  car.itemCode = "CAR";
  car.frequency = "M";
  car.payment = 100;
  car.budgetFigure = 25.01f;
  car.interestRate = .16f;
  car.balance = 1.5e7f;
  car.arrears = -50.02f;
  auto& gift = data.items[2];
  gift.itemCode = "A,B";  // a quoted text of the data file may hold a comma
  gift.frequency = "A";
  gift.budgetFigure = 2;
  data.items[3].itemCode = "MISC";
  data.items[3].frequency = "I";
  data.items[3].budgetFigure = 40;
  data.timePaymentCount = 1;
  // Rows 1 and 4 are in use, with row 2 marked empty between them, so the tests can tell a row's
  // own number from its place in the output. The figures 500 + 12.5 make the expected totalIncome
  // of 512.5, and 512.5 - 67.01 the freeAmount of 445.49.
  data.incomes[1] = {"JOB", 0, 0, 500};
  data.incomes[2] = {"-----", 0, 0, 0};
  data.incomes[4] = {std::string("CAF\x82", 4), 0, 0, 12.5f};
  data.reserves[1] = {"INS", 100};
  data.reserves[3] = {"TAX", .5f};
  // The savings figures agree with each other: the two reserves, 100 + .5, are totalReserves, and
  // 1000 - 100.5 leaves freeSavings at 899.5.
  data.totalSavings = 1000;
  data.totalReserves = 100.5f;
  data.freeSavings = 899.5f;
  data.checkingBalance = 250.5f;
  return data;
}

// A string stream does no newline translation, so the CR LF ends can be compared exactly as
// written.
std::string csvOf(const core::BudgetData& data, tools::CsvTable table) {
  std::ostringstream out;
  tools::writeCsvTable(data, table, out);
  return out.str();
}

TEST(BudgdataExportCsv, FieldsWithCommaQuoteOrLineEndAreQuoted) {
  // A quote inside a field is doubled and the whole field wrapped, so say "hi" gains six
  // characters. A leading blank alone does not call for quotes.
  const struct {
    std::string text, field;
  } cases[] = {
      {"GAS", "GAS"},
      {"", ""},
      {"A,B", "\"A,B\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\r\n", "\"two\r\n\""},
      {"one\nline", "\"one\nline\""},
      {" lead", " lead"},
  };
  for (const auto& c : cases) EXPECT_EQ(tools::csvField(c.text), c.field) << c.text;
}

TEST(BudgdataExportCsv, ItemsTableHasHeaderCrlfEndsAndTheFileAmountForms) {
  EXPECT_EQ(csvOf(exportFixture(), tools::CsvTable::Items),
            "number,itemCode,frequency,payment,budgetFigure,arrears,interestRate,escrow,balance,"
            "reserveHeld\r\n"
            "1,CAR,M,100,25.01,-50.02,.16,0,1.5E+07,0\r\n"
            "2,\"A,B\",A,0,2,0,0,0,0,0\r\n"
            "3,MISC,I,0,40,0,0,0,0,0\r\n");
}

// Only the items in use: a fresh data set (38 vacant slots) has none, a
// vacant slot inside the list is left out, a blank item is kept (its code
// "-----" and frequency "-" mark it, as texts: "'-----" and "'-").
// A text that a spreadsheet would run as a formula is written as a text;
// amounts, negative ones too, stay numbers.
TEST(BudgdataExportCsv, TextsThatASpreadsheetWouldRunStayTexts) {
  // The apostrophe goes in first and the quoting is applied to the result, so in "=A,B" it ends up
  // inside the quotes. Only the first character counts: "CAR=" is left alone. A leading tab gets
  // the apostrophe but no quotes, while a leading CR gets both.
  const struct {
    std::string text, cell;
  } cases[] = {
      {"=1+1", "'=1+1"},   {"+CAR", "'+CAR"}, {"-5", "'-5"}, {"@SUM", "'@SUM"},     {"\tX", "'\tX"},
      {"\rX", "\"'\rX\""}, {"CAR=", "CAR="},  {"", ""},      {"=A,B", "\"'=A,B\""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tools::csvField(tools::spreadsheetText(c.text)), c.cell) << c.text;

  core::BudgetData data = exportFixture();
  // With the count at 1, items 2 and 3 of the fixture drop out of the table although their slots
  // are still filled.
  data.itemCount = 1;
  tools::testing::setSlot(data.items[1], "=1+1", "@");
  // Set after setSlot, which leaves the slot's amounts at 0: the expected row has 0 where the
  // fixture had a payment of 100 and a budget figure of 25.01.
  data.items[1].arrears = -40;
  data.reserves[1] = {"+INS", -12.5f};
  data.auxText = "=HYPERLINK(1)";
  const std::string items = csvOf(data, tools::CsvTable::Items);
  // The leading CR LF in the search text pins the match to the start of a record, so the same text
  // in the middle of a row would not pass.
  EXPECT_NE(items.find("\r\n1,'=1+1,'@,0,0,-40,"), std::string::npos) << items;
  EXPECT_NE(csvOf(data, tools::CsvTable::Reserves).find("\r\n1,'+INS,-12.5\r\n"),
            std::string::npos);
  EXPECT_NE(csvOf(data, tools::CsvTable::Scalars).find("\r\nauxText,'=HYPERLINK(1)\r\n"),
            std::string::npos);
}

TEST(BudgdataExportCsv, ItemsTableListsTheItemsInUse) {
  const std::string header =
      "number,itemCode,frequency,payment,budgetFigure,arrears,interestRate,escrow,balance,"
      "reserveHeld\r\n";
  for (const char* cycle : {"W", "B", "S", "M"})
    EXPECT_EQ(csvOf(core::freshDataSet(cycle), tools::CsvTable::Items), header) << cycle;

  core::BudgetData data = exportFixture();
  data.itemCount = 4;
  // Slots 2 and 3 have the same code and differ only in frequency: "-" makes a blank item, which
  // is listed, and "0" a vacant slot, which is not. Item 4 keeps its number 4 after the gap, so
  // numbers are slots and not a running count.
  tools::testing::setSlot(data.items[2], "-----", "-");
  tools::testing::setSlot(data.items[3], "-----", "0");
  tools::testing::setSlot(data.items[4], "MISC", "I");
  EXPECT_EQ(csvOf(data, tools::CsvTable::Items), header +
                                                     "1,CAR,M,100,25.01,-50.02,.16,0,1.5E+07,0\r\n"
                                                     "2,'-----,'-,0,0,0,0,0,0,0\r\n"
                                                     "4,MISC,I,0,0,0,0,0,0,0\r\n");
}

// Only rows in use; PC characters above 127 as UTF-8 of what the screen shows.
TEST(BudgdataExportCsv, IncomeAndReserveTablesListRowsInUse) {
  // The code's byte 82 hex comes out as the two UTF-8 bytes of U+00E9. Row 2, with code "-----",
  // is missing, and so is each row the fixture left unset.
  EXPECT_EQ(csvOf(exportFixture(), tools::CsvTable::Income),
            "number,incomeCode,incomeFigure\r\n1,JOB,500\r\n4,CAF\u00E9,12.5\r\n");
  EXPECT_EQ(csvOf(exportFixture(), tools::CsvTable::Reserves),
            "number,reserveCode,reserveAmount\r\n1,INS,100\r\n3,TAX,.5\r\n");
}

TEST(BudgdataExportCsv, ScalarsTableEndsWithTheWorkedOutFigures) {
  const std::string csv = csvOf(exportFixture(), tools::CsvTable::Scalars);
  // Only the two ends of the table are pinned, so scalars in the middle can be added without
  // touching this test.
  EXPECT_TRUE(csv.starts_with("name,value\r\nprogramType,W\r\nbackupMode,3\r\nitemCount,3\r\n"))
      << csv;
  EXPECT_TRUE(csv.ends_with("totalIncome,512.5\r\ntotalExpenses,67.01\r\nfreeAmount,445.49\r\n"))
      << csv;
}

// A small strict JSON reader, enough to prove the export is one valid object
// and to read its values back.
struct Json {
  // A Bool records its kind but not which word was read. Null is also the starting kind, so a
  // value that was never filled in looks like a null.
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  std::string number;  // the digits as written
  std::u32string string;
  std::vector<Json> array;
  std::map<std::string, Json> object;

  // at() throws for a missing name, so a field absent from the export fails the test instead of
  // reading as an empty value.
  const Json& operator[](const std::string& name) const { return object.at(name); }
};

// A recursive descent reader over one position, at_, that moves only forward. A read function that
// returns false leaves the position and the value half done, which is harmless because
// readDocument then drops the whole tree. It holds a view, so the text must outlive the reader.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : text_(text) {}

  // The one value of the text, or none when it is not valid JSON.
  std::unique_ptr<Json> readDocument() {
    auto value = std::make_unique<Json>();
    if (!readValue(*value)) return nullptr;
    skipBlanks();
    // Anything but blanks after the first value makes the text invalid, which is how "{} {}" is
    // refused.
    return at_ == text_.size() ? std::move(value) : nullptr;
  }

 private:
  void skipBlanks() {
    while (at_ < text_.size() &&
           std::string_view(" \t\r\n").find(text_[at_]) != std::string_view::npos)
      ++at_;
  }
  // Blanks are skipped even when the character does not match, but the character itself is
  // consumed only on a match, so callers can try one mark after another.
  bool take(char c) {
    skipBlanks();
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  bool readWord(std::string_view word) {
    if (text_.substr(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }
  bool readValue(Json& value) {
    skipBlanks();
    if (at_ >= text_.size()) return false;
    const char c = text_[at_];
    if (c == '{') return readObject(value);
    if (c == '[') return readArray(value);
    if (c == '"') {
      value.kind = Json::Kind::String;
      return readString(value.string);
    }
    if (c == 't' || c == 'f') {
      value.kind = Json::Kind::Bool;
      return readWord(c == 't' ? "true" : "false");
    }
    if (c == 'n') return readWord("null");
    // Whatever is left must be a number. An amount such as .16 is refused there for want of a
    // digit before the point.
    return readNumber(value);
  }
  bool readObject(Json& value) {
    value.kind = Json::Kind::Object;
    ++at_;
    if (take('}')) return true;
    // After a comma another member must follow, so the trailing comma in {"a":1,} fails at
    // readString. A name that occurs twice keeps its last value.
    do {
      std::u32string name;
      skipBlanks();
      if (!readString(name) || !take(':')) return false;
      Json member;
      if (!readValue(member)) return false;
      value.object[std::string(name.begin(), name.end())] = std::move(member);
    } while (take(','));
    return take('}');
  }
  bool readArray(Json& value) {
    value.kind = Json::Kind::Array;
    ++at_;
    if (take(']')) return true;
    do {
      value.array.emplace_back();
      if (!readValue(value.array.back())) return false;
    } while (take(','));
    return take(']');
  }
  bool readHex(unsigned& unit) {
    if (at_ + 4 > text_.size()) return false;
    unit = 0;
    for (int k = 0; k < 4; ++k) {
      const char h = text_[at_++];
      const int digit = h >= '0' && h <= '9'   ? h - '0'
                        : h >= 'A' && h <= 'F' ? h - 'A' + 10
                        : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                               : -1;
      if (digit < 0) return false;
      // Four digits build up from the left: 00E9 gives 0, 0, 14, then 14 * 16 + 9 = 233.
      unit = unit * 16 + static_cast<unsigned>(digit);
    }
    return true;
  }
  bool readString(std::u32string& out) {
    if (at_ >= text_.size() || text_[at_] != '"') return false;
    ++at_;
    while (at_ < text_.size()) {
      const unsigned char c = static_cast<unsigned char>(text_[at_++]);
      if (c == '"') return true;
      if (c < 0x20 || c >= 0x80) return false;  // the export writes ASCII only
      if (c != '\\') {
        out += static_cast<char32_t>(c);
        continue;
      }
      if (at_ >= text_.size()) return false;
      const char e = text_[at_++];
      // The two strings run in parallel: the letter at index k of the first stands for the
      // character at index k of the second, so they must be changed together.
      const std::string_view simple = "\"\\/bfnrt";
      const std::u32string_view meant = U"\"\\/\b\f\n\r\t";
      if (const size_t k = simple.find(e); k != std::string_view::npos) {
        out += meant[k];
      } else if (e == 'u') {
        unsigned unit = 0;
        if (!readHex(unit)) return false;
        // A character above FFFF is written as two escapes, a high half that must be followed by a
        // low one. For D83D DE00 this gives 10000 + (3D << 10) + 200 = 1F600, all in hex.
        if (unit >= 0xD800 && unit < 0xDC00) {
          unsigned low = 0;
          if (!readWord("\\u") || !readHex(low) || low < 0xDC00 || low >= 0xE000) return false;
          unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
        out += static_cast<char32_t>(unit);
      } else {
        return false;
      }
    }
    return false;
  }
  bool readNumber(Json& value) {
    const size_t start = at_;
    const auto digits = [&] {
      const size_t from = at_;
      while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
      return at_ - from;
    };
    if (at_ < text_.size() && text_[at_] == '-') ++at_;
    const size_t wholeStart = at_;
    const size_t whole = digits();
    // A whole part may be a lone 0 but may not begin with one: 0.16 passes, 01 does not. The
    // exponent has no such rule, so 1.5E+07 is valid.
    if (whole == 0 || (whole > 1 && text_[wholeStart] == '0')) return false;
    if (at_ < text_.size() && text_[at_] == '.') {
      ++at_;
      if (digits() == 0) return false;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
      ++at_;
      if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) ++at_;
      if (digits() == 0) return false;
    }
    value.kind = Json::Kind::Number;
    value.number = std::string(text_.substr(start, at_ - start));
    return true;
  }

  std::string_view text_;
  size_t at_ = 0;
};

std::unique_ptr<Json> jsonOf(const core::BudgetData& data, std::string* text = nullptr) {
  std::ostringstream out;
  tools::writeJsonExport(data, out);
  // Filled before parsing, so a test can show the text in its failure message even when the result
  // is null.
  if (text) *text = out.str();
  // The temporary string lives to the end of this statement, long enough for the reader's view,
  // and the returned tree owns copies of what it read.
  return JsonReader(out.str()).readDocument();
}

TEST(BudgdataExportJson, TheTinyReaderRefusesWhatIsNotJson) {
  for (const std::string_view bad : {"{", "{\"a\":.16}", "{\"a\":1,}", "[1 2]", "\"\x01\"", "{} {}",
                                     "{\"a\":01}", "{\"a\":1.}", "\"\\x\""})
    EXPECT_EQ(JsonReader(bad).readDocument(), nullptr) << bad;
  EXPECT_NE(JsonReader("{\"a\": [0.16, -0.5, 1.5E+07, null, \"\\u00E9\"]}").readDocument(),
            nullptr);
}

// The whole data set: every income row and reserve account, used or not.
TEST(BudgdataExportJson, OneValidObjectWithScalarsAndTheThreeTables) {
  std::string text;
  const std::unique_ptr<Json> json = jsonOf(exportFixture(), &text);
  ASSERT_NE(json, nullptr) << text;
  ASSERT_EQ(json->kind, Json::Kind::Object);
  EXPECT_EQ((*json)["programType"].string, U"W");
  EXPECT_EQ((*json)["itemCount"].number, "3");
  EXPECT_EQ((*json)["checkingBalance"].number, "250.5");
  EXPECT_EQ((*json)["freeSavings"].number, "899.5");
  EXPECT_EQ((*json)["totalIncome"].number, "512.5");
  EXPECT_EQ((*json)["totalExpenses"].number, "67.01");
  EXPECT_EQ((*json)["freeAmount"].number, "445.49");
  ASSERT_EQ((*json)["items"].array.size(), 3u);
  ASSERT_EQ((*json)["incomeSources"].array.size(), 6u);
  ASSERT_EQ((*json)["reserveAccounts"].array.size(), 5u);
  // JSON arrays count from 0 and rows from 1, so index 3 is row 4. Row 2 is present here with its
  // "-----" code, whereas the CSV leaves it out.
  EXPECT_EQ((*json)["incomeSources"].array[3]["number"].number, "4");
  EXPECT_EQ((*json)["incomeSources"].array[1]["incomeCode"].string, U"-----");
  EXPECT_EQ((*json)["reserveAccounts"].array[2]["reserveAmount"].number, "0.5");
}

// The digits of the data file, with the leading 0 JSON needs.
TEST(BudgdataExportJson, AmountsKeepTheDigitsOfTheDataFile) {
  const std::unique_ptr<Json> json = jsonOf(exportFixture());
  ASSERT_NE(json, nullptr);
  const Json& car = (*json)["items"].array[0];
  EXPECT_EQ(car["budgetFigure"].number, "25.01");
  EXPECT_EQ(car["interestRate"].number, "0.16");
  EXPECT_EQ(car["balance"].number, "1.5E+07");
  EXPECT_EQ(car["arrears"].number, "-50.02");
  EXPECT_EQ(car["payment"].number, "100");
}

TEST(BudgdataExportJson, AmountTextBecomesAJsonNumber) {
  const struct {
    std::string_view amountText;
    std::optional<std::string> number;
  } cases[] = {
      {"0", "0"},
      {".16", "0.16"},
      {"-.5", "-0.5"},
      {"25.01", "25.01"},
      {"1.5E+07", "1.5E+07"},
      {"-2.5E-03", "-2.5E-03"},
      {"1234.56", "1234.56"},
      {"1.E+07", std::nullopt},
      {"inf", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tools::jsonNumberOfAmountText(c.amountText), c.number) << c.amountText;
  // JSON has no form for infinity or NaN, so these become null and the object stays valid.
  EXPECT_EQ(tools::jsonAmount(std::numeric_limits<float>::infinity()), "null");
  EXPECT_EQ(tools::jsonAmount(std::numeric_limits<float>::quiet_NaN()), "null");
}

// Codes are PC characters: the upper half as \u escapes of its Unicode form,
// quotes and backslashes escaped, so the output is ASCII.
TEST(BudgdataExportJson, CodesAreEscapedToAscii) {
  core::BudgetData data = exportFixture();
  // The explicit length of 4 covers a backslash, 82 hex, 1B hex and FF hex. Even the control code
  // 1B must come out as the character the screen shows for it, the left arrow U+2190.
  data.reserves[1].reserveCode = std::string("\\\x82\x1B\xFF", 4);
  std::string text;
  const std::unique_ptr<Json> json = jsonOf(data, &text);
  ASSERT_NE(json, nullptr) << text;
  EXPECT_NE(text.find("\"reserveCode\": \"\\\\\\u00E9\\u2190\\u00A0\""), std::string::npos) << text;
  EXPECT_EQ((*json)["items"].array[1]["itemCode"].string, U"A,B");
  // jsonString takes Unicode text, not PC characters, so here a tab is a real control character.
  // It is written as a four digit escape and not as the short form.
  EXPECT_EQ(tools::jsonString(U"say \"hi\"\t"), "\"say \\\"hi\\\"\\u0009\"");
  EXPECT_EQ((*json)["incomeSources"].array[3]["incomeCode"].string, U"CAF\u00E9");
  EXPECT_EQ(tools::jsonString(U"\U0001F600"), "\"\\uD83D\\uDE00\"");
}

TEST(BudgdataExportCommand, ReadsTheFileAndWritesTheChosenForm) {
  testing_support::TempDir dir;
  const std::string file = (dir / "BUDGDATA").string();
  // The command reads back what formatBudgetData wrote, while the expected text comes straight
  // from memory, so the amounts must also survive the trip through the file.
  testing_support::writeFile(file, core::formatBudgetData(exportFixture()));
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"--csv", file}, csvOf(exportFixture(), tools::CsvTable::Items)},
      {{file, "--csv", "--table", "reserves"}, csvOf(exportFixture(), tools::CsvTable::Reserves)},
      {{"--csv", "--table=income", file}, csvOf(exportFixture(), tools::CsvTable::Income)},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(tools::runExportCommand(c.args, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), c.out) << c.args[0];
  }
  std::ostringstream out, err;
  EXPECT_EQ(tools::runExportCommand({"--json", file}, out, err), 0) << err.str();
  EXPECT_NE(JsonReader(out.str()).readDocument(), nullptr) << out.str();
}

TEST(BudgdataExportCommand, WrongCommandLinesAreUsageErrors) {
  // In order: no words, no form, two forms, a table with JSON, an unknown table, a table name left
  // out, --table twice, two files, and an unknown option.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"FILE"},
      {"--csv", "--json"},
      {"--json", "--table", "items"},
      {"--csv", "--table", "budget"},
      {"--csv", "--table"},
      {"--csv", "--table", "items", "--table", "income"},
      {"--csv", "A", "B"},
      {"--xml"},
  };
  for (const auto& args : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(tools::runExportCommand(args, out, err), 2) << ::testing::PrintToString(args);
    EXPECT_TRUE(err.str().starts_with("usage: budgdata export --csv")) << err.str();
    EXPECT_EQ(out.str(), "");
  }
}

TEST(BudgdataExportCommand, UnreadableFileIsReportedWithNothingWritten) {
  testing_support::TempDir dir;
  const std::string file = (dir / "BUDGDATA").string();
  // The data breaks off after two texts, so reading fails with status 1 and a message naming the
  // file and a line. Output must stay empty, so that a program reading it never gets part of an
  // export.
  testing_support::writeFile(file, "\"W\"\r\n\"CAR\"\r\n");
  std::ostringstream out, err;
  EXPECT_EQ(tools::runExportCommand({"--json", file}, out, err), 1);
  EXPECT_TRUE(err.str().starts_with("budgdata: " + file + " line ")) << err.str();
  EXPECT_EQ(out.str(), "");
}

}  // namespace
