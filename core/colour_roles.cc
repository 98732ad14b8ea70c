/*
 * Sets the console colours for a screen role from the session's colour settings. The numbers are
 * looked up on each call, so changed settings count from the next useRole on. Two roles also
 * depend on values of the running program.
 */
#include "core/colour_roles.h"

namespace core {

int colourValue(const Suite& suite, ColourIndex index) {
  // ColourIndex counts from 1 like the table, so no offset is needed.
  return suite.session.colours.value[static_cast<size_t>(index)];
}

void useRole(Suite& suite, Role role) {
  auto& screen = suite.con.screen;
  const auto pair = [&](ColourIndex fg, ColourIndex bg) {
    console::setColour(screen, colourValue(suite, fg), colourValue(suite, bg));
  };
  // A terminal without colours shows the normal role plain and sets the
  // other roles apart from it by attributes.
  console::setPlainColours(screen, colourValue(suite, normalFg), colourValue(suite, normalBg));
  switch (role) {
    case Role::Normal: pair(normalFg, normalBg); break;
    case Role::Prompt: pair(promptFg, promptBg); break;
    // Only the foreground comes from the settings; the background is fixed red.
    case Role::Highlight: console::setColour(screen, colourValue(suite, promptFg), kRed); break;
    case Role::HelpLine: pair(helpLineFg, helpLineBg); break;
    case Role::Banner: pair(bannerFg, bannerBg); break;
    case Role::Marker: pair(markerFg, markerBg); break;
    case Role::KeyLetter:
      // The program names a position in the settings here, not a colour number.
      pair(markerFg, suite.program.keyLetterBg);
      break;
    case Role::TitleRule: pair(titleRuleFg, titleRuleBg); break;
    case Role::TitleStripe: pair(titleStripeFg, titleStripeBg); break;
    case Role::TitleName: pair(titleNameFg, titleNameBg); break;
    case Role::TitleCredits: pair(titleCreditsFg, titleCreditsBg); break;
    case Role::HelpBox: pair(helpBoxFg, helpBoxBg); break;
    case Role::HelpShadow:
      // A number fixed by the program wins over the setting. The foreground is left alone.
      console::setBackground(
          screen, suite.program.fixedHelpShadowBg.value_or(colourValue(suite, helpShadowBg)));
      break;
  }
}

}  // namespace core
