// The hand-over text of a data set the data file cannot hold.
#include <gtest/gtest.h>

#include "core/fresh_data_set.h"
#include "core/program_stop.h"
#include "core/program_switch.h"

namespace core {
namespace {

// A double quote in an item code would shift every later value of the data
// set; the switch stops with the field's message instead of handing over an
// empty data set.
TEST(HandOverText, DataTheFileCannotHoldStopsTheSwitch) {
  BudgetData data = freshDataSet("W");
  data.items[3].itemCode = "SAY \"HI\"";
  SessionState session;
  session.colours = defaultColourSettings();
  try {
    (void)formatHandOver(data, session, "TALLYSET");
    FAIL() << "the hand-over was formatted";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.message, "hand-over: itemCode[3] holds a double quote, which the data file cannot store");
    EXPECT_EQ(stop.exitStatus, 1);
  }
}

}  // namespace
}  // namespace core
