#pragma once
// The state of one TALLYSET run: the shared core's Suite (data set, session
// values, menuCode, menuReturn) and the working values of the budget entry.

#include <cstdint>
#include <string>

#include "budget_init/tallyset_profile.h"
#include "core/suite.h"

namespace tallyset {

// The values of redoFlag, one name per meaning. The steps of an item share
// the one working value: what one step leaves in it is what the next step
// reads (a frequency without a due date and a refused answer are both 1), so
// the names alias values rather than being kept apart.
enum class RedoFlag : std::int16_t {
  Clear = 0,
  AnswerRefused = 1,     // the numeric check refused the answer: the step asks again
  NoDueDate = 1,         // the frequency has no due date: no arrears question follows
  ResumeAtSlot = 1,      // the table stopped at the slot where the entry resumes
  LeftRowPrepared = 1,   // Add: the new item's row is prepared in the left half
  RightRowPrepared = 2,  // Add: ... in the right half
};

// reviewMode: whether the table is to be redrawn after corrections.
enum class ReviewMode : std::int16_t {
  Off = 0,
  Reviewing = 2,  // "Any changes?" answered Y, until the table is redrawn
};

struct TallyWork {
  ReviewMode reviewMode = ReviewMode::Off;
  std::int16_t currentItem = 0;      // the item being entered
  std::int16_t firstEntryItem = 0;   // first item of the item loop
  std::int16_t entryRow = 0;         // screen position of the field marker ">"
  std::int16_t entryColumn = 0;
  RedoFlag redoFlag = RedoFlag::Clear;
  std::int16_t correctingField = 0;  // 1 while a field is corrected from the editor
  std::int16_t addingItem = 0;       // 1 while an added item is entered
  std::int16_t savedRow = 0;         // where the editor returns to
  std::int16_t savedColumn = 0;
  std::int16_t savedItem = 0;
  std::int16_t miscMissing = 0;      // 1 after D was refused because the last item is not MISC
  std::int16_t leftRows = 0;         // items in the left half of the table
  std::string answer;                // the last answer typed
};

struct TallyRun {
  core::Suite suite;
  TallyWork w;

  explicit TallyRun(console::Console& con) : suite(con, kTallysetProfile) {}
};

// The item the table row and marker column stand for.
inline core::BudgetItem& item(TallyRun& run, int i) {
  return run.suite.data.items[static_cast<size_t>(i)];
}

}  // namespace tallyset
