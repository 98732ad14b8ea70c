/*
 * Checks which program each menu code is sent to under two profiles, then runs a hand-over whose
 * target cannot be found. The stop it raises lets the test look at the flag and the screen as they
 * stood at the moment of the switch.
 */
#include "core/loading_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "core/colour_roles.h"
#include "core/program_stop.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

TEST(SwitchTarget, EachMenuCodeGoesToTheProgramThatOwnsIt) {
  // Codes 1..8 for TALLYSET, PURSEREP and the BUDGET stand-in.
  const char* tallyset[] = {"", "", "purserep", "purserep", "budget", "", "", ""};
  // An empty entry means no switch is needed; code 8, End Session, is empty in both rows.
  const char* purserep[] = {"tallyset", "tallyset", "", "", "budget", "tallyset", "tallyset", ""};
  for (int value = 1; value <= 8; ++value) {
    const auto code = static_cast<MenuCode>(value);
    EXPECT_EQ(switchTargetFor(testing_support::kTallysetLike, code), tallyset[value - 1]) << value;
    EXPECT_EQ(switchTargetFor(testing_support::kPurserepLike, code), purserep[value - 1]) << value;
  }
  // Neither value has an owner in the switch, so the answer is empty whether or not the profile
  // lists it.
  EXPECT_EQ(switchTargetFor(testing_support::kTallysetLike, MenuCode::None), "");
  EXPECT_EQ(switchTargetFor(testing_support::kPurserepLike, static_cast<MenuCode>(9)), "");
}

TEST(HandOver, FlagIsSetAndTheLoadingScreenShownBeforeTheSwitch) {
  testing_support::ScriptedSuite t(testing_support::kPurserepLike);
  try {
    handOverTo(t.suite, "tallyset");  // no sibling beside the test binary
    ADD_FAILURE() << "the switch returned";
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.message, "TALLYSET: File not found");
  }
  EXPECT_EQ(t.suite.session.handOverFlag, 1);
  EXPECT_EQ(t.text(10, 30, 20), "Now Loading TALLYSET");
  EXPECT_EQ(t.cell(10, 30).fg, kYellow);
  EXPECT_EQ(t.cell(10, 30).bg, kBlack);
  EXPECT_GT(t.keys.presents(), 0) << "shown on the terminal before the program is replaced";
}

}  // namespace
}  // namespace core
