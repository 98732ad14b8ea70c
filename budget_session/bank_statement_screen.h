#pragma once
// Bank Statement: a statement the bank exported (OFX, QFX or CSV), read
// and laid against the budget. The screen lists the statement files of the
// data directory, newest first, or takes a typed path; then one row per
// line not yet brought in: date, description, amount and the item it would
// go to (a row without one in the marker colour), how many lines were
// already in the journal, and the statement's closing balance beside the
// suite's checking balance. The household moves along the rows, gives a
// line another item (its number or code), skips one (S), and records the
// rest with Enter, as one unit (budget_session/statement_choices.h); the
// choices teach BANKRULES.txt. A difference left between the closing
// balance and checking is then offered as one step of its own.

#include <string>
#include <vector>

#include "bank_statement/statement.h"
#include "bank_statement/statement_matching.h"
#include "bank_statement/statement_rules.h"
#include "budget_session/session_run.h"
#include "budget_session/statement_choices.h"
#include "budget_session/step_outcome.h"

namespace budget {

inline constexpr int kStatementTitleRow = 1;
inline constexpr int kStatementHeadingRow = 3;
inline constexpr int kStatementFirstLineRow = 4;
inline constexpr int kStatementLinesPerPage = 16;
inline constexpr int kStatementProblemRow = 20;  // a line not read, or a rule not applied
inline constexpr int kStatementAlreadyInRow = 21;
inline constexpr int kStatementBalanceRow = 22;

// A statement as the screen shows it: its lines not yet in the journal,
// one choice each (first the matching's suggestion).
struct StatementView {
  statement::Statement read;
  std::vector<LineChoice> choices;  // one a line of read.lines, what Enter records
  std::vector<statement::LineProblem> ruleProblems;
  statement::Rules rules;  // BANKRULES.txt as read
  int alreadyIn = 0;
  int cursor = 0;  // the line the keys act on
};

// Reads the statement at path and lays it against the budget, the rules
// and the journal of the data directory.
core::Status readStatementView(const core::Suite& suite, const std::filesystem::path& path,
                               statement::DateOrder order, StatementView& view);

// "  2026-03-04  CITY ELECTRIC              -84.20  ELEC payment (rule line 4)".
std::string statementRowText(const statement::StatementLine& line, const LineChoice& choice);

// Draws the page of the cursor's line on rows 1..22.
void drawStatementPage(BudgetRun& run, const StatementView& view);

// The Bank Statement step: the file chosen, the page with its keys, the
// lines recorded with Enter and the difference offered; Z returns to the
// menu with nothing recorded.
SessionStepOutcome runBankStatementStep(BudgetRun& run);

}  // namespace budget
