#pragma once
// The state of one PURSEREP run: the shared core's Suite and the working
// values of the income-and-savings screens.

#include <cstdint>
#include <string>

#include "core/suite.h"
#include "income_savings/purserep_profile.h"

namespace purserep {

struct PurseWork {
  std::int16_t changeMode = 0;    // 1 income changes / savings cell from a prompt; 2 savings changes
  std::int16_t reportAnswer = 0;  // 0 continue, 1 revise the budget, 2 revise the income
  std::int16_t entryRow = 0;      // marker position
  std::int16_t entryColumn = 0;
  std::int16_t savedRow = 0;      // saved when E opens an editor from a prompt
  std::int16_t savedColumn = 0;
  std::int16_t savedItem = 0;
  std::int16_t editorReturn = 0;  // 1 ask the amount (or savings) prompt again; 2 the code prompt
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
