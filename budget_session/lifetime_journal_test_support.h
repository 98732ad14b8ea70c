#pragma once
// A household's journal of a lifetime, in the form the budget session writes
// it: 38 items, a payday every week, for as many years as asked (about
// 180 KB a year), and the BUDGDATA that agrees with it. For the tests and the
// benchmark of journals of any length. Header-only.
//
// The year is one the household can repeat for ever: each week the pay is
// shared out into the envelopes (their budget figures), GROC, GAS and MISC
// are spent, and the 35 monthly bills are paid in their month, so every
// envelope, arrears and checking end the year where they began. One year's
// transactions are made by journalTextOf; the other years are the same text
// with their own dates and step ids.

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "budget_session/money_steps.h"
#include "budget_session/session_journal.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "core/program_stop.h"

namespace budget_fixture {

inline constexpr int kWeeksOfAYear = 52;

// 3 spending envelopes and 35 monthly bills; each bill's envelope takes
// 3.00 x k a week and pays 13.00 x k a month (52 x 3 = 12 x 13).
inline core::BudgetData householdOf38Items() {
  static constexpr std::array<const char*, 38> kCodes = {
      "GROC",   "GAS",    "MISC",    "RENT",     "ELEC",  "WATER",  "PHONE",   "NET",
      "TV",     "CAR 1",  "CAR INS", "HOME INS", "LIFE",  "DENTAL", "DOCTOR",  "GYM",
      "SCHOOL", "BOOKS",  "CLOTHES", "GIFTS",    "XMAS",  "TRIP",   "REPAIRS", "TAXES",
      "SAVING", "CHURCH", "CHARITY", "PETS",     "VET",   "HAIR",   "MUSIC",   "SPORT",
      "PAPER",  "BANK",   "POST",    "GARDEN",   "TOOLS", "SPARE"};
  core::BudgetData data = core::freshDataSet("W");
  data.setupDone = 1;
  data.itemCount = 38;
  float weekly = 0;
  for (int i = 1; i <= 38; ++i) {
    core::BudgetItem& item = data.items[static_cast<size_t>(i)];
    item.itemCode = kCodes[static_cast<size_t>(i - 1)];
    const bool spending = i <= 3;
    item.frequency = spending ? "W" : "M";
    item.budgetFigure =
        spending ? 40.0f + 10.0f * static_cast<float>(i) : 3.0f * static_cast<float>(i % 7 + 1);
    item.payment = spending ? item.budgetFigure : item.budgetFigure * 52 / 12;
    item.reserveHeld = item.payment;  // a month ahead
    weekly += item.budgetFigure;
  }
  data.incomes[1] = {"PAY", 0, 0, weekly};
  float held = 0;
  for (int i = 1; i <= 38; ++i) held += data.items[static_cast<size_t>(i)].reserveHeld;
  data.checkingBalance = held + 250;
  return data;
}

// The week's steps: the pay shared out, the spending, the bills of the week.
inline std::vector<budget::BudgetStep> stepsOfWeek(const core::BudgetData& data, int week) {
  std::vector<budget::BudgetStep> steps;
  budget::BudgetStep deposit;
  deposit.source = "PAY";
  for (int i = 1; i <= 38; ++i) {
    deposit.setAside[static_cast<size_t>(i)] = data.items[static_cast<size_t>(i)].budgetFigure;
    deposit.amount += data.items[static_cast<size_t>(i)].budgetFigure;
  }
  steps.push_back(deposit);
  for (int i = 1; i <= 3; ++i) {
    budget::BudgetStep spending;
    spending.kind = budget::StepKind::Spending;
    spending.item = i;
    spending.amount = data.items[static_cast<size_t>(i)].budgetFigure;
    steps.push_back(spending);
  }
  // The first week of each month (weeks 0, 4, 8, ... within 52 / 12): each
  // bill is paid in its month's week i % 4 after that.
  for (int i = 4; i <= 38; ++i)
    for (int month = 0; month < 12; ++month)
      if (week == month * kWeeksOfAYear / 12 + i % 4) {
        budget::BudgetStep payment;
        payment.kind = budget::StepKind::Payment;
        payment.item = i;
        payment.amount = data.items[static_cast<size_t>(i)].payment;
        payment.bill = payment.amount;  // paid in full
        steps.push_back(payment);
      }
  return steps;
}

inline std::string dateOfWeek(int year, int week) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int day = 1 + 7 * week, month = 0;
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  while (day > kDays[month] + (month == 1 && leap ? 1 : 0)) {
    day -= kDays[month] + (month == 1 && leap ? 1 : 0);
    ++month;
  }
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month + 1, day);
  return text;
}

// The date and step id of each heading, filled in for each year.
inline constexpr std::string_view kDatePlaceholder = "@@@@@@@@@@";
inline constexpr std::string_view kIdPlaceholder = "################";

inline void fillIn(std::string& text, std::string_view placeholder, std::string_view value) {
  for (size_t at = text.find(placeholder); at != std::string::npos;
       at = text.find(placeholder, at + value.size()))
    text.replace(at, placeholder.size(), value);
}

// Writes dir/BUDGDATA and dir/BUDGLOG.journal (none for 0 years): the
// household's years of weekly paydays from firstYear on, the first step
// opening the journal. Returns the data set BUDGDATA holds.
inline core::BudgetData writeLifetime(const std::filesystem::path& dir, int years,
                                      int firstYear = 1960) {
  core::BudgetData data = householdOf38Items();
  // One year's steps, each step's text with its date and id left to fill in.
  std::vector<std::vector<std::string>> weeks;
  for (int week = 0; week < kWeeksOfAYear && years > 0; ++week) {
    std::vector<std::string>& texts = weeks.emplace_back();
    for (const budget::BudgetStep& step : stepsOfWeek(data, week)) {
      texts.push_back(
          budget::journalTextOf({data, step, std::string(kDatePlaceholder),
                                 std::string(kIdPlaceholder), week == 0 && texts.empty()}));
      budget::applyBudgetStep(data, step);
    }
  }
  // The opening goes in once, at the head of the journal.
  std::string opening;
  if (years > 0) {
    std::string& first = weeks.front().front();
    const size_t deposit = first.find(std::string(kDatePlaceholder) + " (" +
                                      std::string(kIdPlaceholder) + ") deposit");
    opening = first.substr(0, deposit);
    first.erase(0, deposit);
  }
  std::ofstream journal;
  if (years > 0) journal.open(dir / "BUDGLOG.journal", std::ios::binary);
  std::uint64_t stepNumber = 0;
  for (int year = firstYear; year < firstYear + years; ++year) {
    for (int week = 0; week < kWeeksOfAYear; ++week) {
      const std::string date = dateOfWeek(year, week);
      for (std::string text : weeks[static_cast<size_t>(week)]) {
        if (year == firstYear && week == 0 && stepNumber == 0) text.insert(0, opening);
        char id[20];
        std::snprintf(id, sizeof id, "%016llx", static_cast<unsigned long long>(++stepNumber));
        fillIn(text, kDatePlaceholder, date);
        fillIn(text, kIdPlaceholder, id);
        journal << text;
      }
    }
  }
  journal.close();
  core::stopOnError(core::writeDataFile(dir, data));
  return data;
}

}  // namespace budget_fixture
