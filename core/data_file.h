#pragma once
// The data file BUDGDATA: a positional text file, one value per line in a
// fixed order (1340, 1210 or 1130 lines by the cycle letter), CRLF line ends.
// These are the file-level operations; the saves with their disk prompts are
// in saving.h.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/budget_data.h"
#include "core/status.h"

namespace core {

inline constexpr std::string_view kDataFileName = "BUDGDATA";
inline constexpr std::string_view kBackupFileName = "BUDGDATA.BAK";
// The budget session's journal belongs to the data set as BUDGDATA does: the
// lock covers the directory it leads to as well.
inline constexpr std::string_view kJournalFileName = "BUDGLOG.journal";

// The longest text the data file holds. The programs' own texts (codes,
// frequencies) are at most 5 characters; the carried texts were strings of
// the original system, at most 255. A longer text is refused by the reader
// (naming the field and line) and by the writer, so that whatever is read
// can also be saved and handed over.
inline constexpr size_t kLongestText = 255;

// The amount form of the file: shortest decimal form of the single-precision
// value, at most 7 significant digits, no leading zero, no trailing zeros,
// exponent form ("1.5E+07") from 10,000,000 in magnitude on.
std::string formatAmount(float value);

// Lines of the layout for a cycle letter: 1340 (W, B), 1210 (S), 1130 (any
// other letter, lower-case "w" included).
int layoutLineCount(std::string_view programType);

// The whole file text for the data set, laid out by data.programType. A text
// holding a double quote or a line break, or an amount that is not finite,
// cannot be stored without shifting every later value: it is refused with a
// message naming the field ("BUDGDATA: itemCode[3] holds a double quote, ..."),
// and out is left as it was. fileName goes in front of the message.
Status formatBudgetData(const BudgetData& data, std::string& out, std::string_view fileName);

// The same for data known to be storable; data that is not gives an empty
// text (which no reader accepts), never a file that reads back shifted.
std::string formatBudgetData(const BudgetData& data);

// Parses file text into data. The tables are created for the cycle letter
// the text starts with; what follows the layout is ignored. name is used in
// messages ("BUDGDATA line 417: Input past end of file"). A refused text
// leaves data as it was. An item count outside 0..38 and a text longer than
// kLongestText are refused; every other value is taken as it stands.
Status parseBudgetData(std::string_view text, BudgetData& data, std::string_view name);

// Reads the first value of dir/BUDGDATA into programType.
Status readProgramType(const std::filesystem::path& dir, std::string& programType);

// Reads dir/BUDGDATA whole into data, its tables created for its letter.
Status readBudgetData(const std::filesystem::path& dir, BudgetData& data);

// Reads a data file at any path; messages name the path as given.
Status readBudgetDataFile(const std::filesystem::path& path, BudgetData& data);

// Writes dir/BUDGDATA crash-safely: a temporary file in the same directory,
// flushed and synced, renamed over the target, the directory synced. The old
// file's permission bits are kept. On failure the old file is untouched; a
// full disk is "BUDGDATA: Disk full". Data the file cannot store is refused
// before anything is written (see formatBudgetData).
Status writeDataFile(const std::filesystem::path& dir, const BudgetData& data);

// Where the after-save copy goes, by backupMode alone.
enum class BackupTarget { None, BakFile, DriveA, DriveB };
BackupTarget backupTargetFor(std::int16_t backupMode);
// backupMode 1 asks for the program disk after the copy to drive A.
inline bool asksForProgramDisk(std::int16_t backupMode) { return backupMode == 1; }

// Writes the copy from memory: BUDGDATA.BAK beside BUDGDATA, or BUDGDATA in
// the drive directory dir/A or dir/B. A missing drive directory is "Disk not ready".
Status writeBackupCopy(const std::filesystem::path& dir, const BudgetData& data,
                       BackupTarget target);
// The same from the data set's file text (as just saved in BUDGDATA).
Status writeBackupText(const std::filesystem::path& dir, std::string_view text,
                       BackupTarget target);

}  // namespace core
