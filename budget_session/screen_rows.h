#pragma once
// The rows under the item list of every session screen: the totals, the
// help line naming the keys, and the question with the row under it.

namespace budget {

inline constexpr int kTotalsRow = 22;      // the screen's totals, or a payment's split
inline constexpr int kHelpRow = 23;        // the keys the question takes, in the help-line colour
inline constexpr int kPromptRow = 24;      // the question, or a message waiting for a key
inline constexpr int kPromptTailRow = 25;  // blanked with the question

}  // namespace budget
