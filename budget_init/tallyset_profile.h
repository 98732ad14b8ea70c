#pragma once
// What sets TALLYSET apart in the shared core: it reads every key in
// capitals, its title band, the budget options it carries out, and the
// colours of its key letters, help shadows and the BUDGET loading screen.

#include "core/program_profile.h"

namespace tallyset {

inline constexpr core::ProgramProfile kTallysetProfile{
    .handOverName = "TALLYSET",
    .upperCaseKeys = true,
    .titleBand = {"BUDGET INITIATION", 30, 19},
    .ownedCodes = {core::MenuCode::CreateBudget, core::MenuCode::DisplayBudget,
                   core::MenuCode::ZeroAllValues, core::MenuCode::AddDelete},
    .keyLetterBg = core::promptBg,
    .fixedHelpShadowBg = std::nullopt,  // the colour file's
    .loadsBudgetInMenuColours = true,
};

}  // namespace tallyset
