#pragma once
// What the shared core needs of a running program: its console, its profile
// (what sets it apart from the other programs), its data set and session
// values, and the working values the saves and prompts read (menuCode,
// menuReturn). One instance per program run, owned by main.

#include <cstdint>
#include <filesystem>

#include "console/console.h"
#include "core/budget_data.h"
#include "core/menu_code.h"
#include "core/program_profile.h"

namespace core {

struct Suite {
  console::Console& con;
  ProgramProfile program;
  BudgetData data;
  SessionState session;
  MenuCode menuCode = MenuCode::None;
  MenuReturn menuReturn = MenuReturn::None;
  std::filesystem::path dataDir = ".";  // where BUDGDATA, CLRVALUE and drives A, B live
  int dataDirLock = -1;  // the descriptor holding the data directory's lock, handed on by a switch

  Suite(console::Console& console, const ProgramProfile& profile)
      : con(console), program(profile) {}
};

}  // namespace core
