#pragma once
// A session journal with known months, for the tests of the history (the
// figures, the page, budgdata's table). Header-only.
//
// Items CAR (a time payment), RENT, INS, GROC and MISC, as the budget
// session's screen tests know them. From the opening balances of
// 2026-08-03 on, each month but September has a payday on the 4th:
//   a deposit from PAY of 1500.00;
//   set-asides CAR 300, RENT 800, INS 50, GROC 200 (MISC 40 from December);
//   RENT paid 800.00 on the 5th, CAR 300.00 on the 6th (interest 40.00 to
//   expenses:CAR, 260.00 off the loan);
//   GROC spent 180.00 on the 20th, but 250.00 in November (over its share);
//   INS paid 150.00 in October (its quarter, three shares);
//   MISC, a new item from December, spent 30.00 then 20.00.
// September holds nothing at all. In January the household booked a bank fee
// by hand (expenses:bank 5.00 out of free money, the amount left out) and
// groceries of 12.50 straight from free money.

#include <cstdio>
#include <string>

namespace core::history_fixture {

inline std::string transaction(const std::string& date, const std::string& heading,
                               const std::string& postings) {
  return date + " (0123456789abcdef) " + heading + "\n" + postings + "\n";
}

inline std::string monthOf(const std::string& month, bool withMisc, double groceries) {
  const std::string d = month + "-";
  std::string text;
  text += transaction(d + "04", "deposit from PAY",
                      "    assets:checking:free  $1500.00\n    income:PAY  $-1500.00\n");
  text += transaction(d + "04", "set-asides",
                      std::string("    assets:checking:envelope:CAR  $300.00\n"
                                  "    assets:checking:envelope:RENT  $800.00\n"
                                  "    assets:checking:envelope:INS  $50.00\n"
                                  "    assets:checking:envelope:GROC  $200.00\n") +
                          (withMisc ? "    assets:checking:envelope:MISC  $40.00\n"
                                      "    assets:checking:free  $-1390.00\n"
                                    : "    assets:checking:free  $-1350.00\n"));
  text += transaction(d + "05", "payment RENT",
                      "    expenses:RENT  $800.00\n    assets:checking:envelope:RENT  $-800.00\n");
  text += transaction(d + "06", "payment CAR",
                      "    ; interest $40.00, escrow $0.00, principal $260.00\n"
                      "    expenses:CAR  $40.00\n    liabilities:loan:CAR  $260.00\n"
                      "    assets:checking:envelope:CAR  $-300.00\n");
  char amount[32];
  std::snprintf(amount, sizeof amount, "$%.2f", groceries);
  text += transaction(d + "20", "spending GROC",
                      std::string("    expenses:GROC  ") + amount +
                          "\n    assets:checking:envelope:GROC  $-" + (amount + 1) + "\n");
  return text;
}

inline std::string journal() {
  std::string text = "; The budget sessions of this household.\n\ncommodity $1000.00\n\n" +
                     transaction("2026-08-03", "opening balances",
                                 "    assets:checking:envelope:CAR  $300.00\n"
                                 "    assets:checking:free  $100.00\n"
                                 "    liabilities:loan:CAR  $-8000.00\n"
                                 "    equity:opening  $7600.00\n");
  text += monthOf("2026-08", false, 180);
  text += monthOf("2026-10", false, 180);
  text += transaction("2026-10-07", "payment INS",
                      "    expenses:INS  $150.00\n    assets:checking:envelope:INS  $-150.00\n");
  text += monthOf("2026-11", false, 250);
  text += monthOf("2026-12", true, 180);
  text += transaction("2026-12-22", "spending MISC",
                      "    expenses:MISC  $30.00\n    assets:checking:envelope:MISC  $-30.00\n");
  text += monthOf("2027-01", true, 180);
  text += transaction("2027-01-08", "spending MISC",
                      "    expenses:MISC  $20.00\n    assets:checking:envelope:MISC  $-20.00\n");
  text +=
      "2027-01-09 * bank fee\n    expenses:bank    $5.00\n    assets:checking:free\n\n"
      "2027/01/10 corner shop\n    expenses:GROC  $12.50  ; cash\n"
      "    assets:checking:free  $-12.50\n";
  return text;
}

}  // namespace core::history_fixture
