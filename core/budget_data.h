#pragma once
// The one data set of the suite (BudgetData) and the values handed over with
// it on a program switch (SessionState). Tables are indexed from 1; slot 0 is
// kept but never read, written or stored.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/menu_code.h"

namespace core {

inline constexpr int kItemSlots = 38;
inline constexpr int kIncomeSources = 6;
inline constexpr int kReserveAccounts = 5;
inline constexpr int kAuxListLength = 52;

// The code of a row that holds nothing: an item slot never entered or an
// item entered blank (the frequency tells them apart), an income row left
// empty, no reserve account.
inline constexpr std::string_view kVacantCode = "-----";

// The shape the cycle letter gives the two cycle tables. W and B: 5 due
// weeks and a 5x4 weeks-behind table; S: 2 halves and 2x2; any other letter
// (lower-case "w" included): neither table exists.
struct CycleShape {
  int dueWeeks = 0;
  int behindRows = 0;
  int behindColumns = 0;
  bool operator==(const CycleShape&) const = default;
};
CycleShape cycleShapeFor(std::string_view programType);

struct BudgetItem {
  std::string itemCode;
  std::string frequency;
  float interestRate = 0;
  float escrow = 0;
  float payment = 0;
  float budgetFigure = 0;
  float reserveHeld = 0;
  float itemSpare = 0;  // carried
  float balance = 0;
  float arrears = 0;
  std::array<std::int16_t, 6> dueWeekFlag{};    // 1..shape.dueWeeks
  std::array<std::int16_t, 13> dueMonthFlag{};  // 1..12
  std::int16_t itemAuxNumber = 0;               // carried
  std::array<std::string, 4> itemAuxText{};     // carried, 1..3
};

struct IncomeSource {
  std::string incomeCode;  // "-----" = row left empty; "" = never entered
  float incomeExtra1 = 0;  // carried
  float incomeExtra2 = 0;  // carried
  float incomeFigure = 0;
};

struct ReserveAccount {
  std::string reserveCode;  // "-----" = no account; "" = never entered
  float reserveAmount = 0;
};

struct BudgetData {
  std::string programType;  // "W", "B", "S", "M"
  CycleShape shape;         // the shape the cycle tables were created with
  std::array<BudgetItem, kItemSlots + 1> items{};
  std::array<float, 7> spareItemRow{};  // carried, 1..6 (row 39 of the amount table)
  std::array<IncomeSource, kIncomeSources + 1> incomes{};
  std::array<ReserveAccount, kReserveAccounts + 1> reserves{};
  std::array<std::array<std::int16_t, 5>, 6> weeksBehindTable{};  // [1..rows][1..columns]
  std::array<std::string, kAuxListLength + 1> auxListA{};        // carried
  std::array<std::string, kAuxListLength + 1> auxListB{};        // carried

  std::int16_t backupMode = 0;
  std::int16_t itemCount = 0;
  std::int16_t timePaymentCount = 0;
  float checkingBalance = 0;
  float checkingChange = 0;
  float checkingStartBalance = 0;
  float totalSavings = 0;
  float totalReserves = 0;
  float freeSavings = 0;
  std::int16_t auxNumber = 0;  // carried
  float auxAmount = 0;         // carried
  std::string auxText;         // carried
  std::int16_t budgetRevised = 0;
  std::int16_t setupDone = 0;
  std::int16_t incomeSavingsInitiated = 0;
  std::int16_t auxFlagA = 0;  // carried
  std::int16_t auxFlagB = 0;  // carried
};

// Empties the data set and creates its tables in the shape of the cycle letter.
void createTables(BudgetData& data, std::string_view programType);

// True for an item slot that was never entered: code "-----", frequency "0" or "".
bool isVacantSlot(const BudgetItem& item);

// Index checks for values that come from a file or from typing: a count or an
// index is only used to reach a table when it lies inside it.
inline bool isItemIndex(int i) { return i >= 1 && i <= kItemSlots; }

// The 24 colour numbers of CLRVALUE, in file order, indexed 1..24.
struct ColourSettings {
  std::array<std::int16_t, 25> value{};
};

struct SessionState {
  std::int16_t handOverFlag = 0;
  ColourSettings colours;
  std::string sessionDate;  // "MM-DD-YY" as typed
  std::int16_t sessionMonth = 0;
  std::int16_t weekOfMonth = 0;
  std::int16_t paydayNumber = 0;
  MenuPreselect menuPreselect = MenuPreselect::None;
  std::int16_t printEnabled = 0;
  std::int16_t pageCounter = 0;
  std::int16_t keepRightPanel = 0;
  std::array<std::array<float, 4>, kItemSlots + 1> workTable{};  // handed over, never used
};

}  // namespace core
