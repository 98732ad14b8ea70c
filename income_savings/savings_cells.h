#pragma once
// The cells of the SAVINGS block and the texts its prompts share.

#include <string_view>

#include "core/budget_data.h"
#include "income_savings/field_marker.h"
#include "income_savings/purse_run.h"

namespace purserep {

inline constexpr int kTotalSavingsRow = 14;
inline constexpr int kFirstReserveRow = 16;  // reserve account 1
inline constexpr int kLastReserveRow = 20;   // reserve account 5
inline constexpr int kReserveCodeColumn = 3;
inline constexpr int kSavingsAmountColumn = 9;  // Totsvgs and the reserve amounts

inline constexpr std::string_view kSavingsEntryHelp = "E=Error  Z=Menu  H=Help";
inline constexpr std::string_view kSavingsEditorHelp =
    "Arrow keys move cursor. R=Ready to correct. D=Done. Z=Menu";
inline constexpr std::string_view kSixteenTildes = "~~~~~~~~~~~~~~~~";
inline constexpr std::string_view kEightTildes = "~~~~~~~~";

inline bool isReserveIndex(int account) {
  return account >= 1 && account <= core::kReserveAccounts;
}
inline int reserveRowOf(int account) { return account + 15; }
inline bool isReserveRow(int row) { return row >= kFirstReserveRow && row <= kLastReserveRow; }

inline core::ReserveAccount& reserveAccount(PurseRun& run, int account) {
  return run.suite.data.reserves[static_cast<size_t>(account)];
}

// An amount of the block through "#####.##" at column 10 of the row, normal colour.
void showSavingsAmount(PurseRun& run, int row, float amount);

// totalReserves from the five reserve amounts in order, and freeSavings.
void computeSavingsTotals(PurseRun& run);

// E or Z typed at a savings prompt: applies it and tells the prompt what
// follows. True when the editor opened by E has ended and the prompt asks its
// question again; false when the prompt returns (Z, here or in the editor).
bool savingsCommandAsksAgain(PurseRun& run, std::string_view text);

inline bool isSavingsCommand(std::string_view text) {
  return text == "E" || text == "e" || text == "Z" || text == "z";
}
inline bool isHelpAnswer(std::string_view text) { return text == "H" || text == "h"; }

}  // namespace purserep
