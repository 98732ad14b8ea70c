/*
 * Asks the session's questions on the prompt rows and repeats each one until it gets an answer it
 * can use. Typed entries are trimmed and put in capitals, then tried as a letter, and only then
 * read as an amount or item number; Y/N questions take a single key instead. Z runs the save
 * question before the answer is returned, so a caller that gets LeftForMenu only has to stop.
 * Every message and question first clears the prompt rows, which also selects the prompt colour
 * for the text that follows.
 */
#include "budget_session/prompts.h"

#include <cstdio>

#include "budget_session/screen_rows.h"
#include "core/colour_roles.h"
#include "core/keys.h"
#include "core/saving.h"
#include "core/screen_text.h"
#include "core/text_trim.h"

namespace budget {

namespace {

using core::trimmedBlanks;

// The entry as shown inside a refusal: long entries are cut, so the
// message stays on the prompt rows.
std::string shownEntry(std::string_view typed) {
  constexpr size_t kShown = 12;
  return typed.size() > kShown ? std::string(typed.substr(0, kShown)) + "..." : std::string(typed);
}

std::string readAnswer(core::Suite& suite, std::string_view question) {
  clearPromptRows(suite);
  core::showAt(suite, kPromptRow, 1, question);
  // Capitals let the letter checks compare with one case only. An entry of blanks becomes empty
  // and so counts as Enter alone.
  return core::upperCase(std::string(trimmedBlanks(console::readLine(suite.con))));
}

// What a typed letter did to the question.
enum class [[nodiscard]] LetterOutcome{
    NotALetter,   // the entry is read as a value
    AskAgain,     // H after the help, or a letter that does not apply here
    Done,         // D
    Error,        // E
    LeftForMenu,  // Z: the save question is answered
};

// The letters D, E, Z, H (D and E only where the question takes them).
LetterOutcome takeLetter(core::Suite& suite, const std::string& typed, Letters letters,
                         HelpTopic help) {
  // The whole entry must be the letter: "DD" or "Z1" is not a letter and goes on to be read as a
  // value.
  if (typed == "Z") {
    askSaveAndLeave(suite, letters.unfinished);
    return LetterOutcome::LeftForMenu;
  }
  if (typed == "D" && letters.done) return LetterOutcome::Done;
  if (typed == "E" && letters.error) return LetterOutcome::Error;
  if (typed == "H") {
    showHelpBox(suite, help);
    return LetterOutcome::AskAgain;
  }
  // D and E get here only when the question does not take them; they are refused as letters
  // instead of being reported as bad amounts.
  if (typed == "D" || typed == "E") {
    tellAndWait(suite, "Your entry, " + typed + " does not apply here. Press any key");
    return LetterOutcome::AskAgain;
  }
  return LetterOutcome::NotALetter;
}

// The answer of a letter that ends the question.
Answer answerOf(LetterOutcome letter) {
  // Call this only after `endsTheQuestion` said yes: every outcome other than Done and Error is
  // answered as LeftForMenu.
  if (letter == LetterOutcome::Done) return {AnswerKind::Done};
  if (letter == LetterOutcome::Error) return {AnswerKind::Error};
  return {AnswerKind::LeftForMenu};
}

// True when the letter ends the question.
bool endsTheQuestion(LetterOutcome letter) {
  return letter != LetterOutcome::NotALetter && letter != LetterOutcome::AskAgain;
}

}  // namespace

std::string largestAmountText() {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", kLargestAmount);
  return buffer;
}

// Reads one character at a time, keeping the whole part and the cents apart. "12.5" gives whole
// 12, then the point sets `decimals` to 0 and the 5 adds 50 cents, for 12.5. Signs, commas, inner
// blanks and exponents such as "1e3" are refused at the first character that does not fit.
std::optional<float> parseAmount(std::string_view typed) {
  const std::string_view text = trimmedBlanks(typed);
  if (text.empty()) return std::nullopt;
  double whole = 0;
  double cents = 0;
  int decimals = -1;  // -1 before the point
  int digits = 0;
  for (char ch : text) {
    // A second point fails this test because `decimals` is no longer negative, and ends in the
    // refusal below.
    if (ch == '.' && decimals < 0) {
      decimals = 0;
    } else if (ch >= '0' && ch <= '9') {
      ++digits;
      if (decimals < 0) {
        whole = whole * 10 + (ch - '0');
        // Checked at each digit, so a very long number is refused at once and `whole` never grows
        // large. Leading zeros do no harm: "007.10" is 7.10.
        if (whole > kLargestAmount) return std::nullopt;
      } else if (++decimals <= 2) {
        // The first decimal counts tens of cents and the second single cents, so ".5" is 50 cents;
        // a third decimal is refused, not rounded.
        cents += (ch - '0') * (decimals == 1 ? 10 : 1);
      } else {
        return std::nullopt;
      }
    } else {
      return std::nullopt;
    }
  }
  // A point alone passes the loop but has no digit, while "12." and ".5" each have one and are
  // accepted.
  if (digits == 0) return std::nullopt;
  const double value = whole + cents / 100.0;
  if (value > kLargestAmount) return std::nullopt;
  return static_cast<float>(value);
}

void clearPromptRows(core::Suite& suite) {
  core::useRole(suite, core::Role::Prompt);
  core::blankRow(suite, kPromptRow);
  core::blankRow(suite, kPromptTailRow);
}

void askSaveAndLeave(core::Suite& suite, std::string_view unfinished) {
  // The help line is blanked in its own colour; `clearPromptRows` then switches to the prompt
  // colour for the save question.
  core::useRole(suite, core::Role::HelpLine);
  core::blankRow(suite, kHelpRow);
  clearPromptRows(suite);
  core::askSaveOnMenu(suite);
  if (unfinished.empty()) return;
  // `menuReturn` holds the answer just given to the save question, so this must be read after
  // `askSaveOnMenu`. A Y gives "Saved. The payment to RENT was not recorded. Press any key"; after
  // N the message starts with the step's name.
  const std::string saved = suite.menuReturn == core::MenuReturn::Saved ? "Saved. " : "";
  tellAndWait(suite, saved + std::string(unfinished) + " was not recorded. Press any key");
}

void tellAndWait(core::Suite& suite, std::string_view message) {
  clearPromptRows(suite);
  core::showAt(suite, kPromptRow, 1, message);
  // Which key is pressed does not matter: it is dropped and does not answer the next question.
  core::waitKey(suite);
  clearPromptRows(suite);
}

Answer askAmount(core::Suite& suite, std::string_view question, std::optional<float> byDefault,
                 HelpTopic help, Letters letters) {
  for (;;) {
    const std::string typed = readAnswer(suite, question);
    const LetterOutcome letter = takeLetter(suite, typed, letters, help);
    if (endsTheQuestion(letter)) return answerOf(letter);
    if (letter == LetterOutcome::AskAgain) continue;
    // The default is returned as it was given, without the range check a typed amount goes
    // through.
    if (typed.empty() && byDefault) return {AnswerKind::Value, *byDefault};
    if (const auto amount = parseAmount(typed)) return {AnswerKind::Value, *amount};
    if (typed.empty()) {
      tellAndWait(suite, "Please type an amount (0 to " + largestAmountText() + "). Press any key");
    } else {
      tellAndWait(suite, "Your entry, " + shownEntry(typed) + " is not an amount (0 to " +
                             largestAmountText() + "). Press any key");
    }
  }
}

Answer askItemNumber(core::Suite& suite, std::string_view question, const std::vector<int>& allowed,
                     HelpTopic help, Letters letters) {
  for (;;) {
    const std::string typed = readAnswer(suite, question);
    const LetterOutcome letter = takeLetter(suite, typed, letters, help);
    if (endsTheQuestion(letter)) return answerOf(letter);
    if (letter == LetterOutcome::AskAgain) continue;
    int item = 0;
    // At most two digits reach `std::stoi`, so it can neither throw on text nor overflow. "01" is
    // accepted as item 1.
    const bool digitsOnly = !typed.empty() && typed.size() <= 2 &&
                            typed.find_first_not_of("0123456789") == std::string::npos;
    if (digitsOnly) item = std::stoi(typed);
    // `item` is still 0 after a refused entry, so `digitsOnly` is tested again here to keep that 0
    // from matching.
    for (int allowedItem : allowed)
      if (digitsOnly && allowedItem == item) return {AnswerKind::Value, 0, item};
    if (typed.empty()) {
      tellAndWait(suite, "Please type the number of an item listed. Press any key");
    } else {
      tellAndWait(suite, "Your entry, " + shownEntry(typed) +
                             " is not the number of an item listed. Press any key");
    }
  }
}

YesNo askYesNo(core::Suite& suite, std::string_view question, HelpTopic help,
               std::string_view unfinished, std::string_view meaning) {
  for (;;) {
    // The help line names the keys of this question, not those of the
    // question before it.
    core::useRole(suite, core::Role::HelpLine);
    core::blankRow(suite, kHelpRow);
    core::showAt(suite, kHelpRow, 1, "Y=Yes  N=No  Z=Menu  H=Help");
    // Clearing comes before both texts: it blanks the tail row too and would wipe out `meaning` if
    // it ran after it.
    clearPromptRows(suite);
    if (!meaning.empty()) core::showAt(suite, kPromptTailRow, 1, meaning);
    core::showAt(suite, kPromptRow, 1, question);
    std::string key = core::waitKey(suite);
    key = core::upperCase(key);
    if (key == "Y") return YesNo::Yes;
    if (key == "N") return YesNo::No;
    if (key == "Z") {
      askSaveAndLeave(suite, unfinished);
      return YesNo::LeftForMenu;
    }
    // After the help, or any key without a meaning here, the loop draws the whole question again,
    // since the help box may have covered it.
    if (key == "H") showHelpBox(suite, help);
  }
}

}  // namespace budget
