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

  explicit PurseFixture(std::string_view programType = "W",
                        core::MenuCode menuCode = core::MenuCode::InitiateIncome) {
    run.suite.session.colours = core::defaultColourSettings();
    run.suite.dataDir = dir.path();
    run.suite.data = core::freshDataSet(programType);
    run.suite.menuCode = menuCode;
  }

  // Runs a flow until it returns or the queued keys run out; true when it returned.
  template <typename Flow>
  bool runUntilKeysEnd(Flow&& flow) {
    try {
      static_cast<void>(flow());  // the tests read the screen and the data set
      return true;
    } catch (const console::ScriptEnded&) {
      return false;
    }
  }

  std::string row(int rowNumber, int first = 1, int last = console::kColumns) const {
    return testing_support::rowOf(con.screen, rowNumber, first, last);
  }
  std::string text(int rowNumber, int column, int length) const {
    return testing_support::textAt(con.screen, rowNumber, column, length);
  }
  const console::Cell& cell(int rowNumber, int column) const {
    return testing_support::cellOf(con.screen, rowNumber, column);
  }
  std::string dump() const { return testing_support::dumpScreen(con.screen); }
};

}  // namespace purserep::testing
