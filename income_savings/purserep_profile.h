#pragma once
// What sets PURSEREP apart in the shared core: it keeps the case of the keys
// it reads, its title band, the income-and-savings options it carries out,
// and the colours of its key letters and help shadows.

#include "core/colour_roles.h"
#include "core/program_profile.h"

namespace purserep {

inline constexpr core::ProgramProfile kPurserepProfile{
    .handOverName = "PURSEREP",
    .upperCaseKeys = false,
    .titleBand = {"Report Income & Savings Program", 23, 33},
    .ownedCodes = {core::MenuCode::InitiateIncome, core::MenuCode::DisplayIncome},
    .keyLetterBg = core::markerBg,
    .fixedHelpShadowBg = core::kRed,
    .loadsBudgetInMenuColours = false,
};

}  // namespace purserep
