// Hostile typing at every TALLYSET prompt: lines longer than the row,
// control characters, a double quote, UTF-8 bytes, and numbers at the edges
// of the 16-bit and single-precision ranges. Every answer is either refused
// with the prompt's own message (and the question comes back), or stored as
// the value it reads as; the typed line stays on its row, row 1 never
// changes, and whatever was stored saves into a file that reads back whole.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "budget_init/add_delete.h"
#include "budget_init/budget_entry.h"
#include "budget_init/budget_table.h"
#include "budget_init/item_steps.h"
#include "core/session_date.h"
#include "budget_init/tally_test_support.h"
#include "budget_init/zero_values.h"
#include "console/screen.h"
#include "core/data_file.h"
#include "core/saving.h"

namespace tallyset {
namespace {

using test_support::TallyFixture;

const std::string kNines300(300, '9');
const std::string kLetters300(300, 'A');
const std::string kUtf8 = "\xc3\xa9";  // e acute as a UTF-8 terminal sends it
const std::string kDigits41 = "99999999999999999999999999999999999999999";
const std::string kJustAboveFloatMax = "340282350000000000000000000000000000000";  // 39 digits
const std::string kJustBelowFloatMax = "340282340000000000000000000000000000000";
const std::string kTenTimesFloatMax = "3402823500000000000000000000000000000000";  // 40 digits
const std::string kTiny = ".0000000000000000000000000000000000000000000001";

// Types a line key by key (every byte one key, no escapes), then Enter.
void typeLine(console::ScriptedBackend& keys, std::string_view text) {
  for (char ch : text) keys.key(std::string(1, ch));
  keys.key("\r");
}

// The part of a typed line that fits between the column after the prompt and column 80.
std::string fitting(const std::string& typed, int firstColumn) {
  return typed.substr(0, static_cast<size_t>(console::kColumns - firstColumn + 1));
}

// Rows 24 and 25 as a message written from row 24, column 1 piece by piece
// leaves them: a piece that does not fit on the rest of the row starts on the next.
struct MessageRows {
  std::string row24, row25;
};
MessageRows messageRows(const std::vector<std::string>& pieces) {
  console::Screen scratch;
  console::locate(scratch, 24, 1);
  for (const auto& piece : pieces) console::print(scratch, piece);
  return {console::rowText(scratch, 24), console::rowText(scratch, 25)};
}

// What an answer leads to.
enum class Outcome {
  Refused,  // the message is shown and a key is awaited
  Silent,   // the same prompt again, without a message
  Stored,   // taken; check() says what was stored
};

struct Case {
  std::string typed;
  Outcome outcome;
  std::vector<std::string> message;          // Refused: the pieces of the message
  std::function<void(TallyFixture&)> check;  // Stored: the value stored
};

Case refused(std::string typed, std::vector<std::string> message) {
  return {std::move(typed), Outcome::Refused, std::move(message), {}};
}
Case silent(std::string typed) { return {std::move(typed), Outcome::Silent, {}, {}}; }
Case stored(std::string typed, std::function<void(TallyFixture&)> check) {
  return {std::move(typed), Outcome::Stored, {}, std::move(check)};
}

// A prompt that reads a typed line on row 24 (or 25), its set-up and its step.
struct LinePrompt {
  std::string cycle;
  std::function<void(TallyFixture&)> place;
  std::function<void(TallyRun&)> step;
  int answerRow;
  int answerColumn;  // first column of the typed line
  std::string promptText;  // at (promptRow, 1) when the question is asked again
  int promptRow;
  bool clearsScreen = false;  // a screen of its own: row 1 is its own business
};

// A budget table on the screen, as the field steps find it.
void drawTable(TallyFixture& f) {
  f.run.suite.session.sessionDate = "01-01-92";
  f.run.suite.session.sessionMonth = 1;
  f.run.suite.session.weekOfMonth = 2;
  f.run.suite.session.paydayNumber = 1;
  drawBudgetTable(f.run);
}

// The marker on item i (left half) at a column; item 1 stays clear of the
// automatic help, which has its own tests.
void placeAt(TallyFixture& f, int i, int column) {
  f.run.w.currentItem = static_cast<std::int16_t>(i);
  f.run.w.entryRow = static_cast<std::int16_t>(i + 3);
  f.run.w.entryColumn = static_cast<std::int16_t>(column);
}

// What no refused answer may touch: every entered field of every slot and the counts.
std::string enteredFields(const core::BudgetData& data) {
  std::string text = std::to_string(data.itemCount) + " " + std::to_string(data.timePaymentCount) + "\n";
  for (int i = 1; i <= core::kItemSlots; ++i) {
    const auto& it = data.items[static_cast<size_t>(i)];
    text += it.itemCode + " " + core::formatAmount(it.interestRate) + " " + core::formatAmount(it.escrow) + " " +
            core::formatAmount(it.balance) + " " + core::formatAmount(it.payment) + " " +
            core::formatAmount(it.arrears) + " " + core::formatAmount(it.reserveHeld);
    for (auto flag : it.dueWeekFlag) text += " " + std::to_string(flag);
    for (auto flag : it.dueMonthFlag) text += " " + std::to_string(flag);
    text += "\n";
  }
  return text;
}

// Checks one case of a prompt: the outcome, the typed line on its row, row 1.
void checkCase(const LinePrompt& prompt, const Case& c) {
  SCOPED_TRACE("typed \"" + c.typed + "\"");
  TallyFixture f(prompt.cycle);
  drawTable(f);
  prompt.place(f);
  const std::string rowOne = f.row(1);
  const std::string fieldsBefore = enteredFields(f.run.suite.data);
  typeLine(f.keys, c.typed);
  const bool returned = f.step(prompt.step);
  if (!prompt.clearsScreen) {
    EXPECT_EQ(f.row(1), rowOne) << f.dump();
  }
  switch (c.outcome) {
    case Outcome::Refused: {
      ASSERT_FALSE(returned) << f.dump();
      EXPECT_EQ(enteredFields(f.run.suite.data), fieldsBefore) << "a refused answer was stored";
      const MessageRows rows = messageRows(c.message);
      EXPECT_EQ(f.row(24), rows.row24) << f.dump();
      if (rows.row25 != std::string(80, ' ')) {
        EXPECT_EQ(f.row(25), rows.row25) << f.dump();
      }
      // The key after the message brings the same question back.
      TallyFixture again(prompt.cycle);
      drawTable(again);
      prompt.place(again);
      typeLine(again.keys, c.typed);
      again.keys.type(" ");
      EXPECT_FALSE(again.step(prompt.step));
      EXPECT_EQ(again.text(prompt.promptRow, 1, static_cast<int>(prompt.promptText.size())), prompt.promptText)
          << again.dump();
      if (!prompt.clearsScreen) {
        EXPECT_EQ(again.row(1), rowOne);
      }
      break;
    }
    case Outcome::Silent:
      ASSERT_FALSE(returned) << f.dump();
      EXPECT_EQ(enteredFields(f.run.suite.data), fieldsBefore) << "a refused answer was stored";
      EXPECT_EQ(f.text(prompt.promptRow, 1, static_cast<int>(prompt.promptText.size())), prompt.promptText)
          << f.dump();
      EXPECT_EQ(f.keys.keysLeft(), 0u);
      break;
    case Outcome::Stored:
      EXPECT_EQ(f.keys.keysLeft(), 0u) << f.dump();
      c.check(f);
      break;
  }
}

// The typed line never runs past column 80 and never wraps to the next row:
// 300 keys without Enter leave the row full to column 80 and the row below as it was.
void checkLongLineStaysOnItsRow(const LinePrompt& prompt) {
  TallyFixture f(prompt.cycle);
  drawTable(f);
  prompt.place(f);
  const std::string rowOne = f.row(1);
  for (int n = 0; n < 300; ++n) f.keys.key("7");
  const int belowRow = prompt.answerRow == 25 ? 24 : prompt.answerRow + 1;
  EXPECT_FALSE(f.step(prompt.step));
  const int width = console::kColumns - prompt.answerColumn + 1;
  EXPECT_EQ(f.text(prompt.answerRow, prompt.answerColumn, width), std::string(static_cast<size_t>(width), '7'))
      << f.dump();
  EXPECT_EQ(f.row(belowRow).find('7'), std::string::npos) << f.dump();
  if (!prompt.clearsScreen) {
    EXPECT_EQ(f.row(1), rowOne);
  }
  EXPECT_EQ(f.con.screen.row, prompt.answerRow);
}

void runPrompt(const LinePrompt& prompt, const std::vector<Case>& cases) {
  checkLongLineStaysOnItsRow(prompt);
  for (const Case& c : cases) checkCase(prompt, c);
}

std::vector<std::string> numericRefusal(const std::string& answer) {
  return {"Your entry, ", answer, " is in error. Press any key"};
}

// ---- the code ----

TEST(TallysetHostileTyping, CodePrompt) {
  const std::string prompt = "Enter code (5 letters or less). If none, press <ENTER>.";
  const LinePrompt code{"W", [](TallyFixture& f) { placeAt(f, 2, 3); }, enterItemCode, 24, 56, prompt, 24};
  const auto over5 = [](const std::string& answer) {
    return std::vector<std::string>{"Your entry, ", answer, ", is over 5 characters. Press any key"};
  };
  const auto codeIs = [](std::string expected) {
    return [expected](TallyFixture& f) { EXPECT_EQ(f.it(2).itemCode, expected); };
  };
  runPrompt(code, {
                      refused(kLetters300, over5(fitting(kLetters300, 56))),
                      refused(kDigits41, over5(fitting(kDigits41, 56))),
                      stored("\x01" "ab\x1b" "c\t", codeIs("ABC")),
                      stored("A\"B", codeIs("AB")),
                      stored("caf" + kUtf8, codeIs("CAF" + kUtf8)),
                      refused(kUtf8 + kUtf8 + kUtf8, over5(kUtf8 + kUtf8 + kUtf8)),
                      stored("32767", codeIs("32767")),
                      stored("32768", codeIs("32768")),
                      refused("-32769", over5("-32769")),
                      stored("1e39", codeIs("1E39")),
                      refused(kTiny, over5(fitting(kTiny, 56))),
                  });
}

// ---- the amounts ----

TEST(TallysetHostileTyping, InterestRatePrompt) {
  const std::string prompt = "Enter ANNUAL Interest Rate (Format `.000').If none, enter '0' ";
  const LinePrompt interest{"W",
                            [](TallyFixture& f) {
                              f.run.suite.data.timePaymentCount = 2;
                              placeAt(f, 2, 9);
                            },
                            enterInterestRate, 24, 63, prompt, 24};
  const auto rateIs = [](float expected) {
    return [expected](TallyFixture& f) { EXPECT_EQ(f.it(2).interestRate, expected); };
  };
  runPrompt(interest, {
                          silent(kNines300),
                          refused(kLetters300, numericRefusal(fitting(kLetters300, 63))),
                          stored(".\x01" "1\x1b" "6", rateIs(.16f)),
                          stored(".\"16", rateIs(.16f)),
                          refused("." + kUtf8, numericRefusal("." + kUtf8)),
                          silent("32767"),
                          silent("32768"),
                          refused("-32769", numericRefusal("-32769")),
                          silent(kDigits41),
                          silent(kTenTimesFloatMax),
                          refused("1e39", numericRefusal("1E39")),
                          stored(kTiny, rateIs(0)),
                      });
}

// Escrow, balance and payment share one pattern; only the prompt, the field
// and the room for the typed line differ.
struct AmountPrompt {
  std::string prompt;
  int answerColumn;
  int markerColumn;
  std::function<void(TallyRun&)> step;
  float core::BudgetItem::*field;
};

void checkAmountPrompt(const AmountPrompt& a) {
  const int marker = a.markerColumn;
  const LinePrompt prompt{"W",
                          [marker](TallyFixture& f) {
                            f.run.suite.data.timePaymentCount = 2;
                            placeAt(f, 2, marker);
                          },
                          a.step, 24, a.answerColumn, a.prompt, 24};
  const auto fieldIs = [field = a.field](double expected) {
    return [field, expected](TallyFixture& f) {
      EXPECT_EQ(f.it(2).*field, static_cast<float>(expected));
      EXPECT_TRUE(std::isfinite(f.it(2).*field));
    };
  };
  runPrompt(prompt, {
                        refused(kNines300, numericRefusal(fitting(kNines300, a.answerColumn))),
                        refused(kLetters300, numericRefusal(fitting(kLetters300, a.answerColumn))),
                        stored("\x01" "12\x1b.5", fieldIs(12.5)),
                        stored("\"7\"", fieldIs(7)),
                        refused(kUtf8, numericRefusal(kUtf8)),
                        stored("32767", fieldIs(32767)),
                        stored("32768", fieldIs(32768)),
                        refused("-32769", numericRefusal("-32769")),
                        refused(kDigits41, numericRefusal(kDigits41)),
                        refused(kJustAboveFloatMax, numericRefusal(kJustAboveFloatMax)),
                        stored(kJustBelowFloatMax, fieldIs(3.4028234e38)),
                        refused(kTenTimesFloatMax, numericRefusal(kTenTimesFloatMax)),
                        refused("1e39", numericRefusal("1E39")),
                        stored(kTiny, fieldIs(0)),
                    });
}

TEST(TallysetHostileTyping, EscrowBalanceAndPaymentPrompts) {
  {
    SCOPED_TRACE("escrow");
    checkAmountPrompt({"Enter  Escrow (ENTER '0' IF NONE)", 34, 14, enterEscrow, &core::BudgetItem::escrow});
  }
  {
    SCOPED_TRACE("balance");
    checkAmountPrompt({"Enter Balance (Omit '$') ", 26, 22, enterBalance, &core::BudgetItem::balance});
  }
  {
    SCOPED_TRACE("payment");
    checkAmountPrompt({"Enter payment required when due. ", 34, 32, enterPayment, &core::BudgetItem::payment});
  }
}

// ---- the frequency, the due week or half month, the due month ----

TEST(TallysetHostileTyping, FrequencyPrompt) {
  const LinePrompt frequency{"W", [](TallyFixture& f) { placeAt(f, 2, 41); }, enterFrequency, 25, 22,
                             "Enter how often paid ", 24};
  const auto notOffered = [](const std::string& answer) {
    return std::vector<std::string>{"You entered ", answer, ". Please enter W,M,Q,S,A,or I", "Press any key."};
  };
  const auto letterIs = [](std::string expected) {
    return [expected](TallyFixture& f) { EXPECT_EQ(f.it(2).frequency, expected); };
  };
  // An accepted M or Q goes on to the due week or due month, which waits for its answer.
  const auto goesOn = [](std::string expected) {
    return [expected](TallyFixture& f) { EXPECT_EQ(f.it(2).frequency, expected) << f.dump(); };
  };
  runPrompt(frequency, {
                           refused(kLetters300, notOffered(fitting(kLetters300, 22))),
                           refused(kNines300, notOffered(fitting(kNines300, 22))),
                           stored("\x01" "i\x1b", letterIs("I")),
                           stored("\"W\"", letterIs("W")),
                           refused(kUtf8, notOffered(kUtf8)),
                           refused("32767", notOffered("32767")),
                           refused("-32769", notOffered("-32769")),
                           refused(kJustAboveFloatMax, notOffered(kJustAboveFloatMax)),
                           refused("1e39", notOffered("1E39")),
                           refused(kTiny, notOffered(kTiny)),
                       });
  // M and Q with control characters and quotes around them reach their next question.
  for (const auto& [typed, letter, next] :
       {std::tuple{std::string("\x01m\x1b"), std::string("M"), std::string("Wk of month bill is due? (1-4) ")},
        std::tuple{std::string("\"q\""), std::string("Q"),
                   std::string("In which month is this item next due? (1-12) ")}}) {
    TallyFixture f("W");
    drawTable(f);
    placeAt(f, 2, 41);
    typeLine(f.keys, typed);
    EXPECT_FALSE(f.step(enterFrequency));
    goesOn(letter)(f);
    EXPECT_EQ(f.shownAt(24, 1, next), next) << f.dump();
  }
}

// One key at the due-week (W) or half-month (S) question of a monthly item.
TEST(TallysetHostileTyping, DueWeekAndHalfMonthKeys) {
  const std::vector<std::string> keysToTry = {"\"", "\x01", "\x1b", "\xc3", "\xa9", "0", "9", "\x7f"};
  for (const auto& [cycle, tail] : {std::pair{std::string("W"), std::string(". Please enter 1,2,3,or 4.")},
                                    std::pair{std::string("S"), std::string(". Please enter 1 OR 2.")}}) {
    for (const std::string& key : keysToTry) {
      SCOPED_TRACE(cycle + " key " + std::to_string(static_cast<unsigned char>(key[0])));
      TallyFixture f(cycle);
      drawTable(f);
      placeAt(f, 2, 41);
      const std::string rowOne = f.row(1);
      typeLine(f.keys, "M");
      f.keys.key(key);
      EXPECT_FALSE(f.step(enterFrequency));
      const MessageRows rows = messageRows({"Your entry was ", key, tail, " Press any key."});
      EXPECT_EQ(f.row(24), rows.row24) << f.dump();
      EXPECT_EQ(f.row(1), rowOne);
      // After the message the question comes back and a good key is taken.
      TallyFixture again(cycle);
      drawTable(again);
      placeAt(again, 2, 41);
      typeLine(again.keys, "M");
      again.keys.key(key);
      again.keys.type(" 1");
      EXPECT_TRUE(again.step(enterFrequency)) << again.dump();
      EXPECT_EQ(again.it(2).dueWeekFlag[1], 1);
      EXPECT_TRUE(std::isfinite(again.it(2).arrears));
    }
  }
}

TEST(TallysetHostileTyping, DueMonthPrompt) {
  const std::string prompt = "In which month is this item next due? (1-12) ";
  // The frequency letter is typed first; the due month is the question under test.
  const auto placeWithLetter = [](std::string letter) {
    return [letter](TallyFixture& f) {
      placeAt(f, 2, 41);
      typeLine(f.keys, letter);
    };
  };
  const auto outOfRange = [](const std::string& answer) {
    return std::vector<std::string>{"Your entry=", answer, ". Please enter 1 - 12 after pressing key. "};
  };
  const auto monthIs = [](int month) {
    return [month](TallyFixture& f) {
      EXPECT_EQ(f.it(2).dueMonthFlag[static_cast<size_t>(month)], 1) << f.dump();
      EXPECT_TRUE(std::isfinite(f.it(2).arrears));
    };
  };
  // Annual items have no months-ahead rule: only the range 1..12 applies.
  const LinePrompt annual{"W", placeWithLetter("A"), enterFrequency, 24, 46, prompt, 24};
  runPrompt(annual, {
                        refused(kNines300, outOfRange(fitting(kNines300, 46))),
                        refused(kLetters300, outOfRange(fitting(kLetters300, 46))),
                        stored("\x01" "4\x1b", monthIs(4)),
                        stored("\"5\"", monthIs(5)),
                        refused(kUtf8, outOfRange(kUtf8)),
                        refused("32767", outOfRange("32767")),
                        refused("32768", outOfRange("32768")),
                        refused("-32769", outOfRange("-32769")),
                        refused(kDigits41, outOfRange(fitting(kDigits41, 46))),
                        // The value of "1e39" is the 1 in front of the letter.
                        stored("1e39", monthIs(1)),
                        refused(kTiny, outOfRange(fitting(kTiny, 46))),
                    });
  // Quarterly items: a month too far ahead is refused before the range is looked at.
  const auto tooFarAhead = [](const std::string& answer) {
    return std::vector<std::string>{"Your entry, ", answer, " is in error. It is more than ", " 3 ",
                                    " months from", " the current; "};
  };
  const LinePrompt quarterly{"W", placeWithLetter("Q"), enterFrequency, 24, 46, prompt, 24};
  for (const std::string& typed : {std::string("32767"), fitting(kNines300, 46), fitting(kDigits41, 46)}) {
    SCOPED_TRACE("quarterly, typed " + typed);
    TallyFixture f("W");
    drawTable(f);
    quarterly.place(f);
    const std::string rowOne = f.row(1);
    typeLine(f.keys, typed);
    EXPECT_FALSE(f.step(quarterly.step));
    const MessageRows rows = messageRows(tooFarAhead(typed));
    EXPECT_EQ(f.row(24), rows.row24) << f.dump();
    EXPECT_EQ(f.trimmedRow(25), "date. Please enter the correct month. To continue, press any key.") << f.dump();
    EXPECT_EQ(f.row(1), rowOne);
  }
  // A large negative month is no month ahead at all: the range refuses it.
  checkCase(quarterly, refused("-32769", outOfRange("-32769")));
}

// ---- the amount behind ----

TEST(TallysetHostileTyping, ArrearsPromptReadsAnyTextAsANumber) {
  const std::string prompt = "How much are you behind on this item? (Enter '0' if none)";
  const LinePrompt arrears{"W",
                           [](TallyFixture& f) {
                             placeAt(f, 2, 43);
                             f.it(2).arrears = -10;
                           },
                           enterArrears, 24, 58, prompt, 24};
  const auto arrearsAre = [](double expected) {
    return [expected](TallyFixture& f) {
      EXPECT_EQ(f.it(2).arrears, static_cast<float>(expected));
      EXPECT_TRUE(std::isfinite(f.it(2).arrears));
    };
  };
  const double nines23 = 99999999999999999999999.0;
  runPrompt(arrears, {
                         stored(kNines300, arrearsAre(-10 - nines23)),
                         stored(kLetters300, arrearsAre(-10)),
                         stored("\x01" "5\x1b", arrearsAre(-15)),
                         stored("\"5\"", arrearsAre(-15)),
                         stored(kUtf8, arrearsAre(-10)),
                         stored("32767", arrearsAre(-32777)),
                         stored("32768", arrearsAre(-32778)),
                         stored("-32769", arrearsAre(32759)),
                         stored(kDigits41, arrearsAre(-10 - nines23)),
                         stored("1e39", arrearsAre(-11)),
                         stored(kTiny, arrearsAre(-10)),
                     });
}

// ---- the time-payment count ----

TEST(TallysetHostileTyping, TimePaymentCountPrompt) {
  const LinePrompt count{
      "M",
      [](TallyFixture& f) { f.run.suite.menuCode = core::MenuCode::CreateBudget; },
      runBudgetEntry,
      10,
      42,
      "How many Time-Payment accounts? (Z=Menu)",
      10,
      true};
  // An accepted count goes on to the table and the first code, which waits.
  const auto countThenTable = [](int expected) {
    return [expected](TallyFixture& f) {
      EXPECT_EQ(f.run.suite.data.timePaymentCount, expected);
      EXPECT_EQ(f.shownAt(24, 1, "Enter code (5 letters or less)."), "Enter code (5 letters or less).") << f.dump();
    };
  };
  runPrompt(count, {
                       refused(kNines300, numericRefusal(fitting(kNines300, 42))),
                       refused(kLetters300, numericRefusal(fitting(kLetters300, 42))),
                       stored("\x01" "2\x1b", countThenTable(2)),
                       stored("\"3\"", countThenTable(3)),
                       refused(kUtf8, numericRefusal(kUtf8)),
                       stored("32767", countThenTable(32767)),
                       refused("32768", numericRefusal("32768")),
                       // Rounded first, halves to even: 32767.5 is 32768, 32766.5 is 32766.
                       refused("32767.5", numericRefusal("32767.5")),
                       stored("32766.5", countThenTable(32766)),
                       refused("-32769", numericRefusal("-32769")),
                       refused(kDigits41, numericRefusal(fitting(kDigits41, 42))),
                       refused(kJustAboveFloatMax, numericRefusal(kJustAboveFloatMax)),
                       refused("1e39", numericRefusal("1E39")),
                       stored(kTiny, countThenTable(0)),
                   });
}

// ---- the date ----

// The refusal screen of the date, drawn as the console places its pieces.
std::vector<std::string> dateRefusalRows(const std::string& entry) {
  console::Screen scratch;
  console::locate(scratch, 10, 1);
  console::print(scratch, " Your entry was ");
  console::print(scratch, entry);
  console::print(scratch, ". Please enter in format MM-DD-YY");
  console::print(scratch, " Jan. 1, 1992 = 01-01-92");
  console::newLine(scratch);
  console::newLine(scratch);
  console::print(scratch, "Press any key to continue.");
  std::vector<std::string> rows;
  for (int r = 10; r <= 15; ++r) rows.push_back(console::rowText(scratch, r));
  return rows;
}

void askDate(TallyRun& run) { core::askSessionDate(run.suite); }

TEST(TallysetHostileTyping, DatePrompt) {
  // Refused entries: the error screen, one key, the question again.
  for (const std::string& typed : {kLetters300, std::string("32767"), std::string("32768"), std::string("-32769"),
                                   kDigits41, std::string("1e39"), kTiny, kUtf8}) {
    SCOPED_TRACE("typed " + typed);
    TallyFixture f("W");
    typeLine(f.keys, typed);
    EXPECT_FALSE(f.step(askDate));
    const auto expected = dateRefusalRows(fitting(typed, 1));
    for (int r = 10; r <= 15; ++r) EXPECT_EQ(f.row(r), expected[static_cast<size_t>(r - 10)]) << f.dump();
    TallyFixture again("W");
    typeLine(again.keys, typed);
    again.keys.type(" ");
    EXPECT_FALSE(again.step(askDate));
    EXPECT_EQ(again.trimmedRow(10), "Please enter the date (MM-DD-YY)") << again.dump();
  }
  // Taken entries: control characters and the quote never reach the date;
  // the year may be any bytes.
  for (const auto& [typed, date] : {std::pair{std::string("01-0\x01" "1-92\x1b"), std::string("01-01-92")},
                                    std::pair{std::string("01-01-\"92"), std::string("01-01-92")},
                                    std::pair{"03-15-" + kUtf8, "03-15-" + kUtf8}}) {
    TallyFixture f("W");
    typeLine(f.keys, typed);
    EXPECT_TRUE(f.step(askDate)) << f.dump();
    EXPECT_EQ(f.run.suite.session.sessionDate, date);
  }
  // The echo stays on its row: 300 keys fill row 11 to column 80 and no further.
  TallyFixture f("W");
  for (int n = 0; n < 300; ++n) f.keys.key("7");
  EXPECT_FALSE(f.step(askDate));
  EXPECT_EQ(f.row(11), std::string(80, '7'));
  EXPECT_EQ(f.trimmedRow(12), "");
}

// ---- the week and payday keys ----

TEST(TallysetHostileTyping, WeekAndPaydayKeys) {
  const std::vector<std::string> keysToTry = {"\"", "\x01", "\x1b", "\xc3", "\xa9", "0", "6", "9", "\x7f"};
  for (const auto& [cycle, message, good] :
       {std::tuple{std::string("W"), std::string("Please enter 1,2,3,4,or 5. Press any key."), std::string("5")},
        std::tuple{std::string("S"), std::string("Please enter 1 or 2. Press any key."), std::string("2")}}) {
    for (const std::string& key : keysToTry) {
      SCOPED_TRACE(cycle + " key " + std::to_string(static_cast<unsigned char>(key[0])));
      TallyFixture f(cycle);
      drawTable(f);
      const std::string rowOne = f.row(1);
      f.keys.key(key);
      EXPECT_FALSE(f.step(askWeekOrPayday));
      EXPECT_EQ(f.trimmedRow(24), message) << f.dump();
      EXPECT_EQ(f.row(1), rowOne);
      TallyFixture again(cycle);
      again.keys.key(key);
      again.keys.type(" " + good);
      std::string answer;
      EXPECT_TRUE(again.step([&answer](TallyRun& run) { answer = askWeekOrPayday(run); }));
      EXPECT_EQ(answer, good);
    }
  }
}

// ---- the number of the item to delete ----

// A saved budget of four items: CAR (time-payment), INS, PHONE, MISC.
void fourItemBudget(TallyFixture& f) {
  auto& data = f.run.suite.data;
  const char* codes[] = {"CAR", "INS", "PHONE", "MISC"};
  const char* letters[] = {"M", "Q", "M", "W"};
  for (int i = 1; i <= 4; ++i) {
    f.it(i).itemCode = codes[i - 1];
    f.it(i).frequency = letters[i - 1];
    f.it(i).payment = static_cast<float>(10 * i);
  }
  f.it(2).reserveHeld = 30;
  f.it(4).reserveHeld = 5;
  data.itemCount = 4;
  data.timePaymentCount = 1;
  f.run.suite.menuCode = core::MenuCode::AddDelete;
  ASSERT_TRUE(core::writeDataFile(f.dir.path(), data));
}

TEST(TallysetHostileTyping, DeleteItemNumberPrompt) {
  const LinePrompt number{"W",
                          [](TallyFixture& f) {
                            fourItemBudget(f);
                            f.keys.type("D");
                          },
                          runAddDeleteFlow, 24, 59, "Enter # of Budget-item you wish to delete.(1- 4 ) (Z=Menu)", 24};
  const auto outOfRange = [](const std::string& answer) {
    return std::vector<std::string>{"Your entry, ", answer, ", is not within range of 1 to ", " 4 ",
                                    " Press any key."};
  };
  const auto deleted = [](std::string remaining, float miscReserve) {
    return [remaining, miscReserve](TallyFixture& f) {
      std::string codes;
      for (int i = 1; i <= f.run.suite.data.itemCount; ++i) codes += f.it(i).itemCode + " ";
      EXPECT_EQ(codes, remaining) << f.dump();
      EXPECT_EQ(f.it(3).reserveHeld, miscReserve);
      EXPECT_EQ(f.trimmedRow(24), "Are you done adding or deleting? (Y/N)") << f.dump();
    };
  };
  runPrompt(number, {
                        refused(kNines300, outOfRange(fitting(kNines300, 59))),
                        refused(kLetters300, numericRefusal(fitting(kLetters300, 59))),
                        stored("\x01" "2\x1b", deleted("CAR PHONE MISC ", 35)),
                        stored("\"3\"", deleted("CAR INS MISC ", 5)),
                        refused(kUtf8, numericRefusal(kUtf8)),
                        refused("32767", outOfRange("32767")),
                        refused("32768", outOfRange("32768")),
                        refused("-32769", numericRefusal("-32769")),
                        refused(kDigits41, outOfRange(fitting(kDigits41, 59))),
                        refused(kJustAboveFloatMax, outOfRange(fitting(kJustAboveFloatMax, 59))),
                        refused("1e39", numericRefusal("1E39")),
                        refused(kTiny, outOfRange(fitting(kTiny, 59))),
                    });
}

// ---- the Y/N questions and the add-or-delete keys ----

// Stray keys at a question that waits for Y, N or Z (or A, D, Z) are passed
// over: the answer that follows them is the one acted on.
TEST(TallysetHostileTyping, YesNoQuestionsPassOverStrayKeys) {
  const std::vector<std::string> stray = {"\"", "\x01", "\x1b", "\xc3", "\xa9", "\x7f", "\t", "9", "Q", console::kUp};
  const auto queueStray = [&stray](TallyFixture& f) {
    for (const auto& key : stray) f.keys.key(key);
  };
  {
    SCOPED_TRACE("Is this your last Code entry? (Y/N)");
    TallyFixture f("W");
    drawTable(f);
    placeAt(f, 3, 3);
    typeLine(f.keys, "MISC");
    queueStray(f);
    f.keys.type("y");
    EXPECT_TRUE(f.step(enterItemCode)) << f.dump();
    EXPECT_EQ(f.run.suite.data.itemCount, 3);
    EXPECT_EQ(f.it(3).itemCode, "MISC");
  }
  {
    SCOPED_TRACE("Any changes? (Y/N)");
    TallyFixture f("W");
    fourItemBudget(f);
    f.run.suite.menuCode = core::MenuCode::CreateBudget;
    drawTable(f);
    queueStray(f);
    f.keys.type("n");
    EXPECT_TRUE(f.step(runReviewStep)) << f.dump();
    EXPECT_EQ(f.run.w.reviewMode, ReviewMode::Off);
    EXPECT_EQ(f.run.suite.data.budgetRevised, 0);
  }
  {
    SCOPED_TRACE("the correction editor's keys");
    TallyFixture f("W");
    fourItemBudget(f);
    f.run.suite.menuCode = core::MenuCode::CreateBudget;
    drawTable(f);
    const core::BudgetData before = f.run.suite.data;
    f.keys.type("y");
    queueStray(f);
    f.keys.type("d");  // the editor ends; the table is redrawn (MISC is last)
    f.keys.type("n");  // any changes
    EXPECT_TRUE(f.step(runReviewStep)) << f.dump();
    EXPECT_EQ(f.keys.keysLeft(), 0u);
    for (int i = 1; i <= 5; ++i) {
      EXPECT_EQ(f.it(i).itemCode, before.items[static_cast<size_t>(i)].itemCode);
      EXPECT_EQ(f.it(i).frequency, before.items[static_cast<size_t>(i)].frequency);
      EXPECT_EQ(f.it(i).payment, before.items[static_cast<size_t>(i)].payment);
    }
    EXPECT_EQ(f.run.suite.data.itemCount, 4);
  }
  {
    SCOPED_TRACE("Zero all values: Proceed? (Y/N)");
    TallyFixture f("W");
    fourItemBudget(f);
    const std::string file = testing_support::readFile(f.dir / "BUDGDATA");
    queueStray(f);
    f.keys.type("n");
    EXPECT_TRUE(f.step(zeroAllValues)) << f.dump();
    EXPECT_EQ(f.keys.keysLeft(), 0u);
    EXPECT_EQ(f.it(1).itemCode, "CAR");
    EXPECT_EQ(testing_support::readFile(f.dir / "BUDGDATA"), file);
  }
  {
    SCOPED_TRACE("Save data? (Y/N)");
    TallyFixture f("W");
    queueStray(f);
    f.keys.type("n");
    EXPECT_TRUE(f.step([](TallyRun& run) { core::askSaveOnMenu(run.suite); })) << f.dump();
    EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::NotSaved);
  }
  {
    SCOPED_TRACE("add or delete, time-payment question, done question");
    TallyFixture f("W");
    fourItemBudget(f);
    drawTable(f);
    queueStray(f);
    f.keys.type("d");
    typeLine(f.keys, "2");
    queueStray(f);
    f.keys.type("y");  // done adding or deleting
    f.keys.type(" ");  // the reserve message
    queueStray(f);
    f.keys.type("n");  // any changes
    EXPECT_TRUE(f.step(runAddDeleteFlow)) << f.dump();
    EXPECT_EQ(f.keys.keysLeft(), 0u);
    core::BudgetData saved = f.run.suite.data;
    ASSERT_TRUE(core::readBudgetData(f.dir.path(), saved));
    EXPECT_EQ(saved.itemCount, 3);
    EXPECT_EQ(saved.items[2].itemCode, "PHONE");
    EXPECT_EQ(saved.items[3].reserveHeld, 35);
  }
  {
    SCOPED_TRACE("Is new item a Time-Payment account? (Y/N) (Z=Menu)");
    TallyFixture f("W");
    fourItemBudget(f);
    drawTable(f);
    f.keys.type("a");
    queueStray(f);
    f.keys.type("z");
    queueStray(f);
    f.keys.type("n");  // Save data? N: the last saved data set comes back
    EXPECT_TRUE(f.step(runAddDeleteFlow)) << f.dump();
    EXPECT_EQ(f.keys.keysLeft(), 0u);
    EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::None);
    EXPECT_EQ(f.run.suite.data.itemCount, 4);
    EXPECT_EQ(f.it(4).itemCode, "MISC");
  }
}

// A time-payment count typed at the edges of the 16-bit range (or read so
// from the file) never takes the add/delete flow outside the 38 slots.
TEST(TallysetHostileTyping, TimePaymentCountAtTheEdgesInAddAndDelete) {
  for (const std::int16_t count : {std::int16_t{32767}, std::int16_t{-32768}}) {
    for (const std::string& keys : {std::string("ay"), std::string("an"), std::string("d2\r")}) {
      SCOPED_TRACE("count " + std::to_string(count) + ", keys " + keys);
      TallyFixture f("W");
      fourItemBudget(f);
      f.run.suite.data.timePaymentCount = count;
      drawTable(f);
      f.keys.type(keys);
      EXPECT_FALSE(f.step(runAddDeleteFlow));
      const auto& data = f.run.suite.data;
      EXPECT_GE(data.itemCount, 3);
      EXPECT_LE(data.itemCount, 5);
      std::string text;
      EXPECT_TRUE(core::formatBudgetData(data, text, "BUDGDATA"));
    }
  }
}

// ---- what was taken saves whole ----

// Odd answers that are taken (a code of UTF-8 bytes, a quote dropped from a
// code, an amount just under the largest single, a huge amount behind) save
// into a file that reads back whole, value for value, and writes back the same.
TEST(TallysetHostileTyping, TakenAnswersSaveAndReadBackWhole) {
  TallyFixture f("W");
  drawTable(f);
  f.run.suite.data.timePaymentCount = 2;
  placeAt(f, 2, 3);
  typeLine(f.keys, "caf" + kUtf8);
  typeLine(f.keys, kTiny);               // interest
  typeLine(f.keys, "32768");             // escrow
  typeLine(f.keys, kJustBelowFloatMax);  // balance
  typeLine(f.keys, kJustBelowFloatMax);  // payment
  typeLine(f.keys, "\"m\"");             // frequency
  f.keys.type("1");                      // due week
  typeLine(f.keys, kNines300);           // behind
  f.step([](TallyRun& run) {
    for (auto step : {enterItemCode, enterInterestRate, enterEscrow, enterBalance, enterPayment, enterFrequency,
                      enterArrears})
      static_cast<void>(step(run));
  });
  placeAt(f, 3, 3);
  typeLine(f.keys, "A\"B");
  EXPECT_TRUE(f.step(enterItemCode)) << f.dump();

  const core::BudgetItem& one = f.it(2);
  EXPECT_EQ(one.itemCode, "CAF" + kUtf8) << f.dump();
  EXPECT_EQ(one.escrow, 32768);
  EXPECT_EQ(one.payment, FLT_MAX);
  EXPECT_EQ(one.frequency, "M");
  EXPECT_TRUE(std::isfinite(one.budgetFigure));
  EXPECT_TRUE(std::isfinite(one.arrears));
  EXPECT_EQ(f.it(3).itemCode, "AB");

  core::writeBudgetData(f.run.suite);
  const std::string file = testing_support::readFile(f.dir / "BUDGDATA");
  core::BudgetData back = core::freshDataSet("W");
  ASSERT_TRUE(core::readBudgetData(f.dir.path(), back));
  EXPECT_EQ(core::formatBudgetData(back), file);
  EXPECT_EQ(back.items[2].itemCode, "CAF" + kUtf8);
  EXPECT_EQ(back.items[3].itemCode, "AB");
  EXPECT_EQ(back.items[4].itemCode, "-----");
  EXPECT_EQ(back.items[2].escrow, 32768);
  EXPECT_TRUE(std::isfinite(back.items[2].payment));
  EXPECT_EQ(back.items[2].dueWeekFlag[1], 1);
  EXPECT_EQ(back.itemCount, 38);
}

// A payment just under the largest single is taken; every budget figure and
// arrears computed from it stays a storable amount, so the save goes through.
TEST(TallysetHostileTyping, LargestPaymentKeepsComputedFiguresStorable) {
  struct Entry {
    std::string cycle, letter, due;
    std::int16_t week;
  };
  for (const Entry& e : {Entry{"W", "A", "1", 5}, Entry{"W", "S", "1", 5}, Entry{"W", "M", "1", 5},
                         Entry{"B", "M", "1", 5}, Entry{"B", "Q", "1", 5}, Entry{"S", "Q", "1", 2},
                         Entry{"S", "M", "1", 2}, Entry{"M", "A", "1", 0}, Entry{"M", "Q", "1", 0}}) {
    SCOPED_TRACE(e.cycle + " budget, frequency " + e.letter);
    TallyFixture f(e.cycle);
    drawTable(f);
    f.run.suite.session.weekOfMonth = e.week;
    f.run.suite.session.paydayNumber = e.week;
    placeAt(f, 2, 32);
    typeLine(f.keys, kJustBelowFloatMax);
    typeLine(f.keys, e.letter);
    if (e.letter == "M") {
      f.keys.type(e.due);
    } else {
      typeLine(f.keys, e.due);
    }
    f.step([](TallyRun& run) {
      static_cast<void>(enterPayment(run));
      static_cast<void>(enterFrequency(run));
    });
    EXPECT_EQ(f.keys.keysLeft(), 0u) << f.dump();
    EXPECT_TRUE(std::isfinite(f.it(2).budgetFigure)) << f.it(2).budgetFigure;
    EXPECT_TRUE(std::isfinite(f.it(2).arrears)) << f.it(2).arrears;
    std::string text;
    EXPECT_TRUE(core::formatBudgetData(f.run.suite.data, text, "BUDGDATA"));
  }
}

}  // namespace
}  // namespace tallyset
