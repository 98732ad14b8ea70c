#pragma once
// History: where the money went, drawn from BUDGLOG.journal. One page of
// bars, a row per item in use (a second page past 19 items): in each of the
// last twelve months (or thirteen four-week periods) what was paid or spent
// against the item's share, what its deposits set aside for it
// (core/journal_history.h). Below them the household: money paid out
// against income deposited, and checking at each period's end. The arrows
// page through the items, M switches between months and four weeks, H
// explains the bars, P prints the page.

#include <cstdint>
#include <string>

#include "budget_session/session_run.h"
#include "budget_session/step_outcome.h"
#include "core/journal_history.h"

namespace budget {

inline constexpr int kHistoryItemsPerPage = 19;
inline constexpr int kHistoryBarWidth = 4;  // columns of one period's bar
inline constexpr int kHistoryFirstBarColumn = 10;
inline constexpr int kHistoryTotalColumn = 76;  // the total, 5 columns

// A total in those five columns: whole dollars, past 99999 in thousands
// ("1234k") or millions ("1234M").
std::string historyTotalText(std::int64_t cents);
inline constexpr int kHistoryOutInRow = 22;
inline constexpr int kHistoryCheckingRow = 23;
inline constexpr int kHistoryHelpRow = 24;
inline constexpr int kHistoryNoticeRow = 25;

// The PC characters of the bars: paid or spent, the share not used, over
// the share. Each has a line-drawing form and an ASCII one (#, -, :), so
// the bars read the same in a C locale and on a monochrome terminal.
inline constexpr char kBarFilled = '\xDB';  // full block
inline constexpr char kBarTrack = '\xC4';   // horizontal line
inline constexpr char kBarOver = '\xB2';    // dark shade, in the marker colour

// One period's bar: part of whole in kHistoryBarWidth columns.
struct HistoryBar {
  std::string glyphs;  // kHistoryBarWidth PC characters; blanks for no data
  bool over = false;   // part is above whole; its kBarOver columns in the marker colour
};
// any false: blanks. Else a column of kBarFilled for each whole quarter of
// whole that part fills (at least one for any part above 0), so that a
// full bar is a share used up, the rest kBarTrack. Part above whole by a
// cent or more: the bar stands for part, kBarFilled for each whole quarter
// of it that whole makes up (at least one when whole is above 0, at most
// three), the rest kBarOver.
HistoryBar historyBarOf(std::int64_t part, std::int64_t whole, bool any);

// What the page shows: the history as read, how it is cut into columns,
// and the page of items.
struct HistoryView {
  core::JournalHistory history{{}};
  core::HistoryColumns columns = core::HistoryColumns::Months;
  std::int32_t lastDay = 0;  // the last column holds it
  int page = 0;              // 0, or 1 past 19 items
  std::string notice;        // a line of the journal that could not be read
};

// The history of the data set's items read from the journal of the data
// directory; the last column holds the session's date, or the journal's
// last day when that is later. columns as the cycle suggests.
core::Status readHistoryView(const core::Suite& suite, HistoryView& view);

// Draws the page on rows 1..23.
void drawHistoryPage(BudgetRun& run, const HistoryView& view);

// The History step: the page until a key other than the arrows, M, H and
// P. Nothing is changed, so nothing is saved.
SessionStepOutcome runHistoryStep(BudgetRun& run);

}  // namespace budget
