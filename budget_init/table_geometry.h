#pragma once
// Where the budget table puts its items: items 1..19 on rows 4..22 of the
// left half (columns 1..52), items 20..38 on rows 4..22 of the right half
// (from column 53). Each field has a marker column, where ">" stands while
// the field is entered or the editor's cursor is on it; its value starts one
// column to the right.

namespace tallyset {

inline constexpr int kFirstItemRow = 4;
inline constexpr int kLastItemRow = 22;
inline constexpr int kLeftHalfItems = 19;
inline constexpr int kLeftHalfLastColumn = 52;
inline constexpr int kRightHalfColumn = 53;  // the right half's item number ("###")

// Left half. The entry stands at the row start before the item number is written.
inline constexpr int kLeftRowStart = 1;
inline constexpr int kCodeColumn = 3;
inline constexpr int kInterestColumn = 9;
inline constexpr int kEscrowColumn = 14;
inline constexpr int kBalanceColumn = 22;  // the marker covers the balance's first column
inline constexpr int kPaymentColumn = 32;
inline constexpr int kFrequencyColumn = 41;
inline constexpr int kArrearsColumn = 43;

// Right half: code, payment, frequency and arrears only.
inline constexpr int kRightRowStart = 54;
inline constexpr int kRightCodeColumn = 56;
inline constexpr int kRightPaymentColumn = 62;
inline constexpr int kRightFrequencyColumn = 71;
inline constexpr int kRightArrearsColumn = 73;

inline constexpr bool isLeftHalfItem(int i) {
  return i <= kLeftHalfItems;
}

// The screen row of item i: in the left half, in the right half, where it is.
inline constexpr int leftRowOf(int i) {
  return i + 3;
}
inline constexpr int rightRowOf(int i) {
  return i - 16;
}
inline constexpr int rowOfItem(int i) {
  return isLeftHalfItem(i) ? leftRowOf(i) : rightRowOf(i);
}

// The item on a row of the left half, and of the right half.
inline constexpr int leftItemAt(int row) {
  return row - 3;
}
inline constexpr int rightItemAt(int row) {
  return row + 16;
}

// The item at a row and an entry column: a column past the right half's row
// start is a field of the right half's item.
inline constexpr int itemAt(int row, int column) {
  return column > kRightRowStart ? rightItemAt(row) : leftItemAt(row);
}

// A marker column of the left half: the left half's markers stop at the
// arrears (43), the right half's start at its row start (54).
inline constexpr bool isLeftHalfMarker(int column) {
  return column < 50;
}

// The entry stood at the start of an item row (before its code), not on a field.
inline constexpr bool isRowStart(int column) {
  return column == kLeftRowStart || column == kRightRowStart;
}

// The correction editor, opened by E, was opened at the start of an item
// row: savedColumn holds where it was opened (0 once consumed).
inline constexpr bool editorOpenedAtRowStart(int savedColumn) {
  return isRowStart(savedColumn);
}

}  // namespace tallyset
