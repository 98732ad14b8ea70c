#pragma once
// Colour roles: screens name a role, useRole turns it into the colour pair
// from the colour settings of CLRVALUE.

#include "core/colour_index.h"
#include "core/suite.h"

namespace core {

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
