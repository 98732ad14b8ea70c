// The profile PURSEREP hands the core: its title band and its key case.
#include "income_savings/purserep_profile.h"

#include <gtest/gtest.h>

#include <string>

#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/title_screen.h"
#include "income_savings/purse_test_support.h"

namespace purserep {
namespace {

using testing::PurseFixture;

// The name has 31 characters and is drawn with one space on each side, so it fills the 33 columns
// from 23 to 55. Columns 22 and 56 are the nearest cells that must not carry the band colour.
TEST(PurserepProfile, TitleBandNamesTheReportProgram) {
  PurseFixture f;
  core::showTitleScreen(f.run.suite);
  const int bandBg = core::colourValue(f.run.suite, core::titleNameBg);
  EXPECT_EQ(f.text(9, 23, 33), " Report Income & Savings Program ");
  EXPECT_EQ(f.cell(8, 23).bg, bandBg);
  EXPECT_EQ(f.cell(8, 55).bg, bandBg);
  EXPECT_NE(f.cell(8, 22).bg, bandBg) << "the band starts at column 23";
  EXPECT_NE(f.cell(8, 56).bg, bandBg) << "and is 33 wide";
}

TEST(PurserepProfile, KeysKeepTheirCase) {
  PurseFixture f;
  f.keys.type("nq");
  // The profile sets upperCaseKeys to false, so a caller must expect an answer in either case.
  EXPECT_EQ(core::askYesNoMenu(f.run.suite), "n");
  EXPECT_EQ(core::waitKey(f.run.suite), "q");
}

}  // namespace
}  // namespace purserep
