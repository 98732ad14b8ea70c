#pragma once
// Where a deposit comes from: the household's income sources, each with
// how often its money arrives and what arrives each time. purserep keeps
// each source's share of a budget period (incomeFigure); the deposit offers
// what really comes in this period instead: the amount the source brought
// last time (from the journal), once for every time it has come since.
// How often a source arrives is asked the first time it is deposited and
// kept in the source's carried incomeExtra2 (1 W, 2 B, 3 T, 4 M, 5 Q, 6 S,
// 7 A; 0 not known yet), which tallyset and purserep keep as they are.

#include <string>
#include <vector>

#include "budget_session/step_history.h"
#include "core/budget_data.h"

namespace budget {

// The income rows with a source: 1..6, those whose code is neither empty
// nor "-----".
std::vector<int> sourcesInUse(const core::BudgetData& data);

// How often a source's money arrives: 'W', 'B', 'T', 'M', 'Q', 'S', 'A', or
// 0 when it is not known yet.
char arrivalOf(const core::IncomeSource& source);
void setArrival(core::IncomeSource& source, char frequency);
bool isArrivalLetter(char letter);

// "income:PAY": the journal's account of a source.
std::string incomeAccountOf(const core::IncomeSource& source);

// How many times the money of a source arriving `frequency` has come from
// the last deposit (lastDate, "YYYY-MM-DD"; "" for none) to the session
// date: weeks, fortnights and half months counted in days (two, four and
// three days early still count, as paydays move), months on the calendar.
// A source never deposited, or not known how often, comes once.
int arrivalsSince(char frequency, const std::string& lastDate, const std::string& sessionDate);

// What the deposit offers from source j: the amount it brought last time
// (its share of the period, incomeFigure, before its first deposit) times
// the arrivals since; to the cent.
float offeredFromSource(const core::BudgetData& data, int j, const StepHistory& history,
                        const std::string& sessionDate);

}  // namespace budget
