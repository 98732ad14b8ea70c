/*
 * Drives the add/delete flow with keys queued in advance and checks the screen, the list in memory
 * and the list in the data file. The fixture builds a list from codes and saves it first, so an
 * abandoned change has a saved state to return to. Each test queues all its answers before it runs
 * the flow, which takes them in order. A false result means the keys ended while the flow was
 * waiting, so the question on screen can be examined; a true result means the flow ended by
 * itself.
 */
#include "budget_init/add_delete.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

#include "budget_init/tally_test_support.h"
#include "core/colour_roles.h"
#include "core/data_file.h"

namespace tallyset {
namespace {

// The add/delete flow on a list saved in BUDGDATA. Codes "T1 A MISC";
// item i holds reserve i.
struct FlowFixture : test_support::TallyFixture {
  // The counts are set after the loop and the file is written last, so that memory and file start
  // out equal. A later difference between codes() and savedCodes() then comes from the flow alone.
  // Items count from 1: "T1 A MISC" fills slots 1 to 3.
  FlowFixture(std::string_view codes, int timePaymentCount, std::string_view cycle = "W")
      : TallyFixture(cycle) {
    run.suite.menuCode = core::MenuCode::AddDelete;
    run.suite.session.sessionDate = "12-23-26";
    run.suite.session.sessionMonth = 12;
    std::istringstream in{std::string(codes)};
    std::string code;
    int i = 0;
    while (in >> code) {
      it(++i).itemCode = code;
      it(i).frequency = "W";
      it(i).payment = static_cast<float>(10 * i);
      it(i).budgetFigure = it(i).payment;
      it(i).reserveHeld = static_cast<float>(i);
    }
    run.suite.data.itemCount = static_cast<std::int16_t>(i);
    run.suite.data.timePaymentCount = static_cast<std::int16_t>(timePaymentCount);
    EXPECT_TRUE(core::writeDataFile(dir.path(), run.suite.data).ok);
  }

  // For questions that read a whole line; questions answered by a single key get theirs through
  // keys.type. The two must be queued in the order the flow asks.
  void lines(std::initializer_list<const char*> typed) {
    for (const char* line : typed) keys.line(line);
  }

  std::string codes() const { return codesOf(run.suite.data); }
  // Reads into a fresh record, so a change that stayed in memory cannot show up here.
  std::string savedCodes() const {
    core::BudgetData saved;
    EXPECT_TRUE(core::readBudgetData(dir.path(), saved).ok);
    return codesOf(saved);
  }
  // Codes are joined by single blanks with none at the ends, the same form as the text given to
  // the constructor, so the two compare directly. An empty list gives empty text.
  static std::string codesOf(const core::BudgetData& data) {
    std::string text;
    for (int i = 1; i <= data.itemCount; ++i)
      text += (text.empty() ? "" : " ") + data.items[static_cast<size_t>(i)].itemCode;
    return text;
  }
  bool runFlow() { return step(runAddDeleteFlow); }
};

// Gives tp + others + 1 items, as MISC is added at the end: listText(2, 1) is "T1 T2 O1 MISC".
std::string listText(int tp, int others) {
  std::string text;
  for (int i = 1; i <= tp; ++i) text += "T" + std::to_string(i) + " ";
  for (int i = 1; i <= others; ++i) text += "O" + std::to_string(i) + " ";
  return text + "MISC";
}

// Columns 1 and 8 of the prompt are the A of "Add" and the D of "Delete"; columns 2 and 9 are the
// letters after them, back in the prompt colour.
TEST(AddDeleteFlow, AsksAddOrDeleteWithTheInitialsInTheBannerColours) {
  FlowFixture f("T1 A MISC", 1);
  f.keys.type("Q");  // any other key asks again
  EXPECT_FALSE(f.runFlow());
  EXPECT_EQ(f.trimmedRow(24), "Add or Delete? ('A' or 'D') (Z=Menu)");
  EXPECT_EQ(f.cell(24, 1).fg, f.colour(core::bannerFg));
  EXPECT_EQ(f.cell(24, 1).bg, f.colour(core::bannerBg));
  EXPECT_EQ(f.cell(24, 2).fg, f.colour(core::promptFg));
  EXPECT_EQ(f.cell(24, 2).bg, f.colour(core::promptBg));
  EXPECT_EQ(f.cell(24, 8).bg, f.colour(core::bannerBg));
  EXPECT_EQ(f.cell(24, 9).bg, f.colour(core::promptBg));
  EXPECT_TEXT_AT(f, 5, 1, " 2 A    ");  // the table is drawn first
}

// With four items the new one takes slot 4 and MISC moves to slot 5, so the list still ends with
// MISC. The code typed in small letters is stored in capitals.
TEST(AddDeleteFlow, AnotherItemIsEnteredBeforeMiscAndSaved) {
  FlowFixture f("T1 A B MISC", 1);
  f.keys.type("AN");
  f.keys.type("2");  // the week of the month
  f.lines({"groc", "40", "W"});
  f.keys.type("Y");  // done
  f.keys.type("x");  // past the reserve message
  f.keys.type("N");  // no changes
  ASSERT_TRUE(f.runFlow()) << f.dump();
  // No key left over shows that the flow asked exactly the questions scripted above.
  EXPECT_EQ(f.keys.keysLeft(), 0u);
  EXPECT_EQ(f.codes(), "T1 A B GROC MISC");
  EXPECT_EQ(f.savedCodes(), "T1 A B GROC MISC");
  EXPECT_EQ(f.run.suite.data.timePaymentCount, 1);
  EXPECT_EQ(f.it(4).payment, 40);
  EXPECT_EQ(f.it(4).frequency, "W");
  EXPECT_EQ(f.it(4).budgetFigure, 40);
  EXPECT_EQ(f.it(4).reserveHeld, 0);
  EXPECT_EQ(f.it(5).reserveHeld, 4);  // MISC moved with its reserve
  EXPECT_EQ(f.run.suite.session.weekOfMonth, 2);
  EXPECT_EQ(f.run.w.addingItem, 0);
  EXPECT_EQ(f.trimmedRow(24), "Now Saving Data.");
}

// Item i of the left half is on screen row i + 3, and the right half starts with item 20 on row 4.
// MISC, item 19 at the foot of the left half, becomes item 20 and so changes sides.
TEST(AddDeleteFlow, ATimePaymentItemMovesTheOthersDownItem19ToTheRightHalf) {
  FlowFixture f(listText(2, 16), 2);  // 19 items
  f.keys.type("AY");
  EXPECT_FALSE(f.runFlow());  // waits at the week question
  EXPECT_EQ(f.run.suite.data.itemCount, 20);
  EXPECT_EQ(f.run.suite.data.timePaymentCount, 3);
  EXPECT_TEXT_AT(f, 4, 53, " 20 MISC ");  // the table was drawn again
  EXPECT_TEXT_AT(f, 6, 1, " 3");
  // Columns 4 to 52 of the new item's row are blank, with only its number in front, ready for the
  // entry steps.
  EXPECT_EQ(f.text(6, 4, 49), std::string(49, ' '));
  EXPECT_TEXT_AT(f, 7, 1, " 4 O1   ");
  EXPECT_EQ(f.run.w.savedItem, 3);
  EXPECT_EQ(f.run.w.redoFlag, RedoFlag::LeftRowPrepared);

  FlowFixture g(listText(2, 16), 2);
  g.keys.type("AY");
  g.keys.type("3");
  // In the order of the table's columns: code, interest rate, escrow, balance, payment, frequency.
  // An item that is not a time payment skips the three after the code.
  g.lines({"car", ".1", "0", "5000", "250", "W"});
  g.keys.type("Yx");
  g.keys.type("N");
  ASSERT_TRUE(g.runFlow()) << g.dump();
  EXPECT_EQ(g.savedCodes(), "T1 T2 CAR " + listText(0, 16));
  EXPECT_EQ(g.it(3).interestRate, .1f);
  EXPECT_EQ(g.it(3).balance, 5000);
  EXPECT_EQ(g.it(3).payment, 250);
}

// The new item takes number 25, which is row 25 - 16 = 9 in the right half, and MISC goes to 26 on
// row 10.
TEST(AddDeleteFlow, AnItemInTheRightHalfGetsItsRowPrepared) {
  FlowFixture f(listText(0, 24), 0);
  f.keys.type("AN");
  EXPECT_FALSE(f.runFlow());
  EXPECT_EQ(f.run.w.savedItem, 25);
  EXPECT_EQ(f.run.w.redoFlag, RedoFlag::RightRowPrepared);
  EXPECT_EQ(f.text(9, 54, 27), std::string(27, ' '));
  EXPECT_TEXT_AT(f, 10, 53, " 26 MISC ");
}

TEST(AddDeleteFlow, NoRoomChangesNothing) {
  for (std::string_view answer : {"Y", "N"}) {
    // Both lists hold 38 items with MISC (3 + 34 + 1 and 37 + 1), so the refusal is seen for
    // either kind of item.
    const std::string list = answer == "Y" ? listText(3, 34) : listText(0, 37);
    FlowFixture f(list, answer == "Y" ? 3 : 0);
    f.keys.type("A");
    f.keys.type(answer);
    EXPECT_FALSE(f.runFlow());
    EXPECT_EQ(f.trimmedRow(24), "There is no room for a new item. You may want to combine with");
    EXPECT_EQ(f.trimmedRow(25), "another item, or delete an item. To continue, press any key.");
    EXPECT_EQ(f.cell(25, 1).bg, f.colour(core::promptBg));
    EXPECT_EQ(f.codes(), list);
    EXPECT_EQ(f.run.w.redoFlag, RedoFlag::Clear);
  }
}

// Item 2 holds reserve 2 and MISC holds 4. After the deletion MISC is item 3 with 6, and the slot
// it left at the end is vacant.
TEST(AddDeleteFlow, DeleteGivesTheReserveToMiscAndSaves) {
  FlowFixture f("T1 T2 A MISC", 2);
  f.keys.type("D");
  f.lines({"2"});
  f.keys.type("Yx");
  f.keys.type("N");
  ASSERT_TRUE(f.runFlow()) << f.dump();
  EXPECT_EQ(f.savedCodes(), "T1 A MISC");
  EXPECT_EQ(f.run.suite.data.timePaymentCount, 1);
  EXPECT_EQ(f.it(3).reserveHeld, 4 + 2);
  EXPECT_TRUE(core::isVacantSlot(f.it(4)));
}

TEST(AddDeleteFlow, TheItemNumberQuestionChecksTheAnswer) {
  FlowFixture f("T1 A B MISC", 1);
  f.keys.type("D");
  EXPECT_FALSE(f.runFlow());
  EXPECT_EQ(f.trimmedRow(24), "Enter # of Budget-item you wish to delete.(1- 4 ) (Z=Menu)");

  FlowFixture g("T1 A B MISC", 1);
  g.keys.type("D");
  g.lines({"9"});
  EXPECT_FALSE(g.runFlow());
  EXPECT_EQ(g.trimmedRow(24), "Your entry, 9, is not within range of 1 to  4  Press any key.");

  // D and H are no commands at this question, although H does show help first. They end in the
  // range message like 0, since a letter reads as the number 0.
  for (const char* letterOrZero : {"0", "D", "H"}) {
    FlowFixture l("T1 A B MISC", 1);
    l.keys.type("D");
    l.lines({letterOrZero});
    if (std::string_view(letterOrZero) == "H") l.keys.type("x");  // past the help
    EXPECT_FALSE(l.runFlow());
    EXPECT_EQ(l.trimmedRow(24), std::string("Your entry, ") + letterOrZero +
                                    ", is not within range of 1 to  4  Press any key.");
  }

  FlowFixture h("T1 A B MISC", 1);
  h.keys.type("D");
  h.lines({"X2"});
  EXPECT_FALSE(h.runFlow());
  EXPECT_EQ(h.trimmedRow(24), "Your entry, X2 is in error. Press any key");

  // Halves round to even: 2.5 deletes item 2, 3.5 item 4.
  FlowFixture e("T1 A B MISC", 1);
  e.keys.type("D");
  e.lines({"2.5"});
  // Answering N to the done question leads back to the first question, where the keys end; the
  // deletion can be seen in memory by then.
  e.keys.type("N");
  EXPECT_FALSE(e.runFlow());
  EXPECT_EQ(e.codes(), "T1 B MISC");
  FlowFixture o("T1 A B MISC", 1);
  o.keys.type("D");
  o.lines({"3.5"});
  o.keys.type("N");
  EXPECT_FALSE(o.runFlow());
  // MISC itself can be deleted at this point, which leaves a list that does not end with it.
  EXPECT_EQ(o.codes(), "T1 A B");
}

// A deletion is made first so that memory differs from the file. Only a reload can then bring item
// A back.
TEST(AddDeleteFlow, ZAtAQuestionThenNReloadsTheFile) {
  struct Case {
    std::string_view name;
    std::initializer_list<const char*> keysAfterADeletion;
  };
  const Case cases[] = {
      {"add or delete", {"Z"}},
      {"time-payment question", {"A", "Z"}},
  };
  for (const auto& c : cases) {
    FlowFixture f("T1 A B MISC", 1);
    f.keys.type("D");
    f.lines({"2"});
    f.keys.type("N");  // not done: the deletion stays in memory
    for (const char* key : c.keysAfterADeletion) f.keys.type(key);
    f.keys.type("N");  // do not save
    ASSERT_TRUE(f.runFlow()) << c.name << f.dump();
    EXPECT_EQ(f.codes(), "T1 A B MISC") << c.name;
    EXPECT_EQ(f.run.suite.menuReturn, core::MenuReturn::None);
    EXPECT_EQ(f.trimmedRow(24), "Loading last-saved data") << c.name;
  }
  // This question reads a line, so its Z needs Enter and does not fit the table of single keys
  // above.
  FlowFixture f("T1 A B MISC", 1);
  f.keys.type("D");
  f.lines({"2"});
  f.keys.type("ND");
  f.lines({"Z"});  // the item-number question
  f.keys.type("N");
  ASSERT_TRUE(f.runFlow()) << f.dump();
  EXPECT_EQ(f.codes(), "T1 A B MISC");
}

// The list has already been shifted to make room when the code is asked, so dropping the addition
// also means getting the old order back from the file.
TEST(AddDeleteFlow, ZAtTheAddedItemsCodeThenNDropsTheAddition) {
  FlowFixture f("T1 A MISC", 1);
  f.keys.type("AN2");
  f.lines({"Z"});
  f.keys.type("N");
  ASSERT_TRUE(f.runFlow()) << f.dump();
  EXPECT_EQ(f.codes(), "T1 A MISC");
  EXPECT_EQ(f.run.w.addingItem, 0);
}

// Z leads to the reserve message here instead of the save question, and the second run shows that
// the deletion is then saved.
TEST(AddDeleteFlow, ZAtTheDoneQuestionCountsAsYes) {
  FlowFixture f("T1 A B MISC", 1);
  f.keys.type("D");
  f.lines({"2"});
  f.keys.type("Z");
  EXPECT_FALSE(f.runFlow());
  EXPECT_EQ(f.trimmedRow(24),
            "All reserve amts of any deleted accounts have been transferred to your");
  EXPECT_EQ(f.trimmedRow(25), "MISC account. Press any key to continue.");

  FlowFixture g("T1 A B MISC", 1);
  g.keys.type("D");
  g.lines({"2"});
  g.keys.type("ZxN");
  ASSERT_TRUE(g.runFlow());
  EXPECT_EQ(g.savedCodes(), "T1 B MISC");
}

}  // namespace
}  // namespace tallyset
