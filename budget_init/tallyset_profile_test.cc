// The profile TALLYSET hands the core: its title band and its key case.
#include "budget_init/tallyset_profile.h"

#include <gtest/gtest.h>

#include "budget_init/tally_test_support.h"
#include "core/keys.h"
#include "core/title_screen.h"

namespace tallyset {
namespace {

using test_support::TallyFixture;

TEST(TallysetProfile, TitleBandNamesBudgetInitiation) {
  TallyFixture f;
  core::showTitleScreen(f.run.suite);
  const int bandBg = f.colour(core::titleNameBg);
  // The 17 characters of the name plus a blank on each side fill the band's 19 columns, 30 to 48.
  EXPECT_TEXT_AT(f, 9, 30, " BUDGET INITIATION ");
  EXPECT_EQ(f.cell(8, 30).bg, bandBg);
  EXPECT_EQ(f.cell(8, 48).bg, bandBg);
  EXPECT_NE(f.cell(8, 29).bg, bandBg) << "the band starts at column 30";
  EXPECT_NE(f.cell(8, 49).bg, bandBg) << "and is 19 wide";
  // Column 30 holds the leading blank, so the first letter stands at 31.
  EXPECT_EQ(f.cell(9, 31).fg, f.colour(core::titleNameFg));
}

TEST(TallysetProfile, KeysComeBackInCapitals) {
  TallyFixture f;
  // Both keys are queued in lower case; the yes/no menu takes just the first, leaving the second
  // for waitKey.
  f.keys.type("yq");
  EXPECT_EQ(core::askYesNoMenu(f.run.suite), "Y");
  EXPECT_EQ(core::waitKey(f.run.suite), "Q");
}

}  // namespace
}  // namespace tallyset
