#pragma once
// A scripted TALLYSET run for the screen tests of the budget entry: a
// scripted console, a fresh data set of a budget cycle, the default colours
// and a temporary data directory. Header-only so that every test of
// budget_init can include it.

#include <string>
#include <string_view>

#include "budget_init/tally_run.h"
#include "console/console.h"
#include "console/scripted_backend.h"
#include "core/colour_roles.h"
#include "core/fresh_data_set.h"
#include "tests/support/test_support.h"

namespace tallyset::test_support {

struct TallyFixture {
  explicit TallyFixture(std::string_view cycle = "W") {
    run.suite.session.colours = core::defaultColourSettings();
    run.suite.data = core::freshDataSet(cycle);
    run.suite.dataDir = dir.path();
    run.suite.menuCode = core::MenuCode::CreateBudget;
  }

  core::BudgetItem& it(int i) { return item(run, i); }

  // Runs a step; true when it returned, false when the queued keys ran out
  // while it waited (the screen then shows what was asked).
  template <class Step>
  bool step(Step stepFunction) {
    try {
      static_cast<void>(stepFunction(run));  // the tests read the screen and the data set
      return true;
    } catch (const console::ScriptEnded&) {
      return false;
    }
  }

  // The text of a row (all 80 columns) or of length characters from column.
  std::string row(int rowNumber) const { return testing_support::rowOf(con.screen, rowNumber); }
  std::string text(int rowNumber, int column, int length) const {
    return testing_support::textAt(con.screen, rowNumber, column, length);
  }
  // The screen text at (row, column) as long as the expected text.
  std::string shownAt(int rowNumber, int column, std::string_view expected) const {
    return text(rowNumber, column, static_cast<int>(expected.size()));
  }
  // A row without its trailing blanks.
  std::string trimmedRow(int rowNumber) const { return testing_support::trimmedRowOf(con.screen, rowNumber); }
  const console::Cell& cell(int rowNumber, int column) const {
    return testing_support::cellOf(con.screen, rowNumber, column);
  }
  int colour(core::ColourIndex index) const { return core::colourValue(run.suite, index); }
  std::string dump() const { return testing_support::dumpScreen(con.screen); }

  console::ScriptedBackend keys;
  console::Console con{{}, &keys};
  testing_support::TempDir dir;
  TallyRun run{con};
};

}  // namespace tallyset::test_support

// The exact text at (row, column) of a TallyFixture's screen.
#define EXPECT_TEXT_AT(fixture, row, column, expected) \
  EXPECT_EQ((fixture).shownAt(row, column, expected), std::string_view(expected))
