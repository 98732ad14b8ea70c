/*
 * Puts a bank statement on the screen, lets a line be given an item or skipped, and records the
 * lines with items as budget steps. Control starts in runBankStatementStep, which picks a file,
 * reads it into a StatementView and loops on keys; the view's lines and choices are parallel
 * vectors that share one index with the cursor. readStatementView rebuilds the view from the file,
 * the rules and the journal, so reading again after a recording leaves out what has just gone in.
 * recordStatement writes the steps first and the learnt rules after, then offerDifference compares
 * the closing balance with checking.
 */
#include "budget_session/bank_statement_screen.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <optional>
#include <set>

#include "bank_statement/bank_ids.h"
#include "bank_statement/statement_rules.h"
#include "budget_session/bill_schedule.h"
#include "budget_session/help.h"
#include "budget_session/money_steps.h"
#include "budget_session/prompts.h"
#include "budget_session/recorded_step.h"
#include "budget_session/screen_rows.h"
#include "budget_session/session_journal.h"
#include "budget_session/step_history.h"
#include "budget_session/step_recording.h"
#include "console/console.h"
#include "core/amount_format.h"
#include "core/colour_roles.h"
#include "core/data_file.h"
#include "core/keys.h"
#include "core/screen_text.h"
#include "core/text_trim.h"

namespace budget {

namespace {

constexpr int kFilesListed = 9;  // one digit chooses

// Amounts stay whole cents until they are printed, so the differences shown are exact; 118025
// prints as 1180.25.
std::string dollarsOf(std::int64_t cents) {
  return core::centsText(cents);
}

// Brings text to exactly width characters: longer text loses its end, shorter text gets blanks
// after it, or before it when right is set. The cut comes first, since width - text.size() is
// unsigned and would wrap round for a longer text. "500.00" at width 10, set right, becomes four
// blanks and the amount.
std::string fitted(std::string text, size_t width, bool right = false) {
  if (text.size() > width) text.resize(width);
  const std::string blanks(width - text.size(), ' ');
  return right ? blanks + text : text + blanks;
}

std::string trimmedCopy(std::string_view text) {
  return std::string(core::trimmedBlanks(text));
}

// Rounds up, so a part-filled page counts: 16 lines give 31 / 16 = 1 page, 17 give 32 / 16 = 2. A
// statement with no lines left still has one page to draw.
int pageCount(const StatementView& view) {
  const int lines = static_cast<int>(view.read.lines.size());
  return std::max(1, (lines + kStatementLinesPerPage - 1) / kStatementLinesPerPage);
}

// The file chosen from the data directory's list or typed; empty: back to
// the menu.
std::filesystem::path chooseStatementFile(core::Suite& suite) {
  const std::vector<std::filesystem::path> files = statement::statementFilesIn(suite.dataDir);
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  core::showAt(suite, kStatementTitleRow, 33, "BANK STATEMENT");
  // At most nine files, on rows 3 to 11, so that a single digit names each; a tenth is reached by
  // typing its path.
  const int listed = std::min(kFilesListed, static_cast<int>(files.size()));
  if (listed == 0)
    core::showAt(suite, 3, 1, "No statement files (*.ofx, *.qfx, *.csv) in the data directory.");
  for (int i = 0; i < listed; ++i)
    core::showAt(suite, 3 + i, 1,
                 std::to_string(i + 1) + ". " + files[static_cast<size_t>(i)].filename().string());
  core::useRole(suite, core::Role::Prompt);
  core::showAt(suite, kPromptRow, 1,
               listed > 0 ? "Statement number, or its path (Enter = 1, Z=Menu): "
                          : "Path of the statement (Z=Menu): ");
  const std::string typed = trimmedCopy(console::readLine(suite.con));
  core::useRole(suite, core::Role::Normal);
  if (core::upperCase(typed) == "Z") return {};
  // With nothing listed, Enter alone gives the empty path, which the caller takes as leaving.
  if (typed.empty()) return listed > 0 ? files.front() : std::filesystem::path{};
  // Only a lone digit within the list is a number. With three files listed, 2 gives files[1],
  // while 5 falls through and is taken as a path named 5.
  if (typed.size() == 1 && typed[0] >= '1' && typed[0] <= '9') {
    const int chosen = typed[0] - '0';
    if (chosen <= listed) return files[static_cast<size_t>(chosen - 1)];
  }
  return std::filesystem::path(typed);
}

// What the page says of lines that were not read (the first, and how many
// more), else of a rule that was not applied.
std::string problemText(const StatementView& view) {
  std::vector<const statement::LineProblem*> unread;
  for (const statement::LineProblem& problem : view.read.problems)
    if (problem.unread) unread.push_back(&problem);
  // The page has one row for problems, so unread lines win over rule problems. Three unread lines
  // show the first message with "(and 2 more)".
  if (!unread.empty()) {
    std::string text = unread.front()->message;
    if (unread.size() > 1) text += " (and " + std::to_string(unread.size() - 1) + " more)";
    return text + ": not offered";
  }
  return view.ruleProblems.empty() ? std::string() : view.ruleProblems.front().message;
}

int pageOf(const StatementView& view) {
  return view.cursor / kStatementLinesPerPage;
}

// Kept apart from drawStatementPage, which also draws the page behind a question or message after
// a recording, when these keys do not apply.
void drawKeys(core::Suite& suite) {
  core::useRole(suite, core::Role::HelpLine);
  core::showAt(
      suite, kHelpRow, 1,
      fitted("Arrows move, item number or code, S=Skip, Enter=Record, H=Help, Z=Menu", 79));
  core::useRole(suite, core::Role::Normal);
}

void showStatementHelp(core::Suite& suite) {
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  core::showAt(suite, 2, 1, "Each row is a line of the bank's statement not yet in the journal:");
  core::showAt(suite, 3, 1, "its date, the bank's description, the amount (- for money out) and");
  core::showAt(suite, 4, 1, "the item it goes to: a credit as a deposit from an income source,");
  core::showAt(suite, 5, 1, "a debit as the payment of a due bill of that amount, or by a rule of");
  core::showAt(suite, 6, 1, "BANKRULES.txt. Rows with no item are in the marker colour.");
  core::showAt(suite, 8, 1, "Up and Down move along the rows. Type an item's number or code to");
  core::showAt(suite, 9, 1, "give the line another item (for money in: an income source's code,");
  core::showAt(suite, 10, 1, "PAY, or an item for a refund); 0 leaves it without one. S skips the");
  core::showAt(suite, 11, 1, "line, S again takes it back in.");
  core::showAt(suite, 13, 1, "Enter records every line with an item that is not skipped, as one");
  core::showAt(suite, 14, 1,
               "unit, each line a step that Take Back a Step can take back; what you");
  core::showAt(suite, 15, 1, "chose goes into BANKRULES.txt for the next statement. Then a");
  core::showAt(suite, 16, 1, "difference between the closing balance and checking can be recorded");
  core::showAt(suite, 17, 1, "as the bank's fees or interest.");
  core::showAt(suite, 19, 1, "Lines whose bank id is already in BUDGLOG.journal are left out, so");
  core::showAt(suite, 20, 1, "no line is ever brought in twice. Z returns with nothing recorded.");
  tellAndWait(suite, "Press any key to return to the statement");
}

// Checking in cents, rounded as every step rounds (session_journal.h).
std::int64_t checkingCentsOf(const core::BudgetData& data) {
  // Whole cents make the difference an integer, so offerDifference can test it against zero
  // exactly.
  return journalCentsOf(data.checkingBalance);
}

// The item typed for the cursor's line, the key that opened the question
// typed already.
void askLineItem(core::Suite& suite, StatementView& view, std::string firstKey) {
  // The caller has made sure that there is a line under the cursor, so this index is good for both
  // lines and choices.
  const auto at = static_cast<size_t>(view.cursor);
  const statement::StatementLine& line = view.read.lines[at];
  for (;;) {
    clearPromptRows(suite);
    core::useRole(suite, core::Role::Prompt);
    core::showAt(suite, kPromptRow, 1,
                 line.cents > 0 ? "Item or income source of this line (H=Help): "
                                : "Item of this line, number or code (H=Help): ");
    // firstKey is handed to the reader as text typed already, so the letter that opened the
    // question counts as the start of the code: G, then ROC and Enter, gives GROC.
    const std::string typed =
        console::readLine(suite.con, console::AfterEnter::StayOnLine, firstKey);
    core::useRole(suite, core::Role::Normal);
    const std::string answer = core::upperCase(trimmedCopy(typed));
    // Enter alone, or Z, leaves the line as it was.
    if (answer.empty() || answer == "Z") return;
    if (answer == "H") {
      showHelpBox(suite, HelpTopic::StatementItem);
      // After the help the question starts empty; otherwise the opening key would stand in it
      // again.
      firstKey.clear();
      continue;
    }
    // When the text fits no item, choiceOfTyped gives no value and the reason is in why. The line
    // then keeps the choice it had, and control goes back to the page, not to the question.
    std::string why;
    if (const std::optional<LineChoice> choice = choiceOfTyped(suite.data, line, typed, why))
      view.choices[at] = *choice;
    else
      tellAndWait(suite, why + ". Press any key");
    return;
  }
}

// Both the number named in the question and the key loop's test for being finished. Skipped lines
// and lines without an item are not counted.
int linesToRecord(const StatementView& view) {
  return static_cast<int>(std::count_if(view.choices.begin(), view.choices.end(), recordsStep));
}

// The difference left between the bank's closing balance and checking,
// offered as one step of its own.
SessionStepOutcome offerDifference(BudgetRun& run, const StatementView& view) {
  core::Suite& suite = run.suite;
  // A statement without a closing balance has nothing to compare, so it goes on without a
  // question, as one that agrees with checking does.
  if (!view.read.hasClosingBalance) return SessionStepOutcome::WentOn;
  // Taken from suite.data at this moment, so checking already includes the lines just recorded.
  // Closing 1180.25 against checking 1492.75 gives 118025 - 149275 = -31250 cents, offered as
  // fees.
  const std::int64_t difference = view.read.closingBalanceCents - checkingCentsOf(suite.data);
  if (difference == 0) return SessionStepOutcome::WentOn;
  const bool in = difference > 0;
  // Lines of the statement not in yet make a difference of their own.
  const size_t notIn = view.read.lines.size();
  // While lines are still out, the difference may be no more than their sum, so the text under the
  // question speaks for N and counts them, skipped ones included. Y is accepted all the same.
  const std::string meaning =
      notIn == 0 ? "Y = one step, free money and checking move by it  N = leave it"
                 : "N = leave it: " + std::to_string(notIn) +
                       (notIn == 1 ? " line of the statement is" : " lines of the statement are") +
                       " not in yet";
  const YesNo answer = askYesNo(suite,
                                "Record the difference " + dollarsOf(difference) +
                                    " as the bank's " + (in ? "interest" : "fees") + "? (Y/N)",
                                HelpTopic::StatementDifference, "The bank's difference", meaning);
  if (answer == YesNo::LeftForMenu) return SessionStepOutcome::LeftForMenu;
  if (answer == YesNo::No) return SessionStepOutcome::WentOn;
  BudgetStep step;
  step.kind = StepKind::BankDifference;
  // The step carries dollars as a float with the sign kept: -350 cents become -3.5. The division
  // is done in double and only its result is narrowed.
  step.amount = static_cast<float>(static_cast<double>(difference) / 100.0);
  clearPromptRows(suite);
  recordAndShow(suite, step, [&run, &view] { drawStatementPage(run, view); });
  return SessionStepOutcome::WentOn;
}

// Enter: the lines recorded as one unit, the rules learnt, the page read
// again (the lines now in are left out), the difference offered.
SessionStepOutcome recordStatement(BudgetRun& run, StatementView& view,
                                   const std::filesystem::path& path) {
  core::Suite& suite = run.suite;
  const int count = linesToRecord(view);
  // Stays -1 when there was nothing to record, so the closing message is left out; 0 means lines
  // were confirmed but the journal already had them all.
  int recorded = -1;  // none asked for
  if (count > 0) {
    const YesNo answer = askYesNo(suite,
                                  "Record the " + std::to_string(count) +
                                      (count == 1 ? " line" : " lines") + " with an item? (Y/N)",
                                  HelpTopic::StatementRecord, "The statement's lines",
                                  "Y = each a step, all of them at once  N = back to the lines");
    if (answer == YesNo::LeftForMenu) return SessionStepOutcome::LeftForMenu;
    if (answer == YesNo::No) return SessionStepOutcome::WentOn;
    // Built from the view now, before the redraw below replaces its lines and choices.
    std::vector<BudgetStep> steps = statementSteps(suite, view.read.lines, view.choices);
    // A line the journal took in since the page was read is never recorded
    // again: the ids are read once more just before.
    std::set<std::string> ids;
    // If the journal cannot be read there is no telling which lines it holds, so nothing is
    // recorded at all. The view and its choices stay as they are for another try.
    if (core::Status status =
            statement::bankIdsInJournalFile(suite.dataDir / core::kJournalFileName, ids);
        !status) {
      clearPromptRows(suite);
      tellAndWait(suite, status.message + "; nothing was recorded. Press any key");
      return SessionStepOutcome::WentOn;
    }
    std::erase_if(steps, [&ids](const BudgetStep& step) { return ids.contains(step.bankId); });
    // The rules as the file stands now, with what these lines teach.
    statement::Rules learnt;
    // The file may have changed since the page was read. If it cannot be read now, the copy read
    // with the page serves.
    if (!statement::readRulesFile(suite.dataDir, learnt)) learnt = view.rules;
    // Has to run before recordAndShow, whose redraw swaps the view and with it these lines and
    // choices.
    learnFromChoices(learnt, view.read.lines, view.choices);
    recorded = static_cast<int>(steps.size());
    clearPromptRows(suite);
    // The first function records the steps; the second draws the result and also renews the view,
    // so the code after this call sees the statement without the lines just recorded.
    recordAndShow(
        suite, [&suite, &steps] { recordBudgetSteps(suite, steps, [](RecordingPoint) {}); },
        [&] {
          // The page after the step: the lines now in are left out. A
          // statement that cannot be read again offers nothing more.
          StatementView after;
          // Read into a second view, so that a failure leaves the first one's name and closing
          // balance in place. The known date order is passed on, so no question is needed. Skip
          // marks are not carried over: a skipped line comes back with a fresh suggestion.
          if (readStatementView(suite, path, view.read.dateOrder, after)) {
            view = std::move(after);
          } else {
            // Cleared together, to keep one choice for each line.
            view.read.lines.clear();
            view.choices.clear();
          }
          drawStatementPage(run, view);
        });
    // The rules are the household's help, not its money: a rules file that
    // cannot be written is said, and the recorded lines stand.
    if (core::Status written = statement::writeRulesFile(suite.dataDir, learnt); !written) {
      clearPromptRows(suite);
      tellAndWait(suite, written.message + ". Press any key");
    }
  }
  // Reached with a count of 0 as well, so Enter on a page with nothing to record goes straight to
  // the difference.
  const SessionStepOutcome outcome = offerDifference(run, view);
  // Said only after the difference has been dealt with, and not when that question was left for
  // the menu; the recorded lines stand either way.
  if (outcome == SessionStepOutcome::WentOn && recorded >= 0) {
    clearPromptRows(suite);
    tellAndWait(suite, std::to_string(recorded) + (recorded == 1 ? " line" : " lines") +
                           " recorded, each a step of its own. Press any key");
  }
  return outcome;
}

}  // namespace

core::Status readStatementView(const core::Suite& suite, const std::filesystem::path& path,
                               statement::DateOrder order, StatementView& view) {
  // A view used before is emptied first: choices are appended below and would otherwise pile up
  // beside the new lines. The cursor goes back to the first line as well.
  view = StatementView{};
  statement::ReadOptions options;
  options.dateOrder = order;
  // Each failure returns at once with the view only part filled, so a caller must check the status
  // before showing it.
  if (core::Status status = statement::readStatementFile(path, options, view.read); !status)
    return status;
  statement::Rules& rules = view.rules;
  // The rules are kept in the view because runBankStatementStep looks up the remembered date order
  // there.
  if (core::Status status = statement::readRulesFile(suite.dataDir, rules); !status) return status;
  std::set<std::string> ids;
  if (core::Status status =
          statement::bankIdsInJournalFile(suite.dataDir / core::kJournalFileName, ids);
      !status)
    return status;
  // Comes before the matching, so that suggestions are made only for lines still to be recorded.
  view.alreadyIn = statement::leaveOutLinesIn(view.read.lines, ids);
  // Oldest first, whichever way the bank wrote them: the lines are recorded
  // in this order, so that the journal's opening, dated by the first, comes
  // before them all, and a payday comes before what was spent from it.
  std::stable_sort(view.read.lines.begin(), view.read.lines.end(),
                   [](const statement::StatementLine& a, const statement::StatementLine& b) {
                     return a.date < b.date;
                   });
  const core::BudgetData& data = suite.data;
  const core::SessionState& session = suite.session;
  const StepHistory history = stepHistoryIn(suite.dataDir);
  // A bill already paid for its due date is not due again; an item that is
  // no bill is spent from.
  const statement::MatchBudget budget = statement::matchBudgetOf(
      data,
      [&](int item) {
        return isDueNow(data, session, item) &&
               billStandingOf(data, session, history, item).paidOn.empty();
      },
      [&](int item) { return !isBillItem(data, item); });
  // Suggestions are paired with lines by position, so the lines must be in their final order
  // before this call.
  statement::Matching matching = statement::matchStatement(view.read.lines, budget, rules);
  view.ruleProblems = std::move(matching.ruleProblems);
  // Runs over the lines, not the suggestions, to give exactly one choice for each line; a line
  // without a suggestion gets an empty one. Indexing choices with the cursor relies on this.
  for (size_t i = 0; i < view.read.lines.size(); ++i)
    view.choices.push_back(choiceOfSuggestion(
        data, view.read.lines[i],
        i < matching.suggestions.size() ? matching.suggestions[i] : statement::Suggestion{}));
  return core::Status::Ok();
}

// Keeps fixed columns under the heading: date at 3, description at 15, amount flush right in 39 to
// 48, item at 51. That leaves 79 - 50 = 29 characters for the item, and longer text is cut.
std::string statementRowText(const statement::StatementLine& line, const LineChoice& choice) {
  return fitted("  " + statement::isoDateOf(line.date) + "  " + fitted(line.description, 24) +
                    fitted(dollarsOf(line.cents), 10, true) + "  " + choiceText(choice),
                79);
}

void drawStatementPage(BudgetRun& run, const StatementView& view) {
  core::Suite& suite = run.suite;
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  const int page = pageOf(view);
  std::string title = "BANK STATEMENT  " + view.read.name;
  // The title is cut to 64 so that a long file name cannot push the page number off the row: 64,
  // two blanks and the 13 characters of "page 10 of 10" make 79.
  if (pageCount(view) > 1)
    title = fitted(title, 64) + "  page " + std::to_string(page + 1) + " of " +
            std::to_string(pageCount(view));
  core::showAt(suite, kStatementTitleRow, 1, fitted(title, 79));
  core::showAt(suite, kStatementHeadingRow, 1,
               "  DATE        DESCRIPTION                 AMOUNT  ITEM");
  const size_t first = static_cast<size_t>(page) * kStatementLinesPerPage;
  for (size_t i = first; i < view.read.lines.size() && i < first + kStatementLinesPerPage; ++i) {
    const LineChoice choice = i < view.choices.size() ? view.choices[i] : LineChoice{};
    // The cursor's colour wins over the marker, so a line without an item shows the marker only
    // when the cursor is elsewhere. A skipped line is drawn plain, as it has been dealt with.
    core::useRole(suite, static_cast<int>(i) == view.cursor               ? core::Role::Highlight
                         : choice.use == LineUse::None && !choice.skipped ? core::Role::Marker
                                                                          : core::Role::Normal);
    core::showAt(suite, kStatementFirstLineRow + static_cast<int>(i - first), 1,
                 statementRowText(view.read.lines[i], choice));
  }
  core::useRole(suite, core::Role::Normal);
  const std::string problem = problemText(view);
  if (!problem.empty()) core::showAt(suite, kStatementProblemRow, 1, fitted(problem, 79));
  core::showAt(suite, kStatementAlreadyInRow, 1,
               std::to_string(view.alreadyIn) +
                   (view.alreadyIn == 1 ? " line was" : " lines were") + " already brought in");
  const std::int64_t checkingCents = checkingCentsOf(suite.data);
  std::string balances = "Checking " + dollarsOf(checkingCents);
  // The difference is what checking lacks, with its sign: closing 1180.25 less checking 1000.00
  // shows 180.25.
  if (view.read.hasClosingBalance) {
    balances = "Statement closing balance " + dollarsOf(view.read.closingBalanceCents) + "  " +
               balances + "  difference " +
               dollarsOf(view.read.closingBalanceCents - checkingCents);
  } else {
    balances += "  (the statement gives no closing balance)";
  }
  core::showAt(suite, kStatementBalanceRow, 1, fitted(balances, 79));
}

SessionStepOutcome runBankStatementStep(BudgetRun& run) {
  core::Suite& suite = run.suite;
  const std::filesystem::path path = chooseStatementFile(suite);
  if (path.empty()) return SessionStepOutcome::WentOn;
  StatementView view;
  // Read first with the order unknown; only a result marked ambiguous needs the remembered order
  // or the question.
  core::Status status = readStatementView(suite, path, statement::DateOrder::Unknown, view);
  if (status && view.read.dateOrder == statement::DateOrder::Ambiguous) {
    // Asked once for a bank: the answer is kept for its next file.
    statement::DateOrder order = statement::rememberedDateOrder(view.rules, view.read.csvHeader);
    // The answer is kept under the file's header row, so a later file with the same header is read
    // without asking.
    if (order == statement::DateOrder::Unknown) {
      clearPromptRows(suite);
      core::useRole(suite, core::Role::Prompt);
      core::showAt(suite, kPromptRow, 1, "Are the dates month first (M) or day first (D)? ");
      const std::string answer = core::upperCase(trimmedCopy(console::readLine(suite.con)));
      core::useRole(suite, core::Role::Normal);
      // Only D means day first; M, Enter alone or anything else means month first. 03/04/2027 is 3
      // April with D and 4 March without.
      order = answer == "D" ? statement::DateOrder::DayFirst : statement::DateOrder::MonthFirst;
      statement::Rules rules = view.rules;
      statement::rememberDateOrder(rules, view.read.csvHeader, order);
      // A failed write costs only the memory of the answer: order is passed on below, so this file
      // is still read with it.
      if (core::Status written = statement::writeRulesFile(suite.dataDir, rules); !written) {
        clearPromptRows(suite);
        tellAndWait(suite, written.message + ". Press any key");
      }
    }
    // The whole view is built anew, because the dates decide the order of the lines.
    status = readStatementView(suite, path, order, view);
  }
  if (!status) {
    clearPromptRows(suite);
    tellAndWait(suite, status.message + ". Press any key");
    return SessionStepOutcome::WentOn;
  }
  for (;;) {
    const int last = static_cast<int>(view.read.lines.size()) - 1;
    view.cursor = std::clamp(view.cursor, 0, std::max(0, last));
    // The page clears the whole screen, so the key row has to be drawn after it.
    drawStatementPage(run, view);
    drawKeys(suite);
    clearPromptRows(suite);
    const std::string key = core::waitKey(suite);
    // Arrows arrive as two bytes, the first of them zero. Such keys end here, so one that is no
    // arrow only redraws the page.
    if (key.size() == 2 && key[0] == '\0') {
      const std::string arrow = core::arrowOf(key);
      if (arrow == core::kUpArrow) view.cursor -= 1;
      if (arrow == core::kDownArrow) view.cursor += 1;
      if (arrow == core::kLeftArrow) view.cursor -= kStatementLinesPerPage;
      if (arrow == core::kRightArrow) view.cursor += kStatementLinesPerPage;
      continue;
    }
    if (key == "\r") {
      const SessionStepOutcome outcome = recordStatement(run, view, path);
      if (outcome == SessionStepOutcome::LeftForMenu) return outcome;
      // Nothing left to record ends the step. After N the choices still stand and the page comes
      // back; after a recording the view is new, and a remaining line with a suggestion keeps the
      // page up.
      if (linesToRecord(view) == 0) return SessionStepOutcome::WentOn;
      continue;
    }
    if (key == "\x1b") return SessionStepOutcome::WentOn;
    const std::string letter = core::upperCase(key);
    if (letter == "Z") return SessionStepOutcome::WentOn;
    if (letter == "H") {
      showStatementHelp(suite);
      continue;
    }
    // Enter, H and the ways out work on an empty statement; what follows indexes the cursor's line
    // and needs one.
    if (view.read.lines.empty()) continue;
    const auto at = static_cast<size_t>(view.cursor);
    if (letter == "S") {
      // Only the mark changes and the item stays under it, so a second S on the same line brings
      // it back with the item it had.
      view.choices[at].skipped = !view.choices[at].skipped;
      view.cursor += 1;
      continue;
    }
    // Other letters and digits open the question, with themselves as its first character. The cast
    // is needed because isalnum is undefined for a negative char.
    if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
      askLineItem(suite, view, letter);
  }
}

}  // namespace budget
