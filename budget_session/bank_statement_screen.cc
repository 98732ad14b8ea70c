#include "budget_session/bank_statement_screen.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "bank_statement/bank_ids.h"
#include "bank_statement/statement_rules.h"
#include "budget_session/money_steps.h"
#include "budget_session/prompts.h"
#include "budget_session/screen_rows.h"
#include "console/console.h"
#include "core/colour_roles.h"
#include "core/data_file.h"
#include "core/keys.h"
#include "core/screen_text.h"

namespace budget {

namespace {

constexpr int kFilesListed = 9;  // one digit chooses

std::string dollarsOf(std::int64_t cents) {
  const std::int64_t whole = cents < 0 ? -cents : cents;
  char text[40];
  std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "",
                static_cast<long long>(whole / 100), static_cast<long long>(whole % 100));
  return text;
}

std::string fitted(std::string text, size_t width, bool right = false) {
  if (text.size() > width) text.resize(width);
  const std::string blanks(width - text.size(), ' ');
  return right ? blanks + text : text + blanks;
}

std::string trimmedCopy(std::string text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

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
  if (typed.empty()) return listed > 0 ? files.front() : std::filesystem::path{};
  if (typed.size() == 1 && typed[0] >= '1' && typed[0] <= '9') {
    const int chosen = typed[0] - '0';
    if (chosen <= listed) return files[static_cast<size_t>(chosen - 1)];
  }
  return std::filesystem::path(typed);
}

void drawKeys(core::Suite& suite, const StatementView& view) {
  core::useRole(suite, core::Role::HelpLine);
  core::showAt(suite, kHelpRow, 1,
               fitted("Arrows page (" + std::to_string(view.page + 1) + " of " +
                          std::to_string(pageCount(view)) +
                          "), H explains, any other key returns to the menu",
                      79));
  core::useRole(suite, core::Role::Normal);
}

void showStatementHelp(core::Suite& suite) {
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  core::showAt(suite, 2, 1, "Each row is a line of the bank's statement not yet in the journal:");
  core::showAt(suite, 3, 1, "its date, the bank's description, the amount (- for money out) and");
  core::showAt(suite, 4, 1,
               "the item it would go to: a credit as a deposit from an income source,");
  core::showAt(suite, 5, 1, "a debit as the payment of a due bill of that amount, or by a rule of");
  core::showAt(suite, 6, 1, "BANKRULES.txt. Rows with no item are in the marker colour.");
  core::showAt(suite, 8, 1, "Lines whose bank id is already in BUDGLOG.journal are left out.");
  tellAndWait(suite, "Press any key to return to the statement");
}

}  // namespace

core::Status readStatementView(const core::Suite& suite, const std::filesystem::path& path,
                               statement::DateOrder order, StatementView& view) {
  view = StatementView{};
  statement::ReadOptions options;
  options.dateOrder = order;
  if (core::Status status = statement::readStatementFile(path, options, view.read); !status)
    return status;
  statement::Rules rules;
  if (core::Status status = statement::readRulesFile(suite.dataDir, rules); !status) return status;
  std::set<std::string> ids;
  if (core::Status status =
          statement::bankIdsInJournalFile(suite.dataDir / core::kJournalFileName, ids);
      !status)
    return status;
  view.alreadyIn = statement::leaveOutLinesIn(view.read.lines, ids);
  const core::BudgetData& data = suite.data;
  const core::SessionState& session = suite.session;
  const statement::MatchBudget budget = statement::matchBudgetOf(
      data, [&](int item) { return isDueNow(data, session, item); },
      [&](int item) {
        return item >= 1 && item <= core::kItemSlots &&
               isSpendingEnvelopeCode(data.items[static_cast<size_t>(item)].itemCode);
      });
  statement::Matching matching = statement::matchStatement(view.read.lines, budget, rules);
  view.suggestions = std::move(matching.suggestions);
  view.ruleProblems = std::move(matching.ruleProblems);
  return core::Status::Ok();
}

std::string statementRowText(const statement::StatementLine& line,
                             const statement::Suggestion& suggestion) {
  return fitted("  " + statement::isoDateOf(line.date) + "  " + fitted(line.description, 30) +
                    fitted(dollarsOf(line.cents), 10, true) + "  " +
                    statement::suggestionText(suggestion),
                79);
}

void drawStatementPage(BudgetRun& run, const StatementView& view) {
  core::Suite& suite = run.suite;
  core::useRole(suite, core::Role::Normal);
  core::clearScreen(suite);
  core::showAt(suite, kStatementTitleRow, 1, fitted("BANK STATEMENT  " + view.read.name, 79));
  core::showAt(suite, kStatementHeadingRow, 1,
               "  DATE        DESCRIPTION                       AMOUNT  ITEM");
  const size_t first = static_cast<size_t>(view.page) * kStatementLinesPerPage;
  for (size_t i = first; i < view.read.lines.size() && i < first + kStatementLinesPerPage; ++i) {
    const statement::Suggestion& s =
        i < view.suggestions.size() ? view.suggestions[i] : statement::Suggestion{};
    core::useRole(
        suite, s.kind == statement::SuggestionKind::None ? core::Role::Marker : core::Role::Normal);
    core::showAt(suite, kStatementFirstLineRow + static_cast<int>(i - first), 1,
                 statementRowText(view.read.lines[i], s));
  }
  core::useRole(suite, core::Role::Normal);
  if (!view.ruleProblems.empty())
    core::showAt(suite, kStatementAlreadyInRow - 1, 1,
                 fitted(view.ruleProblems.front().message, 79));
  core::showAt(suite, kStatementAlreadyInRow, 1,
               std::to_string(view.alreadyIn) +
                   (view.alreadyIn == 1 ? " line was" : " lines were") + " already brought in");
  const std::int64_t checkingCents =
      static_cast<std::int64_t>(static_cast<double>(suite.data.checkingBalance) * 100.0 +
                                (suite.data.checkingBalance < 0 ? -0.5 : 0.5));
  std::string balances = "Checking " + dollarsOf(checkingCents);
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
  core::Status status = readStatementView(suite, path, statement::DateOrder::Unknown, view);
  if (status && view.read.dateOrder == statement::DateOrder::Ambiguous) {
    clearPromptRows(suite);
    core::useRole(suite, core::Role::Prompt);
    core::showAt(suite, kPromptRow, 1, "Are the dates month first (M) or day first (D)? ");
    const std::string answer = core::upperCase(trimmedCopy(console::readLine(suite.con)));
    core::useRole(suite, core::Role::Normal);
    status = readStatementView(
        suite, path,
        answer == "D" ? statement::DateOrder::DayFirst : statement::DateOrder::MonthFirst, view);
  }
  if (!status) {
    clearPromptRows(suite);
    tellAndWait(suite, status.message + ". Press any key");
    return SessionStepOutcome::WentOn;
  }
  for (;;) {
    drawStatementPage(run, view);
    drawKeys(suite, view);
    const std::string key = core::waitKey(suite);
    if (key.size() == 2 && key[0] == '\0') {
      if (key[1] == core::kUpArrow[0] || key[1] == core::kLeftArrow[0]) {
        view.page = std::max(0, view.page - 1);
        continue;
      }
      if (key[1] == core::kDownArrow[0] || key[1] == core::kRightArrow[0]) {
        view.page = std::min(pageCount(view) - 1, view.page + 1);
        continue;
      }
      return SessionStepOutcome::WentOn;
    }
    if (core::upperCase(key) == "H") {
      showStatementHelp(suite);
      continue;
    }
    return SessionStepOutcome::WentOn;
  }
}

}  // namespace budget
