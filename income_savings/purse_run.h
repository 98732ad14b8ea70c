#pragma once
// The state of one PURSEREP run: the shared core's Suite and the working
// values of the income-and-savings screens.

#include <cstdint>
#include <string>

#include "core/suite.h"
#include "income_savings/purserep_profile.h"

namespace purserep {

// Which correction is under way. The income changes and a savings cell
// corrected from an entry prompt share the value 1: the steps read them alike.
enum class ChangeMode : std::int16_t {
  None = 0,
  IncomeChanges = 1,          // "Any Income changes" answered Y: the question is asked again
  SavingsCellFromPrompt = 1,  // the savings editor opened by E at an entry prompt
  SavingsChanges = 2,         // "Any Savings changes" answered Y: the question is asked again
};

// What the report asks the pass to do next; the report returns it as well.
enum class [[nodiscard]] ReportAnswer : std::int16_t{
    Continue = 0,
    ReviseBudget = 1,  // B: back to the menu
    ReviseIncome = 2,  // I: the pass again, as initiate
};

// The question that a prompt which opened an editor with E asks again.
enum class EditorReturn : std::int16_t {
  None = 0,
  AskAmountAgain = 1,  // the amount (or savings) prompt
  AskCodeAgain = 2,    // the income code prompt
};

struct PurseWork {
  ChangeMode changeMode = ChangeMode::None;
  ReportAnswer reportAnswer = ReportAnswer::Continue;
  std::int16_t entryRow = 0;      // marker position
  std::int16_t entryColumn = 0;
  std::int16_t savedRow = 0;      // saved when E opens an editor from a prompt
  std::int16_t savedColumn = 0;
  std::int16_t savedItem = 0;
  EditorReturn editorReturn = EditorReturn::None;
  std::int16_t currentSource = 0; // source or account index of the prompt running
  float totalIncome = 0;          // sum of the income figures, not stored
  std::string answer;             // the last text typed ("D" after a D command)
  std::int16_t savingsEditorDepth = 0;      // savings editors running, one inside another
  std::int16_t savingsEditorFromEntry = 0;  // 1: the next savings editor is opened by E at a
                                            // reserve prompt of the entry (totals come later)
};

struct PurseRun {
  core::Suite suite;
  PurseWork w;

  explicit PurseRun(console::Console& con) : suite(con, kPurserepProfile) {}
};

}  // namespace purserep
