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

// The income-and-savings options, whose screens keep columns 1..19 of the
// prompt rows for themselves.
inline constexpr bool isIncomeOption(MenuCode code) {
  return code == MenuCode::InitiateIncome || code == MenuCode::DisplayIncome;
}

}  // namespace core
