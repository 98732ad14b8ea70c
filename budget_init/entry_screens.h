#pragma once
// The time-payment count screen of Create Budget with its question, and the
// week (W, B) or payday (S) question with TALLYSET's answer handling.

#include <string>
#include <string_view>

#include "budget_init/tally_run.h"

namespace tallyset {

inline constexpr std::string_view kTimePaymentHelpLine =
    "Enter all Time-Payment Accounts 1st.  D=Done  E=Error  Z=Menu  H=Help";

// Draws the count screen (fixed colours) with its question on row 10.
void showTimePaymentCountScreen(TallyRun& run);
// The count question until it is answered with a count that passes the
// numeric check and fits timePaymentCount, or with Z (handed to the answer
// handling). Stores timePaymentCount; false when left with Z.
bool askTimePaymentCount(TallyRun& run);

// The week (W, B) or payday (S) question, and the answer stored in the
// session; false when the question was left with Z.
bool askAndStoreWeekOrPayday(TallyRun& run);

}  // namespace tallyset
