#pragma once
// What differs between the programs that share the core. Each program sets
// up its own profile in its run record and hands it to its Suite, so the core
// never asks which program runs: it reads the key case, the title band, the
// colours and the menu options it owns from here.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

#include "core/colour_index.h"
#include "core/menu_code.h"

namespace core {

// The program's name on the title screen and the band of blanks around it.
struct TitleBand {
  std::string_view name;
  int column;
  int width;  // the name with one blank either side
};

// The menu options a program carries out itself; it hands the others over.
class MenuCodeSet {
 public:
  constexpr MenuCodeSet(std::initializer_list<MenuCode> codes) {
    for (const MenuCode code : codes) bits_ |= bitOf(code);
  }
  constexpr bool contains(MenuCode code) const { return (bits_ & bitOf(code)) != 0; }

 private:
  static constexpr std::uint32_t bitOf(MenuCode code) {
    const auto value = static_cast<std::int16_t>(code);
    return value >= 0 && value < 32 ? std::uint32_t{1} << value : 0;
  }
  std::uint32_t bits_ = 0;
};

struct ProgramProfile {
  // Names the sender in the hand-over: "TALLYSET", "PURSEREP", "BUDGET".
  std::string_view handOverName;
  // Every letter read comes back as a capital.
  bool upperCaseKeys;
  TitleBand titleBand;
  MenuCodeSet ownedCodes;
  // The background of the key letters in a prompt.
  ColourIndex keyLetterBg;
  // Unset: the colour file's help-shadow background.
  std::optional<int> fixedHelpShadowBg;
  // "Now Loading BUDGET" on the menu's colours rather than yellow on black.
  bool loadsBudgetInMenuColours;
};

}  // namespace core
