#pragma once
// What the shared core needs of a running program: its console, its data set
// and session values, and the working values the saves and prompts read
// (menuCode, menuReturn). One instance per program run, owned by main.

#include <cstdint>
#include <filesystem>

#include "console/console.h"
#include "core/budget_data.h"

namespace core {

enum class ProgramKind { Tallyset, Purserep, Budget };

struct Suite {
  console::Console& con;
  ProgramKind program;
  BudgetData data;
  SessionState session;
  std::int16_t menuCode = 0;
  std::int16_t menuReturn = 0;  // 0, or after Z: 1 = not saved (reload), 2 = saved
  std::filesystem::path dataDir = ".";  // where BUDGDATA, CLRVALUE and drives A, B live
  int dataDirLock = -1;  // the descriptor holding the data directory's lock, handed on by a switch

  Suite(console::Console& console, ProgramKind kind) : con(console), program(kind) {}
};

}  // namespace core
