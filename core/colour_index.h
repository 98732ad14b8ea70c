#pragma once
// Positions of the colour numbers in CLRVALUE (1-based, file order).

namespace core {

// clang-format off
enum ColourIndex : int {
  markerFg = 1, normalFg, promptFg, helpLineFg, bannerFg, spareFgA, titleRuleFg, titleStripeFg,
  titleNameFg, titleCreditsFg, markerBg, normalBg, promptBg, helpLineBg, bannerBg, spareBgA,
  titleRuleBg, titleStripeBg, titleNameBg, titleCreditsBg, helpBoxFg, spareHelp, helpBoxBg,
  helpShadowBg
};
// clang-format on

}  // namespace core
