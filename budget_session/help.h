#pragma once
// The help boxes of the budget session: H at a question shows what the
// field means; any key puts the screen back as it was.

#include "core/suite.h"

namespace budget {

enum class HelpTopic {
  DepositAmount,
  DepositSource,
  SourceArrival,
  SetAside,
  SetAsideEditor,
  FreeRestToMisc,
  BillNumber,
  AmountPaid,
  SmallerPayment,
  LargerPayment,
  RecordPayment,
  SpendingNumber,
  AmountSpent,
  RecordSpending,
  WeekOfMonth,
  SessionDate,
  TakeBack,
  StatementItem,
  StatementRecord,
  StatementDifference,
};

// Draws the box with the topic's text, waits for a key, restores the screen.
void showHelpBox(core::Suite& suite, HelpTopic topic);

}  // namespace budget
