#pragma once
// Saving the data set at the end of a step, the save question after Z, and
// the return to the menu (reloading the last-saved data when not saved).

#include <functional>
#include <string_view>

#include "core/suite.h"

namespace core {

// Writes BUDGDATA and the backup copy backupMode asks for, with the disk
// prompts on row 24 (column 20 for the income-and-savings options, else column 1), then
// selects the normal colour. A file error stops the program.
void writeBudgetData(Suite& suite);

// Reads BUDGDATA again into the data set; a file error stops the program.
void reloadBudgetData(Suite& suite);

// "Now Saving Data.", the save, and the print offer when printEnabled is set.
void saveAfterStep(Suite& suite);

// The same, with afterDataFile run as soon as BUDGDATA itself is written,
// before the backup copy's disk prompts and the print offer wait for the user.
void saveAfterStep(Suite& suite, const std::function<void()>& afterDataFile);

// The same for suite.data already formatted as dataText: BUDGDATA and its
// copy are written from that text as it stands.
void saveAfterStep(Suite& suite, std::string_view dataText,
                   const std::function<void()>& afterDataFile);
// The print offer that follows a save when printEnabled is set ("Do you want
// to print this page? (Y/N)"), on row 24 over the screen as it stands. A
// program that shows the figures after its step first saves without the
// offer (printEnabled 0) and then calls this.
void offerToPrint(Suite& suite);

// "Save data? (Y/N)" after Z: sets menuReturn to NotSaved (N) or Saved (Y or
// Z, saved).
void askSaveOnMenu(Suite& suite);

// After a step left with Z: reloads the last-saved data when menuReturn is
// NotSaved; leaves menuReturn at None.
void returnToMenu(Suite& suite);

}  // namespace core
