#pragma once
// A PURSEREP run on a scripted console for the screen tests: queue keys on
// `keys`, run a screen function on `run`, read the screen back.

#include <string>
#include <string_view>

#include "console/console.h"
#include "console/scripted_backend.h"
#include "core/fresh_data_set.h"
#include "income_savings/purse_run.h"
#include "tests/support/test_support.h"

namespace purserep::testing {

struct PurseFixture {
  console::ScriptedBackend keys;
  console::Console con{{}, &keys};
  testing_support::TempDir dir;
  PurseRun run{con};

  explicit PurseFixture(std::string_view programType = "W", int menuCode = 3) {
    run.suite.session.colours = core::defaultColourSettings();
    run.suite.dataDir = dir.path();
    run.suite.data = core::freshDataSet(programType);
    run.suite.menuCode = static_cast<std::int16_t>(menuCode);
  }

  // Runs a flow until it returns or the queued keys run out; true when it returned.
  template <typename Flow>
  bool runUntilKeysEnd(Flow&& flow) {
    try {
      flow();
      return true;
    } catch (const console::ScriptEnded&) {
      return false;
    }
  }

  std::string row(int rowNumber, int first = 1, int last = console::kColumns) const {
    return console::rowText(con.screen, rowNumber, first, last);
  }
  std::string text(int rowNumber, int column, int length) const {
    return console::rowText(con.screen, rowNumber, column, column + length - 1);
  }
  const console::Cell& cell(int rowNumber, int column) const {
    return console::cellAt(con.screen, rowNumber, column);
  }
  std::string dump() const {
    std::string all;
    for (int r = 1; r <= console::kRows; ++r) {
      std::string line = row(r);
      line.erase(line.find_last_not_of(' ') + 1);
      all += (r < 10 ? " " : "") + std::to_string(r) + "|" + line + "\n";
    }
    return all;
  }
};

}  // namespace purserep::testing
