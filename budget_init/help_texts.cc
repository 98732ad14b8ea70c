/*
 * Builds the field help pages as lists of numbered rows, their text cut into pieces, and picks the
 * page that belongs to a marker column. The budget cycle's character is first turned into words by
 * cycleWordsFor; those words then go with the column to helpPageForColumn, which chooses between
 * fixed monthly wording and wording with the period filled in. The two arrears pages are not
 * reached through a column but asked for directly. Nothing is drawn or remembered here: a call
 * builds a new page and leaves the drawing to its caller.
 */
#include "budget_init/help_texts.h"

namespace tallyset {

namespace {

// The text repeats rules that the code entry applies itself: at most 5 characters, and MISC as the
// last item. If either changes there, this page has to change with it.
HelpPage codeHelp() {
  return {
      {9, {"CODE means the abbreviated name of this account", " limited to 5"}},
      {10, {"characters. List Time-", " Payment accounts first. Jot down these"}},
      {11, {"requirements: Your last acct. must be 'MISC'; car maintenance"}},
      {12, {"...gas, oil, etc...must be 'GAS'; groceries must", " be 'GROC'."}},
      {13, {"The reason for these requirements", " is that the BUDGET program,"}},
      {14, {"when calculating", " the MINIMUM BALANCE necessary to maintain the"}},
      {15, {"budget, identifies the accts you will be drawing from regular-"}},
      {16, {"ly until next payday and does not include them. The", " MINIMUM "}},
      {17, {"BALANCE value is given to you at the", " end of each budget ses-"}},
      {18, {"sion that you", " may know when you have reached your limit."}},
  };
}

// The rate is wanted as a fraction of one: 16 / 100 gives .16 and 13.9 / 100 gives .139, which
// just fits the three decimals of the .### mask used for the interest cell.
HelpPage interestHelp() {
  return {
      {11, {"The Interest rate is usually stated on your", " monthly"}},
      {12, {"statements. Be sure you", " enter the ANNUAL rate and not"}},
      {13, {"the monthly rate. A 16% rate is entered as .16; a"}},
      {14, {" 13.9% rate is entered as .139."}},
  };
}

HelpPage escrowHelp() {
  return {
      {11, {"The escrow of a mortgage account is an amount", " charged"}},
      {12, {"by the bank for the payment", " of insurance and/or taxes"}},
      {13, {"for you. It is usually found on your monthly statement."}},
      {14, {"If there is no escrow charge, enter '0'."}},
  };
}

HelpPage balanceHelp() {
  return {
      {11, {"The balance of this account can usually be", " found on your"}},
      {12, {"last monthly", " statement. Each time you make a payment, the"}},
      {13, {"program calculates your interest, and deducts", " it and your"}},
      {14, {"escrow, if any, from", " your payment. The balance is then"}},
      {15, {"calculated. This is all done in the BUDGET program."}},
  };
}

// A monthly budget needs its own page: with "monthly" filled into periodPaymentHelp, the monthly
// case would be named twice, as the budget's period and again after "if monthly".
HelpPage monthlyPaymentHelp() {
  return {
      {11, {"If you make your payments monthly, enter", " the monthly pay-"}},
      {12, {"ment; if", " quarterly, enter the quarterly payment, etc. The"}},
      {13, {"program converts the payment to a monthly", " budget figure"}},
      {14, {"which will show", "in the BUDGET program."}},
  };
}

// The length of p decides how wide the rows get. With "twice monthly" (13 characters) row 12
// becomes 57 characters, so from column 11 it ends in column 67; a longer period word pushes it
// further right.
HelpPage periodPaymentHelp(const std::string& p) {
  return {
      {11, {"If you make your payments ", p, ", enter", " the "}},
      {12, {p, " payment; if monthly,", " enter the monthly pay-"}},
      {13, {"ment; if", " quarterly, enter the quarterly payment, etc. The"}},
      {14, {"program converts the payment to a ", p, " budget "}},
      {15, {"figure which will show", " in the BUDGET program."}},
  };
}

// In a monthly budget Groceries, Gas and Misc take I, whereas periodFrequencyHelp tells the user
// to enter the budget's own letter for them.
HelpPage monthlyFrequencyHelp() {
  return {
      {11, {"Frq stands for 'frequency of payment'.", "If you make your pay-"}},
      {12, {"ment monthly,", " enter M; if quarterly, enter Q; if semiannual-"}},
      {13, {"ly, enter S; if annually, enter A; if for", " Groceries, Gas,"}},
      {14, {"and Misc expenses", " enter I. Some things for which you may"}},
      {15, {"wish to budget have an indefinite due date, like Clothes,"}},
      {16, {"Doctor, Medical, and Gifts. Enter I.", " Remember that the last"}},
      {17, {"acct must", " be 'MISC. Designation of this account is automatic."}},
  };
}

// Both words must come from the same cycle, as cycleWordsFor returns them: "biweekly" with "B"
// gives "ment biweekly then enter B". An empty letter, as in the monthly words, would leave the
// instruction without anything to enter.
HelpPage periodFrequencyHelp(const std::string& p, const std::string& l) {
  return {
      {11, {"FRQ$ stands for 'frequency of payment'. If", " you make your pay-"}},
      {12, {"ment ", p, " then enter ", l, "; if monthly, enter M; if"}},
      {13, {"quarterly, enter Q; if semiannually, enter S; if annually"}},
      {14, {"enter A; if for Groceries, Gas, and Misc", " expenses, enter ", l}},
      {15, {"Some things", " for which you may wish to budget have an inde-"}},
      {16, {"finite due date, like Clothes, Doctor,", " Medical, and Gifts."}},
      {17, {"Enter I.", "Remember that the last account must be MISC. De-"}},
      {18, {"signation of this account is automatic."}},
  };
}

HelpPage arrearsNote() {
  return {
      {11, {"The current arrears value (above) is the", " arrears just for the"}},
      {12, {"current month. If you are behind, say one payment, then your"}},
      {13, {"total arrears is the above arrears plus one", " full payment. If"}},
      {14, {"none, enter '0'. Don't be discouraged by high arrears. You'll"}},
      {15, {"whittle them down!"}},
  };
}

}  // namespace

// A character other than W, B or S, in small letters too, counts as monthly, so there is no
// failure result to check for.
CycleWords cycleWordsFor(char cycle) {
  switch (cycle) {
    case 'W': return {"weekly", "W", false};
    case 'B': return {"biweekly", "B", false};
    // The cycle character S becomes the frequency letter T, because S already means semiannually
    // in the frequency help.
    case 'S': return {"twice monthly", "T", false};
    default: return {"monthly", "", true};
  }
}

// The case labels are compile-time columns and must all differ; a change of the table layout that
// makes two of them equal stops the build. Left and right columns of the same field share a page.
HelpPage helpPageForColumn(int column, const CycleWords& words) {
  switch (column) {
    case kCodeColumn:
    case kRightCodeColumn:
      return codeHelp();
    case kInterestColumn:
      return interestHelp();
    case kEscrowColumn:
      return escrowHelp();
    case kBalanceColumn:
      return balanceHelp();
    case kPaymentColumn:
    case kRightPaymentColumn:
      return words.monthly ? monthlyPaymentHelp() : periodPaymentHelp(words.period);
    case kFrequencyColumn:
    case kRightFrequencyColumn:
      return words.monthly ? monthlyFrequencyHelp() : periodFrequencyHelp(words.period, words.letter);
    case kArrearsNoteColumn:
      // A monthly budget gets an empty page for the arrears note, the same result as for a column
      // without help.
      return words.monthly ? HelpPage{} : arrearsNote();
    default: return {};
  }
}

HelpPage arrearsFirstPage() {
  return {
      {10, {"Ideally, when starting a budget, one has the", " money to bring"}},
      {11, {"it up to date. However,", " this is seldom the case. So this"}},
      {12, {"program keeps track of the up-to-date status of each account"}},
      {13, {"by calculating its ARREARS. When the arrears", " is 0, the ac-"}},
      {14, {"count is up to date.", "In your sessions, wise use of leftover"}},
      {15, {"money will whittle the arrears down to 0. Press any key."}},
  };
}

// Has no rows 10 and 11, which the first page fills, so writing this page over the first does not
// replace those two. The closing question is only text; the answer is read elsewhere.
HelpPage arrearsSecondPage() {
  return {
      {12, {"By being told in which week the account", " is due, the program"}},
      {13, {"refers to a", " table which tells how many weeks behind the bud-"}},
      {14, {"get is for that account. It then calculates", " the account ar-"}},
      {15, {"rears, and prints", " it under ARREARS. (Reread? (Y/n) )"}},
  };
}

}  // namespace tallyset
