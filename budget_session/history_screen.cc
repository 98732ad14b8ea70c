/*
 * Reads the journal into a HistoryView and shows it as a page of bars that a key loop redraws
 * until the user leaves. readHistoryView fills the view once; each turn of the loop in
 * runHistoryStep cuts a fresh table from it, draws rows 1 to 23 and then the key lines, and turns
 * the next key into a change of page or columns, the help box or a printout. historyBarOf turns
 * amounts into glyphs, and drawBar gives the glyphs their colours. The view is the state these
 * steps share, so it must be read before it is drawn.
 */
#include "budget_session/history_screen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string_view>
#include <utility>

#include "budget_session/item_rows.h"
#include "budget_session/prompts.h"
#include "budget_session/session_journal.h"
#include "console/printer.h"
#include "core/colour_roles.h"
#include "core/help_box.h"
#include "core/keys.h"
#include "core/masks.h"
#include "core/rounding.h"
#include "core/screen_text.h"

namespace budget {

namespace {

constexpr int kMonthsShown = 12;
constexpr int kFourWeeksShown = 13;
// A bar and one blank column. Thirteen cells of 5 from column 10 end at column 74, which keeps the
// widest page clear of the total at column 76.
constexpr int kCellWidth = kHistoryBarWidth + 1;
// The empty entry at 0 lets a month number 1 to 12 index the table directly.
constexpr std::array<std::string_view, 13> kMonthNames{
    "", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// PC scan codes of the page keys besides the arrows.
constexpr char kPageUpScan = 73;
constexpr char kPageDownScan = 81;

int columnsShown(core::HistoryColumns columns) {
  return columns == core::HistoryColumns::Months ? kMonthsShown : kFourWeeksShown;
}

// Never more than 2, as the "of 2" in the title also assumes. An empty list still has one page, so
// pageCount - 1 is a valid view.page.
int pageCount(const HistoryView& view) {
  const auto items = static_cast<int>(view.history.items().size());
  return items > kHistoryItemsPerPage ? 2 : 1;
}

// "01-08-27", as the session writes dates.
std::string sessionDateText(const core::JournalDate& date) {
  // The remainders keep each field to two digits, so the year 2027 becomes "27" and the text fits
  // the buffer.
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%02d-%02d", date.month % 100, date.day % 100,
                date.year % 100);
  return text;
}

std::string monthAndDayText(const core::JournalDate& date) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d-%02d", date.month % 100, date.day % 100);
  return text;
}

// Period 0 starts at column 10, period 12 at 10 + 12 * 5 = 70.
int barColumnOf(size_t period) {
  return kHistoryFirstBarColumn + static_cast<int>(period) * kCellWidth;
}

// The columns over the share in the marker colour, the rest plain.
void drawBar(core::Suite& suite, int row, size_t period, const HistoryBar& bar) {
  core::locate(suite, row, barColumnOf(period));
  // Glyphs go out one at a time because the colour can change inside a bar.
  for (const char glyph : bar.glyphs) {
    core::useRole(suite, glyph == kBarOver ? core::Role::Marker : core::Role::Normal);
    core::show(suite, std::string_view(&glyph, 1));
  }
  // Leaves the plain role behind, so that text drawn after a bar that went over does not take the
  // marker colour.
  core::useRole(suite, core::Role::Normal);
}

}  // namespace

// Past five columns a total would run into the next row.
std::string historyTotalText(std::int64_t cents) {
  const double dollars = static_cast<double>(cents) / 100.0;
  std::string text = core::formatMask(dollars, "#####");
  // Each try divides the original dollars, not the last result, and the mask of four leaves the
  // fifth column to the unit. 100000 dollars do not fit five digits and become " 100k"; 1234567890
  // dollars are still too long in thousands and become "1235M".
  for (const auto& [scale, unit] : {std::pair{1e3, 'k'}, std::pair{1e6, 'M'}}) {
    if (text.size() <= 5) break;
    text = core::formatMask(dollars / scale, "####") + unit;
  }
  // Stars stand for a total too long even in millions, so the column never shows a cut number.
  return text.size() <= 5 ? text : std::string("*****");
}

namespace {

void drawTotal(core::Suite& suite, int row, std::int64_t cents) {
  core::useRole(suite, core::Role::Normal);
  core::showAt(suite, row, kHistoryTotalColumn, historyTotalText(cents));
}

// Takes the first day from the table, which must hold at least one period.
void drawTitle(core::Suite& suite, const HistoryView& view, const core::HistoryTable& table) {
  drawScreenTitle(suite, "HISTORY");
  const bool months = view.columns == core::HistoryColumns::Months;
  const std::string span = (months ? "12 months from " : "13 four-week periods from ") +
                           sessionDateText(table.periods.front().first);
  core::showAt(suite, 1, 28, span);
  if (pageCount(view) > 1)
    core::showAt(suite, 1, 70, "Page " + std::to_string(view.page + 1) + " of 2");
}

// Row 2: the month of each column, or every other four-week period's first
// day (the latest always), then the total's heading.
void drawHeadings(core::Suite& suite, const core::HistoryTable& table) {
  core::useRole(suite, core::Role::Normal);
  core::showAt(suite, 2, 1, "No Code");
  const size_t count = table.periods.size();
  // Counting back from the last period labels periods 0, 2, up to 12 of thirteen. A "01-18" fills
  // its whole cell, so dates over neighbouring bars would run together; month names are three wide
  // and all fit.
  for (size_t p = 0; p < count; ++p) {
    const core::JournalDate& first = table.periods[p].first;
    if (table.columns == core::HistoryColumns::Months)
      core::showAt(suite, 2, barColumnOf(p), kMonthNames[static_cast<size_t>(first.month)]);
    else if ((count - 1 - p) % 2 == 0)
      core::showAt(suite, 2, barColumnOf(p), monthAndDayText(first));
  }
  core::showAt(suite, 2, kHistoryTotalColumn, "Total");
}

void drawItemRows(BudgetRun& run, const HistoryView& view, const core::HistoryTable& table) {
  core::Suite& suite = run.suite;
  const auto& items = view.history.items();
  const size_t first = static_cast<size_t>(view.page) * kHistoryItemsPerPage;
  // n counts through all items, because table.items follows the order of history.items(); position
  // is the place on this page. On the second page n starts at 19 while position starts at 0.
  for (size_t n = first; n < items.size() && n < first + kHistoryItemsPerPage; ++n) {
    const int position = static_cast<int>(n - first);
    core::useRole(suite, core::Role::Normal);
    drawNumberAndCode(suite, position, items[n].slot);
    // Adds up the periods on show, so switching between months and four weeks can change the
    // total.
    std::int64_t total = 0;
    for (size_t p = 0; p < table.periods.size(); ++p) {
      const core::ItemFigures& figures = table.items[n][p];
      drawBar(suite, listRowOf(position), p,
              historyBarOf(figures.paid + figures.spent, figures.share, figures.any));
      total += figures.paid + figures.spent;
    }
    drawTotal(suite, listRowOf(position), total);
  }
}

// Money paid out against income deposited; checking at each period's end
// against the largest balance shown (a balance below zero in the marker
// colour).
void drawHousehold(core::Suite& suite, const core::HistoryTable& table) {
  core::useRole(suite, core::Role::Normal);
  core::showAt(suite, kHistoryOutInRow, 1, "Out/In");
  core::showAt(suite, kHistoryCheckingRow, 1, "Checking");
  // The first pass finds the largest known balance, by size without its sign, before any checking
  // bar can be scaled. Periods run from old to new, so lastChecking ends as the latest known
  // balance.
  std::int64_t paidOut = 0, largest = 0, lastChecking = 0;
  bool anyChecking = false;
  for (const core::HouseholdFigures& figures : table.household) {
    paidOut += figures.paidOut;
    if (!figures.checkingKnown) continue;
    largest = std::max(largest, figures.checking < 0 ? -figures.checking : figures.checking);
    lastChecking = figures.checking;
    anyChecking = true;
  }
  for (size_t p = 0; p < table.household.size(); ++p) {
    const core::HouseholdFigures& figures = table.household[p];
    drawBar(suite, kHistoryOutInRow, p, historyBarOf(figures.paidOut, figures.income, figures.any));
    // historyBarOf counts a negative part as 0, so the balance goes in without its sign. It cannot
    // exceed largest, so the bar never comes back as over.
    HistoryBar checking = historyBarOf(figures.checking < 0 ? -figures.checking : figures.checking,
                                       largest, figures.checkingKnown);
    if (figures.checkingKnown && figures.checking < 0) {
      // With a largest balance of 1200, a balance of -300 first gives one filled column and three
      // of track; the filled one then becomes kBarOver, which drawBar shows in the marker colour.
      std::replace(checking.glyphs.begin(), checking.glyphs.end(), kBarFilled, kBarOver);
      checking.over = true;  // below zero: the balance's columns in the marker colour
    }
    drawBar(suite, kHistoryCheckingRow, p, checking);
  }
  drawTotal(suite, kHistoryOutInRow, paidOut);
  // Without any known balance the total stays blank, since a 0 would read as an empty account.
  if (anyChecking) drawTotal(suite, kHistoryCheckingRow, lastChecking);
}

// A hex escape takes in every hex digit that follows it, so each glyph here needs the blank after
// it. The nine lines fill rows 9 to 17 of the box.
constexpr std::array<std::string_view, 9> kHelpText{
    "WHERE THE MONEY WENT",
    "Each bar is a month (M: four weeks) of BUDGLOG.journal: what",
    "was paid or spent on the item against its share, the money",
    "set aside for it. Each \xDB is a quarter of the share, \xC4 the rest",
    "not used. Over its share the bar is all that was paid: \xDB for",
    "the share, \xB2 in the marker colour for the rest. A blank: no",
    "data that month. Out/In: paid out against income. Checking:",
    "balance at each end. Total: paid and spent (checking: last).",
    "Press any key to continue."};

void showHistoryHelp(core::Suite& suite) {
  // A full copy of the screen, put back after the key, so the box needs no knowledge of what it
  // covers.
  const console::Screen before = suite.con.screen;
  core::drawHelpBox(suite);
  for (size_t line = 0; line < kHelpText.size(); ++line)
    core::showAt(suite, static_cast<int>(9 + line), 12, kHelpText[line]);
  core::waitKey(suite);
  suite.con.screen = before;
}

// Owns rows 24 and 25, which drawHistoryPage does not touch. Both are blanked first, because the
// new text can be shorter than the old; the notice is cut to the 80 columns of the screen.
void drawKeys(core::Suite& suite, const HistoryView& view) {
  core::useRole(suite, core::Role::HelpLine);
  core::blankRow(suite, kHistoryHelpRow);
  const std::string other =
      view.columns == core::HistoryColumns::Months ? "M=Four weeks" : "M=Months";
  core::showAt(suite, kHistoryHelpRow, 1,
               (pageCount(view) > 1 ? "\x18\x19=Page  " : "") + other +
                   "  H=Help  P=Print  Any other key = back to the menu");
  core::useRole(suite, core::Role::Prompt);
  core::blankRow(suite, kHistoryNoticeRow);
  if (!view.notice.empty()) core::showAt(suite, kHistoryNoticeRow, 1, view.notice.substr(0, 80));
}

void printPage(BudgetRun& run, const HistoryView& view) {
  // The printer gets the screen as it stands, so the key line and the notice are blanked before
  // printing and the keys drawn again after it. The message then takes the notice's row until a
  // key is pressed; the loop's next drawKeys brings the notice back.
  core::useRole(run.suite, core::Role::Normal);
  core::blankRow(run.suite, kHistoryHelpRow);
  core::blankRow(run.suite, kHistoryNoticeRow);
  console::printScreen(run.suite.con.screen, run.printer);
  drawKeys(run.suite, view);
  core::useRole(run.suite, core::Role::Prompt);
  core::blankRow(run.suite, kHistoryNoticeRow);
  core::showAt(run.suite, kHistoryNoticeRow, 1,
               "The page went to the printer (or PRINTOUT.TXT). Press any key");
  core::waitKey(run.suite);
}

enum class PageKey { Previous, Next, SwitchColumns, Help, Print, Leave };

PageKey pageKeyOf(const std::string& key) {
  // Keys without a character arrive as a zero byte and a scan code. They are sorted out first, so
  // a scan code is never taken for a letter.
  if (key.size() == 2 && key[0] == '\0') {
    const char scan = key[1];
    if (scan == core::kUpArrow[0] || scan == core::kLeftArrow[0] || scan == kPageUpScan)
      return PageKey::Previous;
    if (scan == core::kDownArrow[0] || scan == core::kRightArrow[0] || scan == kPageDownScan)
      return PageKey::Next;
    return PageKey::Leave;
  }
  // Upper case first, so "m" works like "M". Whatever matches no letter leaves the page.
  const std::string letter = core::upperCase(key);
  if (letter == "M") return PageKey::SwitchColumns;
  if (letter == "H") return PageKey::Help;
  if (letter == "P") return PageKey::Print;
  return PageKey::Leave;
}

}  // namespace

HistoryBar historyBarOf(std::int64_t part, std::int64_t whole, bool any) {
  HistoryBar bar{std::string(kHistoryBarWidth, ' '), false};
  if (!any) return bar;
  // Negative amounts count as 0, so -500 of 20000 draws an empty track.
  if (part < 0) part = 0;
  if (whole < 0) whole = 0;
  // Over the share the bar stands for what was paid: the share's part of
  // it filled, the rest over, at least one column of each but for no share.
  const bool over = part > whole;
  // 15000 of 5000 is over: inside is 5000, scale 15000, 5000 * 4 / 15000 is 1.33, which gives one
  // filled column and three over.
  const std::int64_t inside = over ? whole : part;
  const std::int64_t scale = over ? part : whole;
  int filled = 0;
  // An inside above 0 means that scale is above 0 too, so this test also prevents a division by
  // zero. With a share of 0 and 15000 paid, filled stays 0 and all four columns are over.
  if (inside > 0) {
    const double quarters =
        static_cast<double>(inside) * kHistoryBarWidth / static_cast<double>(scale);
    // The lower limit keeps 1 cent of 20000 visible. The upper limit of 3 for a bar that went over
    // guarantees it at least one kBarOver column.
    filled = std::clamp(static_cast<int>(core::roundDown(quarters)), 1,
                        over ? kHistoryBarWidth - 1 : kHistoryBarWidth);
  }
  bar.glyphs.assign(static_cast<size_t>(filled), kBarFilled);
  bar.glyphs.append(static_cast<size_t>(kHistoryBarWidth - filled), over ? kBarOver : kBarTrack);
  bar.over = over;
  return bar;
}

core::Status readHistoryView(const core::Suite& suite, HistoryView& view) {
  // Starts from a fresh view, so page and notice never survive from an earlier read. After a
  // failed status the view is only partly filled and must not be drawn.
  view = HistoryView{};
  view.history = core::JournalHistory(core::historyItemsOf(suite.data));
  view.columns = core::historyColumnsFor(suite.data.programType);
  core::JournalProblem problem;
  if (core::Status status = core::readJournalHistory(suite.dataDir, view.history, problem); !status)
    return status;
  // The history then holds what came before the line.
  if (problem) view.notice = core::problemText(problem);
  std::int32_t sessionDay = 0;
  // The history's last day can be asked for only after the journal is read. A session on 01-08-27
  // with entries dated after 01-18-27 has to end on the journal's day, or those entries would fall
  // past the last column.
  const bool dated =
      core::dayNumberOfIsoDate(journalDateOf(suite.session.sessionDate, todaysDate()), sessionDay);
  view.lastDay = dated ? sessionDay : view.history.lastDay();
  if (!view.history.empty()) view.lastDay = std::max(view.lastDay, view.history.lastDay());
  return core::Status::Ok();
}

void drawHistoryPage(BudgetRun& run, const HistoryView& view) {
  core::Suite& suite = run.suite;
  const core::HistoryTable table =
      view.history.table(view.columns, columnsShown(view.columns), view.lastDay);
  core::useRole(suite, core::Role::Normal);
  // The second page usually has fewer rows than the first, so old rows are blanked before drawing.
  for (int row = 1; row <= kHistoryCheckingRow; ++row) core::blankRow(suite, row);
  drawTitle(suite, view, table);
  drawHeadings(suite, table);
  drawItemRows(run, view, table);
  drawHousehold(suite, table);
}

SessionStepOutcome runHistoryStep(BudgetRun& run) {
  core::Suite& suite = run.suite;
  HistoryView view;
  // A journal that cannot be read ends the step with a message, but the session goes on as after a
  // normal visit.
  if (core::Status status = readHistoryView(suite, view); !status) {
    core::useRole(suite, core::Role::Normal);
    core::clearScreen(suite);
    tellAndWait(suite, status.message + ". Press any key");
    return SessionStepOutcome::WentOn;
  }
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  for (;;) {
    // The page and the keys together rewrite all 25 rows, so the cases below only change the view
    // and leave the drawing to the next turn.
    drawHistoryPage(run, view);
    drawKeys(suite, view);
    switch (pageKeyOf(core::waitKey(suite))) {
      case PageKey::Previous:
        view.page = std::max(0, view.page - 1);
        break;
      case PageKey::Next:
        // On a single page the limit is 0, so the arrows do nothing there.
        view.page = std::min(pageCount(view) - 1, view.page + 1);
        break;
      case PageKey::SwitchColumns:
        // The page stays as it is, because it counts items and not periods.
        view.columns = view.columns == core::HistoryColumns::Months
                           ? core::HistoryColumns::FourWeeks
                           : core::HistoryColumns::Months;
        break;
      case PageKey::Help:
        showHistoryHelp(suite);
        break;
      case PageKey::Print:
        printPage(run, view);
        break;
      case PageKey::Leave:
        return SessionStepOutcome::WentOn;
    }
  }
}

}  // namespace budget
