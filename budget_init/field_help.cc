#include "budget_init/field_help.h"

#include <string>

#include "budget_init/answer_handling.h"
#include "budget_init/entry_prompts.h"
#include "budget_init/help_texts.h"
#include "console/screen.h"
#include "core/colour_roles.h"
#include "core/help_box.h"
#include "core/keys.h"
#include "core/screen_text.h"

namespace tallyset {

namespace {

constexpr int kTextColumn = 11;

bool helpAskedFor(const TallyRun& run) { return run.w.answer == "H" || run.w.answer == "h"; }

bool isArrearsColumn(int column) {
  return column == kArrearsColumn || column == kRightArrearsColumn;
}

void writePage(TallyRun& run, const HelpPage& page) {
  for (const auto& line : page) {
    core::locate(run.suite, line.row, kTextColumn);
    for (const auto& piece : line.pieces) core::show(run.suite, piece);
  }
}

// The arrears help: the first page, then (not in a monthly budget) the
// second, which offers to read both again.
void showArrearsPages(TallyRun& run, bool monthly) {
  for (;;) {
    writePage(run, arrearsFirstPage());
    core::waitKey(run.suite);
    clearHelpArea(run);
    if (monthly) return;
    core::drawHelpBox(run.suite);
    writePage(run, arrearsSecondPage());
    if (core::askYesNoMenu(run.suite) != "Y") {
      clearHelpArea(run);
      return;
    }
    core::drawHelpBox(run.suite);
  }
}

// Asked-for help ends with a key, after which the screen comes back as it was.
void endAskedForHelp(TallyRun& run, const console::Screen& saved) {
  auto& suite = run.suite;
  core::useRole(suite, core::Role::Prompt);
  core::blankRow(suite, 24);
  core::blankRow(suite, 25);
  core::showAt(suite, 24, 1, "To continue, press any key");
  core::useRole(suite, core::Role::Normal);
  core::waitKey(suite);
  auto& screen = suite.con.screen;
  screen.cells = saved.cells;
  screen.row = saved.row;
  screen.column = saved.column;
}

}  // namespace

void showFieldHelp(TallyRun& run) {
  const bool askedFor = helpAskedFor(run);
  // Corrections being redrawn after the review step get no automatic help.
  if (!askedFor && run.w.reviewMode == ReviewMode::Reviewing) return;
  const console::Screen saved = run.suite.con.screen;

  core::drawHelpBox(run.suite);
  const CycleWords words = cycleWordsFor(budgetCycle(run));
  if (isArrearsColumn(run.w.entryColumn)) {
    showArrearsPages(run, words.monthly);
  } else {
    writePage(run, helpPageForColumn(run.w.entryColumn, words));
  }
  if (askedFor) endAskedForHelp(run, saved);
}

}  // namespace tallyset
