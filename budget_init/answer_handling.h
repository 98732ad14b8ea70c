#pragma once
// The answer handling every budget-entry prompt shares: D, E, Z, H, the
// numeric check, the refusal of E, the automatic help of the first item.

#include <string_view>

#include "budget_init/tally_run.h"

namespace tallyset {

// Acts on w.answer: "D" (MISC check), "E" (correction editor), "Z" (save
// question), "H" (field help); anything else does nothing.
void handleSpecialAnswer(TallyRun& run);
// Checks w.answer: sets redoFlag 1 when refused (after the message), 0 when accepted.
void checkNumericAnswer(TallyRun& run);
// "Sorry. Error correction is not allowed at this point. ..." and a key.
void refuseCorrection(TallyRun& run);
// Rows 8 to 19 overwritten with blanks in the normal colour.
void clearHelpArea(TallyRun& run);
// The number an answer text reads as: blanks ignored, optional sign, digits
// with at most one point; reading stops at the first other character.
double answerValue(std::string_view answer);

}  // namespace tallyset
