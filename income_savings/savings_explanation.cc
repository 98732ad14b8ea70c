#include <array>

#include "core/screen_text.h"
#include "income_savings/savings_block.h"

// What the savings prompts ask, written into the explanation box.
namespace purserep {

namespace {

struct TextLine {
  int row;
  std::string_view first;
  std::string_view second;
};

constexpr std::array<TextLine, 8> kSavingsText{{
    {9, "If you have no savings, press enter at each", " prompt. If you"},
    {10, "have quarterly,", " semiannual, or annual payments you will be"},
    {11, "budgeting for, you may want to create sub-accounts in your", ""},
    {12, "savings account. Each payday, after you have", " budgeted the "},
    {13, "proper amount into such", " budget accounts, you may transfer"},
    {14, "them to your savings account to earn interest until they are", ""},
    {15, "due. You may want to use the same Code for each", " sub-account"},
    {16, "as you use for your", " budget-account. (Press any key.)"},
}};

}  // namespace

void drawSavingsExplanationText(PurseRun& run) {
  for (const TextLine& line : kSavingsText) {
    core::showAt(run.suite, line.row, 11, line.first);
    core::show(run.suite, line.second);
  }
}

}  // namespace purserep
