/*
 * Shows a help box over the current screen for one prompt of the budget session, then puts the
 * screen back as it was. A topic selects a fixed block of eight lines, a heading and seven lines
 * of text, which is drawn row by row inside the box. The only state touched is the suite's screen:
 * it is copied before drawing and written back after a key press. The texts state rules that other
 * code carries out, so a change to how steps move envelopes, arrears or checking needs the
 * matching text changed too.
 */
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

using HelpText = std::array<std::string_view, 8>;

// Returns the eight lines by value; the views point at string literals, which live as long as the
// program, so nothing needs freeing. A ninth string in a case would not compile, while fewer than
// eight would leave the last views empty.
HelpText textOf(HelpTopic topic) {
  // Without a default label, a compiler with switch warnings on can point out a topic that has no
  // case here.
  switch (topic) {
    // The limit fits amounts kept as floats: between 65536 and 131072 neighbouring floats are
    // 1/128 apart, less than a cent, so each cent stays distinct. From 131072 on the gap is 1/64,
    // more than a cent.
    case HelpTopic::DepositAmount:
      return {"AMOUNT DEPOSITED",
              "Type the pay you put into the checking account for this",
              "budget period, or press Enter to take the amount shown: the",
              "period's total income. It is booked to income:PAY in the",
              "journal (purserep lists no income source yet).",
              "The deposit is then shared out into the items' envelopes,",
              "each by its share for the period.",
              "At most 99999.99: BUDGDATA keeps each cent up to there."};
    case HelpTopic::DepositSource:
      return {"AMOUNT FROM AN INCOME SOURCE",
              "Type what came in from this source for this deposit, or",
              "press Enter for the amount shown: what the source brought",
              "last time, once for each time it has come since (0 when it",
              "has not come since; before its first deposit, its share).",
              "D: the other sources brought nothing. Each source is booked",
              "to its own income account.",
              "At most 99999.99: BUDGDATA keeps each cent up to there."};
    // These letters are not the budget's cycle letters: S here is twice a year and T twice a
    // month, while a budget of cycle S is the twice-monthly one.
    case HelpTopic::SourceArrival:
      return {"HOW OFTEN THE MONEY COMES",
              "Press the letter of how often this source's money comes",
              "in: W weekly, B every two weeks, T twice a month, M",
              "monthly, Q quarterly, S twice a year, A once a year.",
              "The next deposits offer the source only when its money has",
              "come again, with the amount it brought this time.",
              "It is asked once for each source.",
              ""};
    // The envelope grows by the amount set aside, but what it should hold grows by the budget
    // figure. With a share of 50, setting aside 70 raises arrears by 20, and setting aside 30
    // lowers them by 20.
    case HelpTopic::SetAside:
      return {"SETTING ASIDE",
              "Each item's envelope gets its share (the budget figure).",
              "D records the deposit with these amounts.",
              "E lets you correct the amount of any item: give more to an",
              "item that is behind (its arrears go up by the extra), or",
              "less when the deposit is short (it falls behind by that).",
              "What is not set aside stays free in checking.",
              ""};
    // Free money is checking less all envelopes, so a deposit of 100 with 120 set aside lowers it
    // by 20.
    case HelpTopic::SetAsideEditor:
      return {"CORRECTING THE SET-ASIDE",
              "Move the marker > with the arrow keys to the item, press R",
              "and type the amount to set aside for it (Enter keeps it).",
              "D ends the corrections. The free rest below the table is",
              "worked out again after every change; it may go below zero:",
              "then more is set aside than was deposited, and the rest",
              "comes out of free money.",
              "At most 99999.99: BUDGDATA keeps each cent up to there."};
    case HelpTopic::FreeRestToMisc:
      return {"THE FREE REST",
              "Y puts the money that is left after the set-aside into the",
              "MISC envelope. N leaves it free in checking.",
              "",
              "",
              "",
              "",
              ""};
    case HelpTopic::BillNumber:
      return {"PAYING A BILL",
              "Type the number of the item you paid. Items marked DUE have",
              "a bill in this budget period; PAID shows the date a bill",
              "was paid for its due date, OWES what is still owed of it.",
              "The amount is taken out of the item's envelope and out of",
              "checking. D ends paying bills.",
              "",
              ""};
    case HelpTopic::AmountPaid:
      return {"AMOUNT PAID",
              "Type what you paid, or Enter for the bill (with what is",
              "still owed of an earlier one). Less asks whether the bill is",
              "settled (a smaller bill: the rest stays in the envelope, the",
              "item ahead) or the rest is still owed. More asks whether the",
              "bill was larger (the item behind) or pays off what was owed",
              "before (caught up). 0 records nothing.",
              "At most 99999.99: BUDGDATA keeps each cent up to there."};
    // Take a bill of 100, 60 paid, and an envelope that holds 100 and should hold 100. Settled
    // takes 60 from what it holds and 100 from what it should hold, leaving 40 against 0, so 40
    // ahead. Still owed takes 60 from both, leaving 40 against 40.
    case HelpTopic::SmallerPayment:
      return {"LESS THAN THE BILL",
              "Y: the bill is settled; it was smaller than planned. The",
              "rest stays in the envelope and the item is ahead by it.",
              "N: the rest is still owed. The item stays due, shows what",
              "it owes, and Pay Bills offers that next time; its arrears",
              "do not change, since the envelope still needs the rest.",
              "",
              ""};
    // Take a bill of 100, 130 paid, and an envelope that holds and should hold 150. Settled leaves
    // 20 against 50, so 30 behind. Paying off what was owed takes 130 from both, leaving 20
    // against 20.
    case HelpTopic::LargerPayment:
      return {"MORE THAN THE BILL",
              "Y: the bill was larger than planned. The item goes behind",
              "by the difference: its envelope paid more than it holds",
              "for the bill.",
              "N: the payment also pays off what was owed before (a bill",
              "left unpaid or short). The item catches up: its arrears",
              "do not change.",
              ""};
    // An envelope of 40 that should hold 100 and pays a bill of 100 ends at 0 and should then hold
    // 60: the target drops to 0, then the shortfall of 60 is added. Checking falls by 100 and free
    // money by 60.
    case HelpTopic::RecordPayment:
      return {"RECORDING THE PAYMENT",
              "Y records the payment: out of the envelope and checking.",
              "What the envelope does not hold comes from free money at",
              "once; the envelope stays at 0 and the item shows behind by",
              "that much until set-asides make it up. A time-payment",
              "account's principal comes off its unpaid balance.",
              "N records nothing. A recorded step can be taken back.",
              ""};
    case HelpTopic::SpendingNumber:
      return {"SPENDING",
              "Type the number of the envelope you spent money from: gas,",
              "groceries, MISC and the items you pay every budget period.",
              "Time-payment accounts are paid through Pay Bills, where the",
              "payment is split into interest, escrow and principal.",
              "D ends the spending.",
              "",
              ""};
    // Spending takes the same amount from what the envelope holds and should hold, neither going
    // below 0 before the shortfall is added. Spending 50 from an envelope of 20 that should hold
    // 20 leaves 0 against 30, so 30 behind.
    case HelpTopic::AmountSpent:
      return {"AMOUNT SPENT",
              "Type the money spent from this envelope. It comes out of",
              "the envelope and out of checking. What the envelope does",
              "not hold comes from free money at once: the envelope stays",
              "at 0 and the item shows behind by that much until",
              "set-asides make it up. 0 records nothing.",
              "At most 99999.99: BUDGDATA keeps each cent up to there.",
              ""};
    case HelpTopic::RecordSpending:
      return {"RECORDING THE SPENDING",
              "Y records the money spent, N records nothing.",
              "A recorded step can be taken back from the session menu",
              "(Take Back a Step).",
              "",
              "",
              "",
              ""};
    case HelpTopic::WeekOfMonth:
      return {"WEEK OF THE MONTH",
              "Bills fall due in a week of the month (or on a payday).",
              "The week is offered from the session date: the first such",
              "weekday of the month is week 1, the second week 2, and so",
              "on. The payday is the 2nd when the month had a session",
              "already, else the 1st. Enter takes it; type another when",
              "your session day counts otherwise, so the session marks",
              "the bills that are due now."};
    case HelpTopic::SessionDate:
      return {"A DATE BEFORE THE LAST SESSION",
              "The journal's last step is dated later than this session.",
              "Y records this session on the date typed all the same",
              "(the journal's dates then go back). N asks the date again.",
              "",
              "",
              "",
              ""};
    // The order is strictly last in, first out, so each reversal starts from the state its step
    // left behind.
    case HelpTopic::TakeBack:
      return {"TAKING BACK A STEP",
              "Y takes back the most recent step shown: the journal gets a",
              "transaction that reverses it, and the envelopes, arrears,",
              "checking and loan balance are as before the step. Steps go",
              "back one at a time, most recent first. A step made before",
              "tallyset or purserep changed the data set cannot be taken",
              "back. N leaves the steps as they are.",
              ""};
    case HelpTopic::StatementItem:
      return {"THE ITEM OF A STATEMENT LINE",
              "Type the item's number or code. Money out pays a bill",
              "(settled at what the bank paid) or is spent from the item's",
              "envelope; money in is a deposit from an income source (its",
              "code, or PAY), or a refund back into an item's envelope.",
              "0 leaves the line without an item; Enter or Z, as it was.",
              "An item whose code starts with S, H or Z: type its number.",
              ""};
    case HelpTopic::StatementRecord:
      return {"RECORDING THE STATEMENT",
              "Y records every line that has an item and is not skipped,",
              "as one unit: all of them or, after a crash, none. Each is",
              "a step of its own that Take Back a Step can take back. A",
              "deposit is shared out as the Deposit screen offers it when",
              "it covers every share, else it stays free money. Your",
              "choices go into BANKRULES.txt for the next statement.",
              "N records nothing."};
    // No envelope moves in this step, so checking and free money change by the same amount: with
    // 500 in checking and 400 in envelopes, a fee of 5 leaves 495 and 95 free.
    case HelpTopic::StatementDifference:
      return {"THE BANK'S DIFFERENCE",
              "The statement's closing balance differs from checking. When",
              "every line of the statement is in and the difference is",
              "the bank's own (its fees, its interest), Y records it as",
              "one step: free money and checking move by it, booked to",
              "expenses:bank fees or income:bank interest. N leaves it,",
              "for a line still to come or a mistake to find.",
              ""};
  }
  // Reached only by a value that matches no case; the box then shows no text, just the prompt to
  // continue.
  return {};
}

}  // namespace

void showHelpBox(core::Suite& suite, HelpTopic topic) {
  // The copy must be taken before the box is drawn, or the restore at the end would bring the box
  // back instead of what it covered.
  const console::Screen before = suite.con.screen;
  core::drawHelpBox(suite);
  const HelpText text = textOf(topic);
  // Rows 9 to 16 take the eight lines. Nothing is wrapped here, so the line breaks in the texts
  // are made by hand and a longer string runs further right.
  for (size_t line = 0; line < text.size(); ++line)
    core::showAt(suite, static_cast<int>(9 + line), 12, text[line]);
  // Row 17 comes directly after the last text row; a longer HelpText would run into this prompt.
  core::showAt(suite, 17, 12, "Press any key to continue.");
  // The key is dropped, so the one that closes the box does not also answer the prompt underneath.
  core::waitKey(suite);
  suite.con.screen = before;
}

}  // namespace budget
