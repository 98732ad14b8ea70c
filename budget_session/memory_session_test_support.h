#pragma once
// A budget session kept in memory for the tests of the money rules: the
// data set and its journal text, each step applied and written as the
// recording does (with the lines of what it changed), and the most recent
// step taken back as the session menu does it.

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

#include "budget_session/step_history.h"
#include "budget_session/money_steps.h"
#include "budget_session/session_journal.h"
#include "budget_session/step_undo.h"
#include "core/budget_data.h"

namespace budget_fixture {

struct MemorySession {
  core::BudgetData data;
  std::string journal;
  // The journal's balances, kept as each text is appended.
  std::map<std::string, std::int64_t> balances;
  std::string date = "2027-01-08";
  int stepNumber = 0;

  std::string nextId() {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%016x", ++stepNumber);
    return buffer;
  }

  void record(const budget::BudgetStep& step) {
    if (!budget::isRecordableStep(data, step)) return;
    core::BudgetData after = data;
    budget::applyBudgetStep(after, step);
    append(budget::journalTextOf({data, step, date, nextId(), journal.empty(), &after}));
    data = std::move(after);
  }

  // False when there was nothing that could be taken back.
  bool takeBack() {
    const budget::TakeBack back = budget::takeBackLatest(budget::journalStepsOf(journal), data);
    if (!back.possible) return false;
    append(budget::takeBackText(back, date, nextId(), data, back.after));
    data = back.after;
    return true;
  }

  void append(const std::string& text) {
    journal += text;
    for (const auto& [account, cents] : budget::accountCentsOf(text)) balances[account] += cents;
  }
};

}  // namespace budget_fixture
