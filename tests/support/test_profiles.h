#pragma once
// Program profiles for the core's own tests, which see neither program:
// one shaped like TALLYSET's (capitals, its band and colours, the budget
// options), one like PURSEREP's (keys as typed, the income options) and one
// like BUDGET's.

#include "core/colour_roles.h"
#include "core/program_profile.h"

namespace testing_support {

inline constexpr core::ProgramProfile kTallysetLike{
    .handOverName = "TALLYSET",
    .upperCaseKeys = true,
    .titleBand = {"BUDGET INITIATION", 30, 19},
    .ownedCodes = {core::MenuCode::CreateBudget, core::MenuCode::DisplayBudget,
                   core::MenuCode::ZeroAllValues, core::MenuCode::AddDelete},
    .keyLetterBg = core::promptBg,
    .fixedHelpShadowBg = std::nullopt,
    .loadsBudgetInMenuColours = true,
};

inline constexpr core::ProgramProfile kPurserepLike{
    .handOverName = "PURSEREP",
    .upperCaseKeys = false,
    .titleBand = {"Report Income & Savings Program", 23, 33},
    .ownedCodes = {core::MenuCode::InitiateIncome, core::MenuCode::DisplayIncome},
    .keyLetterBg = core::markerBg,
    .fixedHelpShadowBg = core::kRed,
    .loadsBudgetInMenuColours = false,
};

// Shaped like the budget-session program's: keys as typed, its own band, no
// option of the main menu (it has a menu of its own).
inline constexpr core::ProgramProfile kBudgetLike{
    .handOverName = "BUDGET",
    .upperCaseKeys = false,
    .titleBand = {"BUDGET SESSION", 32, 16},
    .ownedCodes = {},
    .keyLetterBg = core::markerBg,
    .fixedHelpShadowBg = core::kRed,
    .loadsBudgetInMenuColours = false,
};

}  // namespace testing_support
