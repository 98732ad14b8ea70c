/*
 * Keeps the savings explanation as a fixed table of two-piece lines and hands it to showTextLines,
 * which writes it on rows 9 to 16 from column 11 in the colour already set.
 */
#include <array>

#include "income_savings/savings_block.h"
#include "income_savings/text_lines.h"

// What the savings prompts ask, written into the explanation box.
namespace purserep {

namespace {

// Nothing is put between the two pieces of a line, so the blank at each join is part of the text,
// as in " prompt. If you".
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

void drawSavingsExplanationText(PurseRun& run) { showTextLines(run.suite, kSavingsText, 11); }

}  // namespace purserep
