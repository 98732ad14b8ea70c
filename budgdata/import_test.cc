/*
 * Runs the import command in process through tools::runBudgdata and checks its status, its
 * messages and the bytes left in the data file. All tests but the one on command lines start from
 * ImportFixture, which saves the data set of oddDataSet in a temporary directory and exports it. A
 * test then hands that JSON back, whole or changed, and compares the file with the text it
 * expects. Round trips show that the file comes back unchanged, and two tables of bad documents
 * show that a refusal names its place and leaves file and directory as they were.
 */
#include "budgdata/import.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "budgdata/budgdata.h"
#include "core/data_dir_lock.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace {

using nlohmann::json;
using testing_support::readFile;
using testing_support::TempDir;
using testing_support::writeFile;

struct ToolRun {
  int status;
  std::string out, err;
};

// Runs one command line with input as its standard input and both output streams captured. args
// begins with the subcommand, without a program name.
ToolRun budgdata(const std::vector<std::string>& args, const std::string& input = {}) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = tools::runBudgdata(args, in, out, err);
  return {status, out.str(), err.str()};
}

std::string text(int n) {
  return std::to_string(n);
}

// Every field of the data set holds a value of its own, so that a field the
// export or the import dropped, moved or rounded would change the file:
// amounts in every form of the file (.16, exponent forms, a denormal, the
// largest), whole numbers at both ends of 16 bits, texts with commas, PC
// characters of the upper half and of the control range (byte 0 too), empty
// texts; a blank item and a vacant slot inside the list and a left-over
// item past itemCount.
core::BudgetData oddDataSet(const char* cycle) {
  // Starting from a fresh data set gives a value to what is not set below, such as setupDone,
  // which the import refuses unless it is 1.
  core::BudgetData d = core::freshDataSet(cycle, -7);
  const core::CycleShape shape = core::cycleShapeFor(cycle);
  // Slots 1 to 5 form the list and 6 to 38 lie past it. The tests on the JSON count on this
  // number.
  d.itemCount = 5;
  d.timePaymentCount = 2;
  // Index 0 is a filler, as the slots count from 1. Slots 3 and 4 share a code but not a
  // frequency: the export lists slot 3 among the items, marked blank, and slot 4 among the unused
  // slots.
  const char* codes[] = {"", "CAR", "HOUSE", "-----", "-----", "MISC"};
  const char* frequencies[] = {"", "M", "Q", "-", "0", "I"};
  for (int i = 1; i <= core::kItemSlots; ++i) {
    core::BudgetItem& item = d.items[static_cast<size_t>(i)];
    // Slot 20 gets a code although it lies past itemCount. It is the left-over item that has to
    // survive the round trip.
    item.itemCode = i <= 5 ? codes[i] : i == 20 ? "OLD" : "-----";
    item.frequency = i <= 5 ? frequencies[i] : i % 2 ? "0" : "";
    item.payment = 1.01f * static_cast<float>(i);
    item.budgetFigure = -.5f * static_cast<float>(i);
    item.reserveHeld = .16f * static_cast<float>(i);
    item.itemSpare = 1.5e7f * static_cast<float>(i);
    item.balance = 2.5e-3f * static_cast<float>(i);
    item.arrears = -1234.56f - static_cast<float>(i);
    // 1e-40 is below FLT_MIN, about 1.18e-38, so slot 1 holds the denormal.
    item.interestRate = i == 1 ? 1e-40f : .001f * static_cast<float>(i);
    // Slots 2 and 3 hold the two ends of the single-precision range. The others keep seven whole
    // digits, from 9999998 in slot 1 to 9999961 in slot 38.
    item.escrow = i == 2 ? FLT_MAX : i == 3 ? -FLT_MAX : 9999999.f - static_cast<float>(i);
    // Entries past shape.dueWeeks are left alone, because the export writes no more than that many
    // for the cycle.
    for (int w = 1; w <= shape.dueWeeks; ++w)
      item.dueWeekFlag[static_cast<size_t>(w)] = static_cast<std::int16_t>((i + w) % 2);
    // Gives -1, 0 or 1, so a negative flag is tried too: slot 1 has 0 for month 1, 1 for month 2
    // and -1 for month 3.
    for (int m = 1; m <= 12; ++m)
      item.dueMonthFlag[static_cast<size_t>(m)] = static_cast<std::int16_t>((i * m) % 3 - 1);
    // Both ends of 16 bits stand in slots 1 and 2; the rest hold i * 7, at most 266 in slot 38.
    item.itemAuxNumber = i == 1 ? -32768 : i == 2 ? 32767 : static_cast<std::int16_t>(i * 7);
    // The first text fills index 0, which the export does not write. Then come a text with a
    // comma, one of PC bytes and one that starts with a space, so that trimming would show. Slot 4
    // has an empty text in the last place.
    item.itemAuxText = {"", "a,b" + text(i), std::string("\x82\x01\x1B\xFF", 4) + text(i),
                        i == 4 ? "" : " lead"};
  }
  // The length 8 keeps the zero byte and what follows it; built from the bare literal, the text
  // would end after "nul".
  d.items[6].itemAuxText[1] = std::string("nul\0byte", 8);
  for (int c = 1; c <= 6; ++c)
    d.spareItemRow[static_cast<size_t>(c)] = -.25f * static_cast<float>(c);
  const char* incomeCodes[] = {"", "PAY", "-----", "", "CAF\x82", "a,b", "BONUS"};
  for (int j = 1; j <= core::kIncomeSources; ++j)
    d.incomes[static_cast<size_t>(j)] = {incomeCodes[j], .5f * static_cast<float>(j), -3e9f,
                                         100.01f * static_cast<float>(j)};
  const char* reserveCodes[] = {"", "INS", "", "-----", "TAX", "\xE1"};
  for (int k = 1; k <= core::kReserveAccounts; ++k)
    d.reserves[static_cast<size_t>(k)] = {reserveCodes[k], 10.1f * static_cast<float>(k)};
  // Row and column can be read from the value: row 2, column 1 holds -21, so a shifted or
  // transposed table would not match.
  for (int a = 1; a <= shape.behindRows; ++a)
    for (int b = 1; b <= shape.behindColumns; ++b)
      d.weeksBehindTable[static_cast<size_t>(a)][static_cast<size_t>(b)] =
          static_cast<std::int16_t>(-10 * a - b);
  for (int n = 1; n <= core::kAuxListLength; ++n) {
    d.auxListA[static_cast<size_t>(n)] = "A" + text(n) + ",x";
    // Every third entry is empty, so empty texts stand between filled ones and a dropped entry
    // would move the rest.
    d.auxListB[static_cast<size_t>(n)] = n % 3 ? std::string("\xB0\xDB") + text(n) : "";
  }
  d.checkingBalance = -250.5f;
  d.checkingChange = .07f;
  d.checkingStartBalance = 1e-3f;
  d.totalSavings = 12345.67f;
  d.totalReserves = 4.5e7f;
  d.freeSavings = -.01f;
  d.auxNumber = -1234;
  d.auxAmount = 3.25f;
  d.auxText = "a,b";
  d.budgetRevised = 1;
  d.incomeSavingsInitiated = 1;
  // The two flags hold opposite ends of 16 bits, so exchanging them would change the file.
  d.auxFlagA = 32767;
  d.auxFlagB = -32768;
  return d;
}

// A data directory with BUDGDATA holding the odd data set and its export.
struct ImportFixture {
  // Exports through the command itself, so the tests import what a user would have in hand. EXPECT
  // is used here because GoogleTest's ASSERT macros return from the function, which does not
  // compile in a constructor.
  explicit ImportFixture(const char* cycle = "W") {
    fileText = core::formatBudgetData(oddDataSet(cycle));
    writeFile(dataFile(), fileText);
    const ToolRun exported = budgdata({"export", "--json", dataFile()});
    EXPECT_EQ(exported.status, 0) << exported.err;
    exportText = exported.out;
  }
  std::string dataFile() const { return (dir / "BUDGDATA").string(); }
  std::string jsonFile() const { return (dir / "in.json").string(); }
  json exported() const { return json::parse(exportText); }
  // Saves the text as in.json beside BUDGDATA and imports it over that file, so in.json is part of
  // what entries() returns afterwards.
  ToolRun importText(const std::string& jsonText) const {
    writeFile(jsonFile(), jsonText);
    return budgdata({"import", "--json", jsonFile(), dataFile()});
  }
  // The names in the directory, as a set because directory_iterator promises no order. A temporary
  // file left by a save would show up here.
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      names.insert(entry.path().filename());
    return names;
  }

  TempDir dir;
  // The bytes first written to BUDGDATA, kept for comparison after the import.
  std::string fileText;
  std::string exportText;
};

// Export, then import over a different data set: the file comes back byte
// for byte, for every cycle (and a letter of none, laid out as monthly),
// carried fields and odd values included.
TEST(BudgdataImport, ExportThenImportIsByteIdenticalForEveryCycle) {
  for (const char* cycle : {"W", "B", "S", "M", "w"}) {
    ImportFixture f(cycle);
    core::BudgetData back;
    // The fixture is checked first: if the programs' reader and writer disagreed on this data, a
    // difference further down would say nothing about the import.
    ASSERT_TRUE(core::parseBudgetData(f.fileText, back, "BUDGDATA").ok);
    ASSERT_EQ(core::formatBudgetData(back), f.fileText)
        << "the fixture itself reads back unchanged";
    // Puts a plain fresh data set in the file, so an import that wrote nothing could not pass.
    writeFile(f.dataFile(), core::formatBudgetData(core::freshDataSet(cycle)));
    const ToolRun run = f.importText(f.exportText);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, f.dataFile() + ": written from " + f.jsonFile() + ": cycle \"" + cycle +
                           "\", itemCount 5, " + std::to_string(core::layoutLineCount(cycle)) +
                           " lines\n");
    // Compared inside EXPECT_TRUE, so a mismatch reports the cycle instead of printing two long
    // texts with control bytes in them.
    EXPECT_TRUE(readFile(f.dataFile()) == f.fileText) << cycle;
  }
}

// What the user sees and scripts: the items in use apart from the other
// slots, the due weeks of the cycle, the weeks-behind table, byte 0 and the
// PC characters as the screen shows them.
TEST(BudgdataImport, TheExportSplitsTheItemsInUseFromTheOtherSlots) {
  ImportFixture f("S");
  const json doc = f.exported();
  // Slots 1, 2, 3 and 5 are in use, so position 3 of the list is slot 5.
  ASSERT_EQ(doc["items"].size(), 4u);
  EXPECT_EQ(doc["items"][2]["slot"], 3);
  EXPECT_EQ(doc["items"][2]["blank"], true);
  EXPECT_EQ(doc["items"][3]["slot"], 5);
  EXPECT_EQ(doc["items"][3]["itemCode"], "MISC");
  // Slot 4 and slots 6 to 38 make 1 + 33. From position 1 on, position p is slot p + 5, so
  // position 15 is the left-over item in slot 20.
  ASSERT_EQ(doc["unusedSlots"].size(), 34u);
  EXPECT_EQ(doc["unusedSlots"][0]["slot"], 4);
  EXPECT_EQ(doc["unusedSlots"][15]["itemCode"], "OLD");
  // Under S an item has two due weeks. For slot 1 they are (1 + 1) % 2 = 0 and (1 + 2) % 2 = 1.
  EXPECT_EQ(doc["items"][0]["dueWeekFlag"], json::parse("[0, 1]"));
  EXPECT_EQ(doc["weeksBehindTable"], json::parse("[[-11, -12], [-21, -22]]"));
  // unusedSlots[1] is slot 6, and position 0 of its list is text 1, since index 0 is not exported.
  EXPECT_EQ(doc["unusedSlots"][1]["itemAuxText"][0], std::string("nul\0byte", 8));
  // The bytes 82, 01, 1B and FF as PC characters, followed by the slot number 1. These control
  // bytes come out as glyphs, while the zero byte above stays U+0000.
  EXPECT_EQ(doc["items"][0]["itemAuxText"][1], "\u00E9\u263A\u2190\u00A01");
  // Searched in the raw text, because a parsed number no longer shows which digits were written.
  EXPECT_NE(f.exportText.find("\"escrow\": 3.402823E+38"), std::string::npos);
}

// The user's script edits the JSON (here as jq would, through a parser):
// only the line of the changed field differs.
TEST(BudgdataImport, AScriptedChangeReachesOnlyItsField) {
  ImportFixture f("M");
  json doc = f.exported();
  // 450.25 is exact in single precision, so the expected file can be made from 450.25f. Position 0
  // is slot 1, hence items[1] in the expected data.
  doc["items"][0]["payment"] = 450.25;
  doc["incomeSources"][0]["incomeCode"] = "WAGE";
  // This import reads standard input. dump() writes names in sorted order, as nlohmann's json
  // keeps objects in a sorted map, so the import must not depend on the order of the export.
  const ToolRun run = budgdata({"import", "--json", "-", f.dataFile()}, doc.dump());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find(f.dataFile() + ": written from standard input: "), 0u) << run.out;
  core::BudgetData expected = oddDataSet("M");
  expected.items[1].payment = 450.25f;
  expected.incomes[1].incomeCode = "WAGE";
  EXPECT_TRUE(readFile(f.dataFile()) == core::formatBudgetData(expected));
}

using Edit = std::function<void(json&)>;

// Hostile documents: each is refused naming the field, and nothing is
// written: BUDGDATA keeps its bytes and no temporary file is left.
TEST(BudgdataImport, RefusesWhatTheFileCannotHoldNamingTheField) {
  // Each edit changes a valid export of cycle W, and error is the message after the file name.
  // Some values lie just past a limit: 32768, -32769, 39 items. 18446744073709551616 is 2 to the
  // power 64, which the parser can hold just as a floating-point number. 1e39 is a valid double
  // but above FLT_MAX, about 3.4e38. U+25D9 is the glyph of PC byte 10, the line feed, so storing
  // it would break a line of the file. Erasing unusedSlots[0] takes out slot 4.
  const struct {
    const char* what;
    Edit edit;
    std::string error;
  } cases[] = {
      {"cycle letter of the wrong type", [](json& d) { d["programType"] = 3; },
       ".programType: a text is needed, not 3"},
      {"whole number as a text", [](json& d) { d["backupMode"] = "3"; },
       ".backupMode: a whole number is needed, not a string"},
      {"whole number with a fraction", [](json& d) { d["auxFlagA"] = 1.5; },
       ".auxFlagA: a whole number is needed, not 1.5"},
      {"above 16 bits", [](json& d) { d["unusedSlots"][0]["itemAuxNumber"] = 32768; },
       ".unusedSlots[0].itemAuxNumber: 32768 is outside -32768..32767, the range of a whole number "
       "of the data file"},
      {"below 16 bits", [](json& d) { d["items"][1]["dueMonthFlag"][11] = -32769; },
       ".items[1].dueMonthFlag[11]: -32769 is outside -32768..32767, the range of a whole number "
       "of the data file"},
      {"past 64 bits", [](json& d) { d["auxNumber"] = json::parse("18446744073709551616"); },
       ".auxNumber: a whole number is needed, not 1.8446744073709552e+19"},
      {"amount as a text", [](json& d) { d["items"][0]["payment"] = "12"; },
       ".items[0].payment: an amount (a number) is needed, not a string"},
      {"amount not finite", [](json& d) { d["checkingBalance"] = nullptr; },
       ".checkingBalance: an amount (a number) is needed, not null"},
      {"amount past single precision",
       [](json& d) { d["reserveAccounts"][4]["reserveAmount"] = 1e39; },
       ".reserveAccounts[4].reserveAmount: 1e+39 is too large for a single-precision amount"},
      {"missing field", [](json& d) { d["unusedSlots"][3].erase("escrow"); },
       ".unusedSlots[3].escrow: missing"},
      {"missing table", [](json& d) { d.erase("auxListB"); }, ".auxListB: missing"},
      {"misspelt field", [](json& d) { d["items"][0]["paymnet"] = 1; },
       ".items[0].paymnet: is no field of the data set"},
      {"double quote", [](json& d) { d["items"][0]["itemCode"] = "A\"B"; },
       ".items[0].itemCode: holds a double quote, which the data file cannot store"},
      {"line feed", [](json& d) { d["auxText"] = "a\nb"; },
       ".auxText: holds a line break, which the data file cannot store"},
      {"carriage return", [](json& d) { d["auxListA"][51] = "x\r"; },
       ".auxListA[51]: holds a line break, which the data file cannot store"},
      {"the glyph of a line feed",
       [](json& d) { d["reserveAccounts"][0]["reserveCode"] = "\u25D9"; },
       ".reserveAccounts[0].reserveCode: holds a line break, which the data file cannot store"},
      {"no PC character", [](json& d) { d["incomeSources"][5]["incomeCode"] = "\u20AC"; },
       ".incomeSources[5].incomeCode: holds U+20AC, which has no PC character"},
      {"control character", [](json& d) { d["auxText"] = "\t"; },
       ".auxText: holds U+0009, which has no PC character"},
      {"item count above 38", [](json& d) { d["itemCount"] = 39; },
       ".itemCount: 39 is outside 0..38 (a budget holds at most 38 items)"},
      {"item count below 0", [](json& d) { d["itemCount"] = -1; },
       ".itemCount: -1 is outside 0..38 (a budget holds at most 38 items)"},
      {"not prepared by keelstep", [](json& d) { d["setupDone"] = 0; },
       ".setupDone: 0 is not 1: the programs only run on a data set keelstep has prepared"},
      {"slot 0", [](json& d) { d["items"][0]["slot"] = 0; }, ".items[0].slot: 0 is outside 1..38"},
      {"slot twice", [](json& d) { d["unusedSlots"][0]["slot"] = 1; },
       ".unusedSlots[0].slot: 1 is given twice"},
      {"slot left out", [](json& d) { d["unusedSlots"].erase(0); },
       ".unusedSlots: slot 4 is missing: each of 1..38 stands once in .items or .unusedSlots"},
      {"income row past 6", [](json& d) { d["incomeSources"][0]["number"] = 7; },
       ".incomeSources[0].number: 7 is outside 1..6"},
      {"reserve account left out", [](json& d) { d["reserveAccounts"].erase(4); },
       ".reserveAccounts: number 5 is missing: each of 1..5 stands once in .reserveAccounts"},
      {"row that is no object", [](json& d) { d["items"][1] = 5; },
       ".items[1]: an object is needed, not 5"},
      {"list that is no list", [](json& d) { d["items"] = json::object(); },
       ".items: a list is needed, not an object"},
      {"due weeks of another cycle",
       [](json& d) { d["items"][0]["dueWeekFlag"] = json::parse("[0, 1]"); },
       ".items[0].dueWeekFlag: holds 2 entries; the data set has 5 here"},
      {"weeks-behind row short", [](json& d) { d["weeksBehindTable"][4] = json::parse("[1]"); },
       ".weeksBehindTable[4]: holds 1 entry; the data set has 4 here"},
      {"carried texts short", [](json& d) { d["items"][0]["itemAuxText"] = json::array(); },
       ".items[0].itemAuxText: holds 0 entries; the data set has 3 here"},
  };
  for (const auto& c : cases) {
    // A new directory for each case, so nothing an earlier case left behind can affect a later
    // one.
    ImportFixture f("W");
    json doc = f.exported();
    c.edit(doc);
    const ToolRun run = f.importText(doc.dump());
    EXPECT_EQ(run.status, 1) << c.what;
    // The whole text is compared, so a second message on the error stream would fail the case too.
    EXPECT_EQ(run.err, "budgdata: " + f.jsonFile() + ": " + c.error + "\n") << c.what;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(readFile(f.dataFile()) == f.fileText) << c.what;
    EXPECT_EQ(f.entries(), (std::set<std::string>{"BUDGDATA", "in.json"})) << c.what;
  }
}

// Texts that are no JSON data set at all.
TEST(BudgdataImport, RefusesWhatIsNotOneJsonObject) {
  // These are raw texts, since a parsed json object cannot hold a name twice or be cut short. In
  // the deep case the object and seven lists make eight open containers, so the eighth list is
  // refused, and its place has seven [0]. The text cut short has 19 characters, hence column 20.
  // Bytes quoted from the input are expected in escaped form, so they do not reach a terminal raw.
  const struct {
    const char* what;
    std::string text;
    std::string error;
  } cases[] = {
      {"empty", "",
       "parse error at line 1, column 1: syntax error while parsing value - unexpected end of "
       "input; expected '[', "
       "'{', or a literal"},
      {"cut short", "{\"programType\": \"M\"",
       "parse error at line 1, column 20: syntax error while parsing object - unexpected end of "
       "input; expected '}'"},
      {"a list", "[1]", "the document is not one JSON object"},
      {"a name twice", "{\"programType\": \"M\", \"programType\": \"W\"}",
       ".programType: the name is given twice"},
      {"too deep", "{\"x\": [[[[[[[[[[1]]]]]]]]]]}",
       ".x[0][0][0][0][0][0][0]: nested more than 8 deep, deeper than a data set ever is"},
      {"number past any type", "{\"programType\": \"M\", \"backupMode\": 1e400}",
       ".backupMode: number overflow parsing '1e400'"},
      {"missing cycle", "{}", ".programType: missing"},
      {"ill-formed UTF-8, shown escaped", "{\"programType\": \"\x9B\"}",
       "parse error at line 1, column 18: syntax error while parsing value - invalid string: "
       "ill-formed UTF-8 "
       "byte; last read: '\"\\x9b'"},
      {"a control character in a name, shown escaped",
       "{\"programType\": \"M\", \"\\u001b[2J\": 1, \"\\u001b[2J\": 2}",
       ".\\x1b[2J: the name is given twice"},
  };
  for (const auto& c : cases) {
    ImportFixture f("M");
    const ToolRun run = f.importText(c.text);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(run.err, "budgdata: " + f.jsonFile() + ": " + c.error + "\n") << c.what;
    EXPECT_TRUE(readFile(f.dataFile()) == f.fileText) << c.what;
    EXPECT_EQ(f.entries(), (std::set<std::string>{"BUDGDATA", "in.json"})) << c.what;
  }
}

TEST(BudgdataImport, RefusesAHugeFileWithoutParsingIt) {
  ImportFixture f("W");
  std::string huge = f.exportText;
  // Spaces after the closing brace are valid JSON, so length alone is the reason for the refusal:
  // one byte more than 8388608.
  huge.resize(tools::kImportSizeLimit + 1, ' ');
  const ToolRun run = f.importText(huge);
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "budgdata: " + f.jsonFile() +
                         ": larger than 8 MiB; the JSON of a data set is far smaller\n");
  EXPECT_TRUE(readFile(f.dataFile()) == f.fileText);
}

TEST(BudgdataImport, AJsonFileThatCannotBeReadOrAFileThatCannotBeWritten) {
  ImportFixture f("W");
  // Nothing creates this file. The target is good, so the error has to name the JSON path.
  const std::string missing = (f.dir / "none.json").string();
  ToolRun run = budgdata({"import", "--json", missing, f.dataFile()});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "budgdata: " + missing + ": File not found\n");
  run = budgdata({"import", "--json", f.dir.path().string(), f.dataFile()});
  EXPECT_EQ(run.err, "budgdata: " + f.dir.path().string() + ": Is a directory\n");

  // From here on the JSON is good and the target is at fault.
  writeFile(f.jsonFile(), f.exportText);
  const std::string nowhere = (f.dir / "no-such-dir" / "BUDGDATA").string();
  run = budgdata({"import", "--json", f.jsonFile(), nowhere});
  EXPECT_EQ(run.status, 1);
  // The reason after the path is left open; what counts is that the message names the data file
  // and not the JSON file.
  EXPECT_TRUE(run.err.starts_with("budgdata: " + nowhere + ": ")) << run.err;
  // The import must not create a missing directory on its way to the target.
  EXPECT_FALSE(std::filesystem::exists(f.dir / "no-such-dir"));
}

TEST(BudgdataImport, ADataDirectoryInUseByAProgramIsLeftAlone) {
  ImportFixture f("W");
  writeFile(f.jsonFile(), f.exportText);
  core::DataDirLock program;  // as tallyset holds it while it runs there
  // The test holds the lock in its own process, and the import, run in that same process, still
  // has to find it taken.
  ASSERT_TRUE(core::lockDataDir(f.dir.path(), program));
  const ToolRun run = budgdata({"import", "--json", f.jsonFile(), f.dataFile()});
  EXPECT_EQ(run.status, 1);
  // The message starts with the directory and not with a file, as the lock covers the directory as
  // a whole.
  EXPECT_TRUE(run.err.starts_with("budgdata: the data directory ")) << run.err;
  EXPECT_NE(run.err.find("in use"), std::string::npos) << run.err;
  EXPECT_TRUE(readFile(f.dataFile()) == f.fileText);
  // Once the lock is released the same command succeeds, which shows that the lock was what
  // stopped it.
  program.release();
  EXPECT_EQ(budgdata({"import", "--json", f.jsonFile(), f.dataFile()}).status, 0);
}

TEST(BudgdataImport, WrongCommandLinesAreOneLineErrors) {
  // No files of these names are created: a wrong command line gives 2, where a file that cannot be
  // read gives 1. A data file without --json is still an error, and a second --json or data file
  // is refused rather than ignored.
  const struct {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"import"}, "import: --json JSONFILE is needed (the only form an import reads)"},
      {{"import", "BUDGDATA"}, "import: --json JSONFILE is needed (the only form an import reads)"},
      {{"import", "--json"}, "import: --json needs the JSON file (or - for standard input)"},
      {{"import", "--json", "a", "--json", "b"}, "import: --json is given twice"},
      {{"import", "--csv", "a"}, "import: unknown option --csv"},
      {{"import", "--json", "a", "B1", "B2"}, "import: one data file only, not B1 and B2"},
  };
  for (const auto& c : cases) {
    const ToolRun run = budgdata(c.args);
    EXPECT_EQ(run.status, 2) << c.error;
    EXPECT_EQ(run.err, "budgdata: " + c.error + " (see budgdata --help)\n");
  }
}

}  // namespace
