#include "budget_session/help.h"

#include <array>
#include <string>
#include <string_view>

#include "core/colour_roles.h"
#include "core/help_box.h"
#include "core/keys.h"
#include "core/screen_text.h"

namespace budget {

namespace {

using HelpText = std::array<std::string_view, 7>;

HelpText textOf(HelpTopic topic) {
  switch (topic) {
    case HelpTopic::DepositAmount:
      return {"AMOUNT DEPOSITED",
              "Type the pay you put into the checking account for this",
              "budget period, or press Enter to take the amount shown: the",
              "period's total income from your income sources.",
              "The deposit is then shared out into the items' envelopes,",
              "each by its share for the period.",
              "At most 99999.99: BUDGDATA keeps each cent up to there."};
    case HelpTopic::SetAside:
      return {"SETTING ASIDE",
              "Each item's envelope gets its share (the budget figure).",
              "D records the deposit with these amounts.",
              "E lets you correct the amount of any item: give more to an",
              "item that is behind, or less when the deposit is short.",
              "What is not set aside stays free in checking.",
              ""};
    case HelpTopic::SetAsideEditor:
      return {"CORRECTING THE SET-ASIDE",
              "Move the marker > with the arrow keys to the item, press R",
              "and type the amount to set aside for it (Enter keeps it).",
              "D ends the corrections. The free rest below the table is",
              "worked out again after every change; it may go below zero:",
              "then more is set aside than was deposited.",
              "At most 99999.99: BUDGDATA keeps each cent up to there."};
    case HelpTopic::FreeRestToMisc:
      return {"THE FREE REST",
              "Y puts the money that is left after the set-aside into the",
              "MISC envelope. N leaves it free in checking.",
              "",
              "",
              "",
              ""};
    case HelpTopic::BillNumber:
      return {"PAYING A BILL",
              "Type the number of the item you paid. Items marked DUE have",
              "a bill in this budget period. The amount is taken out of the",
              "item's envelope and out of checking.",
              "D ends paying bills.",
              "",
              ""};
    case HelpTopic::AmountPaid:
      return {"AMOUNT PAID",
              "Type what you paid, or press Enter for the item's payment.",
              "Paying less leaves the rest behind (arrears); paying more",
              "catches up. For a time-payment account the payment is split",
              "into interest, escrow and principal, and the principal",
              "comes off the unpaid balance.",
              "At most 99999.99: BUDGDATA keeps each cent up to there."};
    case HelpTopic::SpendingNumber:
      return {"SPENDING",
              "Type the number of the envelope you spent money from: gas,",
              "groceries, MISC and the items you pay every budget period.",
              "D ends the spending.",
              "",
              "",
              ""};
    case HelpTopic::AmountSpent:
      return {"AMOUNT SPENT",
              "Type the money spent from this envelope. It comes out of the",
              "envelope and out of checking. An envelope may go below zero:",
              "the money then came out of free money.",
              "At most 99999.99: BUDGDATA keeps each cent up to there.",
              "",
              ""};
    case HelpTopic::WeekOfMonth:
      return {"WEEK OF THE MONTH",
              "Bills fall due in a week of the month (or on a payday).",
              "Answer 1 on your first budget-session day of the month, 2 on",
              "the second, and so on, so the session can mark the bills",
              "that are due now.",
              "",
              ""};
  }
  return {};
}

}  // namespace

void showHelpBox(core::Suite& suite, HelpTopic topic) {
  const console::Screen before = suite.con.screen;
  core::drawHelpBox(suite);
  const HelpText text = textOf(topic);
  for (size_t line = 0; line < text.size(); ++line)
    core::showAt(suite, static_cast<int>(9 + line), 12, text[line]);
  core::showAt(suite, 17, 12, "Press any key to continue.");
  core::waitKey(suite);
  suite.con.screen = before;
}

}  // namespace budget
