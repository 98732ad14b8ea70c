#include "core/saving.h"

#include <string>
#include <string_view>

#include "console/printer.h"
#include "core/colour_roles.h"
#include "core/atomic_file.h"
#include "core/data_file.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/program_stop.h"
#include "core/screen_text.h"

namespace core {

namespace {

// The income-and-savings steps keep columns 1..19 of the prompt row for their own screen.
bool promptsOnRightPart(const Suite& suite) {
  return isIncomeOption(suite.menuCode);
}

// Row 24 in the prompt colour: blanks the prompt position, then shows the text there.
void blankAndShow(Suite& suite, std::string_view text) {
  useRole(suite, Role::Prompt);
  const int column = promptsOnRightPart(suite) ? 20 : 1;
  showAt(suite, 24, column, promptsOnRightPart(suite) ? kBlank61 : kBlank80);
  showAt(suite, 24, column, text);
}

bool isShiftD(const std::string& key) { return key == "D" || key == "d"; }

// Shows the text until the user answers it with D (the disk is in, the printer is on).
void waitForShiftD(Suite& suite, std::string_view text) {
  do blankAndShow(suite, text);
  while (!isShiftD(waitKey(suite)));
}

void writeCopyToDrive(Suite& suite, std::string_view text, BackupTarget target) {
  const bool driveA = target == BackupTarget::DriveA;
  waitForShiftD(suite, driveA ? "Place back-up disk in Drive A, then press SHIFT D."
                              : "Place back-up disk in Drive B, then press SHIFT D.");
  blankAndShow(suite, "Now Saving Backup Data");
  console::present(suite.con);
  stopOnError(writeBackupText(suite.dataDir, text, target));
  if (driveA && asksForProgramDisk(suite.data.backupMode)) {
    waitForShiftD(suite, "Place program disk in Drive A, then press SHIFT D.");
    blankAndShow(suite, "");
  }
}

// The copy holds the text just saved as BUDGDATA.
void writeBackup(Suite& suite, std::string_view text) {
  const BackupTarget target = backupTargetFor(suite.data.backupMode);
  switch (target) {
    case BackupTarget::None: return;
    case BackupTarget::BakFile: stopOnError(writeBackupText(suite.dataDir, text, target)); return;
    case BackupTarget::DriveA:
    case BackupTarget::DriveB: writeCopyToDrive(suite, text, target); return;
  }
}

}  // namespace

// The print offer after a save, when a program outside this system enabled
// printing: the user prints the screen with the print key, and every second
// page ends a sheet.
void offerToPrint(Suite& suite) {
  blankAndShow(suite, "Do you want to print this page? (Y/N)");
  const std::string answer = askYesNoMenu(suite);
  if (answer == "N" || answer == "n") return;
  waitForShiftD(suite, "When printer is ON, press SHIFT D.");
  blankAndShow(suite, "To print page press SHIFT and PRTSC, and then press any key");
  waitKey(suite);
  auto& pages = suite.session.pageCounter;
  pages = static_cast<std::int16_t>(pages + 1);
  if (pages >= 2) {
    pages = 0;
    console::sendFormFeed();
  }
  showAt(suite, 24, 1, kBlank80);
  useRole(suite, Role::Normal);
}

namespace {

// Clears the help line and the prompt rows for the save question; with the
// right-hand panel of the savings screen kept, only columns 1..61.
void clearForSaveQuestion(Suite& suite) {
  const bool narrow = suite.session.keepRightPanel == 1;
  const std::string_view blank = narrow ? kBlank61 : kBlank80;
  useRole(suite, Role::HelpLine);
  showAt(suite, 23, 1, blank);
  useRole(suite, Role::Prompt);
  showAt(suite, 24, 1, blank);
  if (narrow) showAt(suite, 25, 1, blank);
}

// The data set is formatted once; BUDGDATA and its copy are written from that text.
void writeBudgetDataThen(Suite& suite, std::string_view text, const std::function<void()>& afterDataFile) {
  console::present(suite.con);
  stopOnError(writeFileAtomically(suite.dataDir / kDataFileName, text, kDataFileName));
  if (afterDataFile) afterDataFile();
  writeBackup(suite, text);
  useRole(suite, Role::Normal);
}

std::string formatted(const Suite& suite) {
  std::string text;
  stopOnError(formatBudgetData(suite.data, text, kDataFileName));
  return text;
}

}  // namespace

void writeBudgetData(Suite& suite) { writeBudgetDataThen(suite, formatted(suite), {}); }

void reloadBudgetData(Suite& suite) {
  // Read into a copy with the same tables, so a failed read never leaves a
  // half-read data set behind (it stops the program anyway).
  BudgetData reread = suite.data;
  stopOnError(readBudgetData(suite.dataDir, reread));
  suite.data = std::move(reread);
}

void saveAfterStep(Suite& suite) { saveAfterStep(suite, {}); }

void saveAfterStep(Suite& suite, const std::function<void()>& afterDataFile) {
  saveAfterStep(suite, formatted(suite), afterDataFile);
}

void saveAfterStep(Suite& suite, std::string_view dataText, const std::function<void()>& afterDataFile) {
  blankAndShow(suite, "Now Saving Data.");
  writeBudgetDataThen(suite, dataText, afterDataFile);
  if (suite.session.printEnabled == 0) return;
  offerToPrint(suite);
}

void askSaveOnMenu(Suite& suite) {
  clearForSaveQuestion(suite);
  showAt(suite, 24, 1, "Save data? (Y/N)");
  const std::string answer = askYesNoMenu(suite);
  if (answer == "N" || answer == "n") {
    suite.menuReturn = MenuReturn::NotSaved;
    return;
  }
  suite.menuReturn = MenuReturn::Saved;
  useRole(suite, Role::Prompt);
  showAt(suite, 24, 1, suite.session.keepRightPanel == 1 ? kBlank61 : kBlank80);
  showAt(suite, 24, 1, "Now Saving Data");
  writeBudgetData(suite);
}

void returnToMenu(Suite& suite) {
  if (suite.menuReturn == MenuReturn::NotSaved) {
    suite.menuReturn = MenuReturn::None;
    useRole(suite, Role::HelpLine);
    showAt(suite, 23, 1, kBlank80);
    useRole(suite, Role::Prompt);
    showAt(suite, 24, 1, "Loading last-saved data");
    console::present(suite.con);
    reloadBudgetData(suite);
    return;
  }
  if (suite.menuReturn == MenuReturn::Saved) suite.menuReturn = MenuReturn::None;
}

}  // namespace core
