#pragma once
// The answer handling every budget-entry prompt shares: D, E, Z, H, the
// numeric check, the refusal of E, the automatic help of the first item.

#include <string_view>

#include "budget_init/tally_run.h"

namespace tallyset {

// How the answer handling took w.answer; the step that asked must act on it.
enum class [[nodiscard]] AnswerOutcome{
    NotACommand,  // an answer for the step itself
    AskAgain,     // E (the editor has ended) or H (the help was shown): the question again
    Done,         // D: the entry ends (refused without MISC: miscMissing is set as well)
    LeftForMenu,  // Z, here or inside the editor: the save question set menuReturn
};

// D and Z end the step that asked; E and H ask its question again.
inline bool endsTheStep(AnswerOutcome outcome) {
  return outcome == AnswerOutcome::Done || outcome == AnswerOutcome::LeftForMenu;
}

// Acts on w.answer: "D" (MISC check), "E" (correction editor), "Z" (save
// question), "H" (field help); anything else does nothing.
AnswerOutcome handleSpecialAnswer(TallyRun& run);
// Checks w.answer: sets redoFlag AnswerRefused when refused (after the message), Clear when
// accepted.
void checkNumericAnswer(TallyRun& run);
// "Your entry, <answer> is in error. Press any key" on row 24 at column 1
// (the whole row blanked first) or 20 (the right part blanked first), in the
// prompt colour, and a key. The caller blanks what the refusal leaves.
void showAnswerInError(TallyRun& run, int column);
// "Sorry. Error correction is not allowed at this point. ..." and a key.
void refuseCorrection(TallyRun& run);
// Rows 8 to 19 overwritten with blanks in the normal colour.
void clearHelpArea(TallyRun& run);
// The number an answer text reads as: blanks ignored, optional sign, digits
// with at most one point; reading stops at the first other character.
double answerValue(std::string_view answer);
// True when the value an answer reads as fits a single-precision amount.
bool fitsAmount(double value);

// The automatic help while item 1 (screen row 4) is entered and not corrected.
// Which steps also need the marker in the left half of the table:
enum class AutoHelpRule {
  LeftHalfOnly,  // code, payment, frequency, due week
  AnyColumn,     // interest, escrow, balance
};
// Whether a step shows the help of its column before its prompt (and clears
// it after the answer).
bool wantsAutomaticHelp(const TallyRun& run, AutoHelpRule rule);
// The help of the field at entryColumn, when wantsAutomaticHelp.
void showAutomaticHelp(TallyRun& run, AutoHelpRule rule);
// clearHelpArea, when wantsAutomaticHelp.
void clearAutomaticHelp(TallyRun& run, AutoHelpRule rule);
// The arrears help: only before the first complete income-and-savings pass;
// the first arrears page (column 43) in a monthly budget, the arrears note
// (column 44) in the others. entryColumn is put back afterwards.
bool wantsArrearsAutomaticHelp(const TallyRun& run);
void showArrearsAutomaticHelp(TallyRun& run);

}  // namespace tallyset
