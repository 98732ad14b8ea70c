#pragma once
// The questions of the budget session on row 24: an amount or an item
// number typed and ended with Enter, with the suite's letters: D = Done,
// E = Error (correct), Z = Menu ("Save data? (Y/N)"), H = Help. A refused
// entry gets its reason and a key, and the same question again.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "budget_session/help.h"
#include "core/suite.h"

namespace budget {

enum class AnswerKind {
  Value,        // an amount or an item number
  Done,         // D
  Error,        // E
  LeftForMenu,  // Z: the save question is answered
};

struct [[nodiscard]] Answer {
  AnswerKind kind = AnswerKind::Value;
  float amount = 0;  // askAmount
  int item = 0;      // askItemNumber
};

// The letters a question takes besides Z and H, and what Z leaves
// unrecorded ("The deposit"; empty when nothing is under way).
struct Letters {
  bool done = false;
  bool error = false;
  std::string_view unfinished = {};
};

// The largest amount a session screen takes: the largest that BUDGDATA's
// seven digits keep to the cent, so that a step moves BUDGDATA and the
// journal by the same cents.
inline constexpr double kLargestAmount = 99999.99;

// kLargestAmount as the refusals name it, with its two decimals.
std::string largestAmountText();

// A typed amount: blanks around it allowed, digits with at most one point
// and two decimals, 0 to kLargestAmount. Anything else has no value.
std::optional<float> parseAmount(std::string_view typed);

// An amount; Enter alone takes byDefault when there is one. LeftForMenu
// after Z, once the save question is answered.
Answer askAmount(core::Suite& suite, std::string_view question, std::optional<float> byDefault,
                 HelpTopic help, Letters letters = {});

// The number of one of the allowed items.
Answer askItemNumber(core::Suite& suite, std::string_view question, const std::vector<int>& allowed,
                     HelpTopic help, Letters letters = {});

// The answer of a Y/N question.
enum class [[nodiscard]] YesNo{
    Yes, No,
    LeftForMenu,  // Z: the save question is answered
};

// A Y/N question on row 24, and what the answers mean on row 25 when
// `meaning` is given. Z asks "Save data? (Y/N)" and says that `unfinished`
// was not recorded; H shows the help and asks again.
YesNo askYesNo(core::Suite& suite, std::string_view question, HelpTopic help,
               std::string_view unfinished = {}, std::string_view meaning = {});

// Z: the suite's "Save data? (Y/N)". Rows 23..25 are
// cleared across the whole width first: the session's screens have nothing
// on their right that must stay, while keepRightPanel (handed over after
// purserep's savings screens) would leave columns 62..80 of a longer help
// line on the screen. Whatever the answer, a step under way (`unfinished`,
// "The deposit") is not recorded, and the user is told so: Y saves the
// steps recorded before it (each was saved as it was recorded), N goes back
// to the data as last saved.
void askSaveAndLeave(core::Suite& suite, std::string_view unfinished = {});

// Row 24 (and 25) blanked in the prompt colour.
void clearPromptRows(core::Suite& suite);

// A message on row 24 in the prompt colour, then a key.
void tellAndWait(core::Suite& suite, std::string_view message);

}  // namespace budget
