#pragma once
// Colour roles: screens name a role, useRole turns it into the colour pair
// from the colour settings of CLRVALUE.

#include "core/suite.h"

namespace core {

// Positions of the colour numbers in CLRVALUE (1-based, file order).
enum ColourIndex : int {
  markerFg = 1, normalFg, promptFg, helpLineFg, bannerFg, spareFgA, titleRuleFg, titleStripeFg,
  titleNameFg, titleCreditsFg, markerBg, normalBg, promptBg, helpLineBg, bannerBg, spareBgA,
  titleRuleBg, titleStripeBg, titleNameBg, titleCreditsBg, helpBoxFg, spareHelp, helpBoxBg,
  helpShadowBg
};

enum class Role {
  Normal, Prompt, Highlight, HelpLine, Banner, Marker, KeyLetter, TitleRule, TitleStripe,
  TitleName, TitleCredits, HelpBox,
  HelpShadow  // changes only the background
};

int colourValue(const Suite& suite, ColourIndex index);

void useRole(Suite& suite, Role role);

// The few fixed colours: the loading screens and the time-payment count screen.
inline constexpr int kYellow = 14;
inline constexpr int kBlack = 0;
inline constexpr int kRed = 4;
inline constexpr int kBlue = 1;
inline constexpr int kWhite = 7;

}  // namespace core
