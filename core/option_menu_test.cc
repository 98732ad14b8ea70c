/*
 * Checks showOptionMenu with scripted keys and a readable screen: MenuFixture queues the keys,
 * runs the menu over three options and compares the returned code, the drawn text and the
 * highlight colours. Keys must be queued before run(), and each script ends in ENTER, which makes
 * the menu return.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/colour_roles.h"
#include "core/main_menu.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

// The codes differ from the positions, so a menu that returned an index instead of the option's
// code would fail.
constexpr std::array<MenuOption, 3> kOptions{{
    {"* First  ", 4},
    {"* Second ", 9},
    {"* Third  ", 2},
}};

struct MenuFixture : testing_support::ScriptedSuite {
  MenuFixture() : ScriptedSuite(testing_support::kBudgetLike) {}
  std::int16_t run(int opening = 0) {
    return showOptionMenu(suite, "BUDGET SESSION", kOptions, opening);
  }
  bool highlighted(int row) const {
    return cell(row, 25).bg == kRed && cell(row, 25).fg == colourValue(suite, promptFg);
  }
};

TEST(OptionMenu, TitleOptionsAndHintInTheMainMenusPlaces) {
  MenuFixture f;
  f.keys.type("\r");
  EXPECT_EQ(f.run(), 4);
  EXPECT_EQ(f.text(5, 34, 14), "BUDGET SESSION");
  EXPECT_EQ(f.text(6, 34, 15), "~~~~~~~~~~~~~~ ");
  EXPECT_EQ(f.text(5, 33, 1), " ");
  EXPECT_EQ(f.text(7, 25, 9), "* First  ");
  EXPECT_EQ(f.text(9, 25, 9), "* Third  ");
  EXPECT_EQ(f.text(23, 1, 53), "Use \x18 and \x19 arrows to choose option and press ENTER. ");
  EXPECT_TRUE(f.highlighted(7));
  EXPECT_FALSE(f.highlighted(8));
  EXPECT_EQ(f.cell(8, 25).fg, colourValue(f.suite, normalFg));
}

TEST(OptionMenu, ArrowsAndTheirLettersMoveTheHighlightWithoutWrapping) {
  const struct {
    const char* keys;
    int opening;
    int code;
    // The options stand on rows 7 to 9, so this is 7 plus the final index: "PPPP" from 0 stops at
    // index 2, row 9, code 2.
    int row;
  } cases[] = {
      {"\r", 0, 4, 7},     {"H\r", 0, 4, 7},    // up on the first option stays
      {"PPPP\r", 0, 2, 9},                      // down on the last option stays
      {"p\r", 0, 9, 8},    {"xK7\r", 0, 4, 7},  // other keys do nothing
      {"h\r", 2, 9, 8},    {"\r", 1, 9, 8},
      {"\r", 5, 4, 7},  // an opening outside the list opens on the first
  };
  for (const auto& c : cases) {
    MenuFixture f;
    f.keys.type(c.keys);
    EXPECT_EQ(f.run(c.opening), c.code) << c.keys << " from " << c.opening;
    EXPECT_EQ(f.suite.menuCode, MenuCode::None);  // the main menu's choice stays its own
    // Looking at the three rows also catches an old highlight left behind.
    for (int row = 7; row <= 9; ++row)
      EXPECT_EQ(f.highlighted(row), row == c.row) << c.keys << " row " << row;
  }
}

}  // namespace
}  // namespace core
