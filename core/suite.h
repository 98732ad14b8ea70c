#pragma once
// What the shared core needs of a running program: its console, its profile
// (what sets it apart from the other programs), its data set and session
// values, and the working values the saves and prompts read (menuCode,
// menuReturn). One instance per program run, owned by main.

#include <cstdint>
#include <filesystem>
#include <vector>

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
  // The descriptors holding the data set's lock (core/data_dir_lock.h), handed on by a switch.
  std::vector<int> dataDirLocks;

  Suite(console::Console& console, const ProgramProfile& profile)
      : con(console), program(profile) {}
};

}  // namespace core
