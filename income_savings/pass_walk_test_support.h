#pragma once
// A PURSEREP run for walking whole income-and-savings passes: a household
// (weekly unless told otherwise) with three budget items (170.00 a period), its data set and
// colour file in the fixture's data directory, and a key script that keeps a
// copy of the screen each time a key is read or the screen is presented, so
// that one run can be looked at screen by screen afterwards.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/scripted_backend.h"
#include "core/colour_file.h"
#include "core/colour_roles.h"
#include "core/data_file.h"
#include "core/program_stop.h"
#include "income_savings/purse_test_support.h"

namespace purserep::testing {

class RecordingKeys : public console::ScriptedBackend {
 public:
  std::string readKey(const console::Screen& screen) override {
    screens.push_back(screen);
    return ScriptedBackend::readKey(screen);
  }
  void present(const console::Screen& screen) override {
    screens.push_back(screen);
    ScriptedBackend::present(screen);
  }
  std::vector<console::Screen> screens;
};

// Menu keys: from the line the menu opens on to End Session, and Enter.
inline constexpr std::string_view kEndSessionFromRow7 =
    "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r";
inline constexpr std::string_view kEndSessionFromRow10 = "{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}{DOWN}\r";
inline constexpr std::string_view kEndSessionFromRow13 = "{DOWN}{DOWN}{DOWN}\r";

struct PassWalk : PurseFixture {
  RecordingKeys typed;

  explicit PassWalk(core::MenuCode menuCode = core::MenuCode::InitiateIncome,
                    std::string_view programType = "W")
      : PurseFixture(programType, menuCode) {
    con.backend = &typed;
    setItem(1, "RENT", 100);
    setItem(2, "FOOD", 50);
    setItem(3, "MISC", 20);
    testing_support::writeFile(dir / "CLRVALUE",
                               core::formatColourSettings(core::defaultColourSettings()));
  }

  core::BudgetData& data() { return run.suite.data; }
  void setItem(int item, std::string code, float figure) {
    auto& slot = data().items[static_cast<size_t>(item)];
    slot.itemCode = std::move(code);
    slot.frequency = "W";
    slot.payment = figure;
    slot.budgetFigure = figure;
  }
  void setIncome(int source, std::string code, float figure) {
    auto& income = data().incomes[static_cast<size_t>(source)];
    income.incomeCode = std::move(code);
    income.incomeFigure = figure;
  }
  // Income source 1 and no other, reserve account 1 and no other, a pass completed before.
  void enteredBefore(float income) {
    setIncome(1, "JOB", income);
    for (int s = 2; s <= core::kIncomeSources; ++s) setIncome(s, "-----", 0);
    data().totalSavings = 500;
    data().reserves[1] = {"TAX", 120};
    for (int a = 2; a <= core::kReserveAccounts; ++a) data().reserves[static_cast<size_t>(a)] = {"-----", 0};
    data().totalReserves = 120;
    data().freeSavings = 380;
    data().incomeSavingsInitiated = 1;
  }

  void saveToDisk() { core::stopOnError(core::writeDataFile(dir.path(), data())); }
  std::string fileText() const { return testing_support::readFile(dir / "BUDGDATA"); }
  core::BudgetData readBack() const {
    core::BudgetData back;
    core::stopOnError(core::readBudgetData(dir.path(), back));
    return back;
  }

  void type(std::string_view script) { typed.type(script); }
  void line(std::string_view text) { typed.line(text); }

  // The first recorded screen from `from` on with text at (row, column); -1 for none.
  int screenWith(int row, int column, std::string_view text, int from = 0) const {
    for (size_t n = static_cast<size_t>(from < 0 ? 0 : from); n < typed.screens.size(); ++n)
      if (console::rowText(typed.screens[n], row, column, column + static_cast<int>(text.size()) - 1) ==
          text)
        return static_cast<int>(n);
    return -1;
  }
  std::string textOn(int screen, int row, int column, int length) const {
    return console::rowText(typed.screens.at(static_cast<size_t>(screen)), row, column, column + length - 1);
  }
  const console::Cell& cellOn(int screen, int row, int column) const {
    return console::cellAt(typed.screens.at(static_cast<size_t>(screen)), row, column);
  }
  // A menu line in the highlight colour on the given screen.
  bool highlightedOn(int screen, int row) const {
    const console::Cell& c = cellOn(screen, row, 25);
    return c.fg == core::colourValue(run.suite, core::promptFg) && c.bg == core::kRed;
  }
  int fg(int screen, int row, int column) const { return cellOn(screen, row, column).fg; }
  int normalFg() const { return core::colourValue(run.suite, core::normalFg); }
  int markerFg() const { return core::colourValue(run.suite, core::markerFg); }
};

}  // namespace purserep::testing
