#pragma once
// The codes the main menu returns, one per option the programs carry out.
// The same 16-bit values travel wherever a menu code is kept.

#include <cstdint>

namespace core {

enum class MenuCode : std::int16_t {
  None = 0,  // no option chosen yet (a cold start, before the menu)
  CreateBudget = 1,
  DisplayBudget = 2,   // also "Change part of a Budget item"
  InitiateIncome = 3,  // the first income-and-savings pass
  DisplayIncome = 4,   // also "Change Income or Savings item"
  LoadBudget = 5,      // starts the budget-session program
  ZeroAllValues = 6,
  AddDelete = 7,  // Add/Delete entire Budget item
  EndSession = 8,
};

// How the last save question ("Save data? (Y/N)" after Z) was answered,
// until the return to the menu acts on it and sets it back to None.
enum class MenuReturn : std::int16_t {
  None = 0,      // no save question since the last return to the menu
  NotSaved = 1,  // N: the menu reloads the last save
  Saved = 2,     // Y or Z: the data set was saved
};

// The line the main menu opens on once, set by the step before it (also in
// the hand-over, with these values).
enum class MenuPreselect : std::int16_t {
  None = 0,           // the first line
  IncomeSavings = 1,  // "Initiate Income/Savings Data", after the budget is created
  LoadBudget = 2,     // "Load `BUDGET' Program", after the first income-and-savings pass
};

// The income-and-savings options, whose screens keep columns 1..19 of the
// prompt rows for themselves.
inline constexpr bool isIncomeOption(MenuCode code) {
  return code == MenuCode::InitiateIncome || code == MenuCode::DisplayIncome;
}

}  // namespace core
