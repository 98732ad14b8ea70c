#include <array>

#include "core/colour_roles.h"
#include "core/help_box.h"
#include "core/keys.h"
#include "core/screen_text.h"
#include "income_savings/income_block.h"
#include "income_savings/savings_block.h"
#include "income_savings/text_lines.h"

// The explanation box over the income-and-savings screen: what the income
// prompts ask (on the income rows) or what the savings prompts ask.
namespace purserep {

namespace {

constexpr std::array<TextLine, 9> kIncomeText{{
    {9, "You will now be asked to list the code for each", " source of"},
    {10, "income. The code may be up to", " 5 characters only. You will"},
    {11, "then enter the approximate amount from each source, and how", ""},
    {12, "often it is received. If you receive a weekly", " income, enter"},
    {13, "the amount you receive", " weekly. If a monthly income, enter"},
    {14, "the amount received monthly. If quarterly, enter the amount", ""},
    {15, "you receive quarterly, etc. The program will", " convert the"},
    {16, "amount to a budget figure", " according to the type program "},
    {17, "you are running (W,B,S, or M). (To continue, press any key.)", ""},
}};

void drawIncomeText(PurseRun& run) { showTextLines(run.suite, kIncomeText, 11); }

bool onIncomeRow(int row) { return row >= 4 && row <= 9; }
bool onSavingsRow(int row) { return row == 14 || (row >= 16 && row <= 20); }

}  // namespace

// The screen is taken here in both cases and put back after the key, so a
// caller that saved it already finds it as it left it either way.
void showIncomeExplanation(PurseRun& run, bool askedFor) {
  if (!askedFor && run.w.changeMode == ChangeMode::SavingsChanges) return;
  const console::Screen saved = run.suite.con.screen;
  core::drawHelpBox(run.suite);
  if (onIncomeRow(run.w.entryRow)) drawIncomeText(run);
  else if (onSavingsRow(run.w.entryRow)) drawSavingsExplanationText(run);
  core::waitKey(run.suite);
  run.suite.con.screen = saved;
}

}  // namespace purserep
