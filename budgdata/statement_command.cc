/*
 * Reads a bank statement and prints it as a table or as JSON, naming for its lines the budget
 * items they would go to. The order of work is fixed: the budget with its rules and journal ids,
 * then the statement, then the marking of lines the journal already holds, and last the matching
 * of the rest. The results sit in vectors that share their index with the statement's lines.
 * Nothing is printed on out until all reading has succeeded, so a failure leaves it empty;
 * problems follow on err.
 */
#include "budgdata/statement_command.h"

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <set>

#include "bank_statement/bank_ids.h"
#include "bank_statement/statement.h"
#include "bank_statement/statement_matching.h"
#include "bank_statement/statement_rules.h"
#include "budgdata/data_file_loading.h"
#include "budgdata/pc_text.h"
#include "core/amount_format.h"
#include "core/budget_figures.h"
#include "core/data_file.h"
#include "core/escaped_text.h"

namespace tools {

namespace {

constexpr std::string_view kUsage =
    "usage: budgdata statement [--json] [--day-first | --month-first] [--data FILE] STATEMENT\n";

struct StatementWords {
  std::string statementFile;
  std::string dataFile = kDefaultDataFile;
  // Tells a file named with --data from the default: a missing default is accepted, a missing
  // named file is an error.
  bool dataNamed = false;
  bool json = false;
  statement::DateOrder order = statement::DateOrder::Unknown;
};

// Fills words from the command line, or writes the reason and the usage line and returns false,
// which the caller turns into status 2. Options may stand before or after the statement's name.
bool parseWords(const std::vector<std::string>& args, StatementWords& words, std::ostream& err) {
  bool options = true;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& word = args[i];
    if (options && word == "--") {
      options = false;
    } else if (options && word == "--json") {
      words.json = true;
    } else if (options && (word == "--day-first" || word == "--month-first")) {
      const auto order =
          word == "--day-first" ? statement::DateOrder::DayFirst : statement::DateOrder::MonthFirst;
      if (words.order != statement::DateOrder::Unknown && words.order != order) {
        err << "budgdata: --day-first and --month-first exclude each other\n" << kUsage;
        return false;
      }
      words.order = order;
    } else if (options && word == "--data" && i + 1 < args.size()) {
      // Takes the next word whatever it looks like. When --data is the last word there is none to
      // take, and the unknown option branch below reports it.
      words.dataFile = args[++i];
      words.dataNamed = true;
    } else if (options && word.starts_with("-") && word != "-") {
      err << "budgdata: unknown option " << core::escapeControlBytes(word) << '\n' << kUsage;
      return false;
    } else if (words.statementFile.empty()) {
      words.statementFile = word;
    } else {
      err << "budgdata: one statement at a time\n" << kUsage;
      return false;
    }
  }
  if (words.statementFile.empty()) {
    err << "budgdata: which statement? name its file\n" << kUsage;
    return false;
  }
  return true;
}

std::string dollars(std::int64_t cents) {
  return core::centsText(cents);
}

// Pads with blanks to width bytes; longer text is kept whole and pushes the columns after it to
// the right. "-84.20" in a width of 11 gets five blanks in front when right is set.
std::string padded(std::string text, size_t width, bool right = false) {
  if (text.size() >= width) return text;
  const std::string blanks(width - text.size(), ' ');
  return right ? blanks + text : text + blanks;
}

// Both outputs use these words, so scripts that read the JSON depend on them. With no default
// label a compiler can warn about a kind added to the enum but not here.
std::string_view kindWord(statement::SuggestionKind kind) {
  switch (kind) {
    case statement::SuggestionKind::Deposit:
      return "deposit";
    case statement::SuggestionKind::Payment:
      return "payment";
    case statement::SuggestionKind::Spending:
      return "spending";
    case statement::SuggestionKind::None:
      break;
  }
  return "none";
}

std::string_view reasonWord(statement::SuggestionReason reason) {
  switch (reason) {
    case statement::SuggestionReason::Rule:
      return "rule";
    case statement::SuggestionReason::DueBillOfThatAmount:
      return "due bill of that amount";
    case statement::SuggestionReason::IncomeFigure:
      return "income figure";
    case statement::SuggestionReason::None:
      break;
  }
  return "none";
}

// "ELEC (payment, due bill of that amount)", "deposit from JOB (rule line 2)".
std::string itemText(const statement::Suggestion& s) {
  if (s.kind == statement::SuggestionKind::None) return "-";
  const std::string code = utf8OfPcText(s.code);
  // A rule is cited by its line in the rules file, so the user can find it there; the other
  // reasons have fixed words.
  const std::string why = s.reason == statement::SuggestionReason::Rule
                              ? "rule line " + std::to_string(s.ruleLine)
                              : std::string(reasonWord(s.reason));
  if (s.kind == statement::SuggestionKind::Deposit)
    return "deposit from " + code + " (" + why + ")";
  return code + " (" + std::string(kindWord(s.kind)) + ", " + why + ")";
}

std::string_view orderWord(statement::DateOrder order) {
  switch (order) {
    case statement::DateOrder::MonthFirst:
      return "month-first";
    case statement::DateOrder::DayFirst:
      return "day-first";
    case statement::DateOrder::Ambiguous:
      return "ambiguous";
    case statement::DateOrder::Unknown:
      break;
  }
  return "";
}

// What both writers need for one run. It holds references, so the objects must outlive it, and
// both vectors need one entry for each of the statement's lines, in the same order.
struct Shown {
  const statement::Statement& read;
  const std::vector<bool>& alreadyIn;
  const std::vector<statement::Suggestion>& suggestions;  // one a line
  int alreadyInCount;
  bool matched;
};

void writeText(const Shown& shown, std::ostream& out) {
  const statement::Statement& read = shown.read;
  out << read.name << ": " << (read.format == statement::StatementFormat::Ofx ? "OFX" : "CSV")
      << ", " << read.lines.size() << (read.lines.size() == 1 ? " line" : " lines");
  if (read.hasClosingBalance) out << ", closing balance " << dollars(read.closingBalanceCents);
  out << '\n';
  if (read.lines.empty()) return;
  out << "LINE  DATE           AMOUNT  DESCRIPTION                     ITEM\n";
  for (size_t i = 0; i < read.lines.size(); ++i) {
    const statement::StatementLine& line = read.lines[i];
    // The journal mark is tested first, because a marked line was left out of the matching.
    // Without a budget nothing was matched, and "-" stands in the column.
    out << padded(std::to_string(line.sourceLine), 4, true) << "  "
        << statement::isoDateOf(line.date) << padded(dollars(line.cents), 11, true) << "  "
        << padded(line.description, 30) << "  "
        << (shown.alreadyIn[i] ? "(already in)"
            : shown.matched    ? itemText(shown.suggestions[i])
                               : "-")
        << '\n';
  }
  out << "Already in the journal: " << shown.alreadyInCount
      << (shown.alreadyInCount == 1 ? " line" : " lines") << '\n';
}

// Writes one JSON object. ordered_json keeps the keys in the order they are set here, and a value
// that is not known is written as null, so no key goes missing.
void writeJson(const Shown& shown, const std::vector<statement::LineProblem>& problems,
               std::ostream& out) {
  const statement::Statement& read = shown.read;
  nlohmann::ordered_json document;
  document["file"] = read.name;
  document["format"] = read.format == statement::StatementFormat::Ofx ? "ofx" : "csv";
  document["readWhole"] = read.readWhole();
  document["dateOrder"] = read.format == statement::StatementFormat::Csv &&
                                  read.dateOrder != statement::DateOrder::Unknown
                              ? nlohmann::ordered_json(orderWord(read.dateOrder))
                              : nlohmann::ordered_json();
  document["closingBalance"] =
      read.hasClosingBalance
          ? nlohmann::ordered_json(static_cast<double>(read.closingBalanceCents) / 100.0)
          : nlohmann::ordered_json();
  document["alreadyIn"] = shown.alreadyInCount;
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (size_t i = 0; i < read.lines.size(); ++i) {
    const statement::StatementLine& line = read.lines[i];
    const statement::Suggestion& s = shown.suggestions[i];
    nlohmann::ordered_json entry;
    entry["line"] = line.sourceLine;
    entry["date"] = statement::isoDateOf(line.date);
    entry["description"] = line.description;
    entry["amount"] = static_cast<double>(line.cents) / 100.0;
    // The exact amount: -8420 cents stand beside the floating-point -84.2 above.
    entry["cents"] = line.cents;
    entry["balance"] = line.hasBalance
                           ? nlohmann::ordered_json(static_cast<double>(line.balanceCents) / 100.0)
                           : nlohmann::ordered_json();
    entry["bankId"] = line.bankId;
    entry["alreadyIn"] = static_cast<bool>(shown.alreadyIn[i]);
    nlohmann::ordered_json suggestion;
    suggestion["kind"] = kindWord(s.kind);
    // Slots count from 1, so 0 means no item; the source and the rule line below treat 0 the same
    // way.
    suggestion["item"] = s.item != 0 ? nlohmann::ordered_json(s.item) : nlohmann::ordered_json();
    suggestion["source"] =
        s.source != 0 ? nlohmann::ordered_json(s.source) : nlohmann::ordered_json();
    suggestion["code"] = s.kind != statement::SuggestionKind::None
                             ? nlohmann::ordered_json(utf8OfPcText(s.code))
                             : nlohmann::ordered_json();
    suggestion["reason"] = reasonWord(s.reason);
    suggestion["ruleLine"] =
        s.ruleLine != 0 ? nlohmann::ordered_json(s.ruleLine) : nlohmann::ordered_json();
    entry["suggestion"] = suggestion;
    lines.push_back(entry);
  }
  document["lines"] = lines;
  nlohmann::ordered_json shownProblems = nlohmann::ordered_json::array();
  for (const statement::LineProblem& p : problems)
    shownProblems.push_back(
        {{"line", p.sourceLine}, {"message", p.message}, {"lineLeftOut", p.unread}});
  document["problems"] = shownProblems;
  // Indented by two; the last argument writes non-ASCII characters as escapes, so the output is
  // plain ASCII whatever the descriptions hold.
  out << document.dump(2, ' ', true) << '\n';
}

}  // namespace

int runStatementCommand(const std::vector<std::string>& args, std::ostream& out,
                        std::ostream& err) {
  StatementWords words;
  if (!parseWords(args, words, err)) return 2;

  // The budget, its rules and its journal, when there is one: a statement can
  // be checked on its own too.
  core::BudgetData data;
  bool haveBudget = false;
  const core::Status dataStatus = core::readBudgetDataFile(words.dataFile, data);
  if (dataStatus) {
    haveBudget = true;
  } else if (words.dataNamed || std::filesystem::exists(words.dataFile)) {
    // A default file that exists but cannot be read is an error too, so a damaged budget is not
    // passed over as if there were none.
    err << "budgdata: " << dataStatus.message << '\n';
    return 1;
  }
  // Rules and journal are looked for beside the budget. For a bare file name the parent path is
  // empty, which leaves the journal's name relative to the current directory.
  const std::filesystem::path dataDir = std::filesystem::path(words.dataFile).parent_path();
  statement::Rules rules;
  std::set<std::string> journalIds;
  if (haveBudget) {
    if (core::Status status = statement::readRulesFile(dataDir, rules); !status) {
      err << "budgdata: " << status.message << '\n';
      return 1;
    }
    // A journal that does not exist yet is no failure: the ids stay empty and no line is marked.
    if (core::Status status =
            statement::bankIdsInJournalFile(dataDir / "BUDGLOG.journal", journalIds);
        !status) {
      err << "budgdata: " << status.message << '\n';
      return 1;
    }
  }

  statement::Statement read;
  if (core::Status status = statement::readStatementFile(words.statementFile, {words.order}, read);
      !status) {
    err << "budgdata: " << status.message << '\n';
    return 1;
  }
  // Dates of either order: read again in the order this bank's header was
  // last read with, as the session keeps it.
  if (read.dateOrder == statement::DateOrder::Ambiguous) {
    const statement::DateOrder remembered = statement::rememberedDateOrder(rules, read.csvHeader);
    if (remembered != statement::DateOrder::Unknown) {
      // The second reading fills the same object, so marking and matching must come after it. With
      // month-first remembered, 03/04/2026 becomes 2026-03-04.
      if (core::Status status =
              statement::readStatementFile(words.statementFile, {remembered}, read);
          !status) {
        err << "budgdata: " << status.message << '\n';
        return 1;
      }
    }
  }

  std::vector<bool> alreadyIn;
  std::vector<statement::StatementLine> newLines;
  int alreadyInCount = 0;
  for (const statement::StatementLine& line : read.lines) {
    alreadyIn.push_back(journalIds.contains(line.bankId));
    if (alreadyIn.back())
      ++alreadyInCount;
    else
      newLines.push_back(line);
  }
  // One default entry a line, so lines left out of the matching, or all of them without a budget,
  // keep the kind None.
  std::vector<statement::Suggestion> suggestions(read.lines.size());
  std::vector<statement::LineProblem> problems = read.problems;
  if (haveBudget) {
    // budgdata knows no session date: every bill is taken as due.
    const statement::MatchBudget budget = statement::matchBudgetOf(
        data,
        [&](int slot) {
          // A bill with a payment of 0 passes neither this test nor the next one, which takes the
          // items that are no bills.
          return core::isBillItem(data, slot) && data.items[static_cast<size_t>(slot)].payment > 0;
        },
        [&](int slot) { return !core::isBillItem(data, slot); });
    const statement::Matching matching = statement::matchStatement(newLines, budget, rules);
    // matching.suggestions has one entry for each new line, in order, so next moves on just for
    // those. With three lines and the second already in, the first takes entry 0 and the third
    // entry 1.
    for (size_t i = 0, next = 0; i < read.lines.size(); ++i)
      if (!alreadyIn[i]) suggestions[i] = matching.suggestions[next++];
    problems.insert(problems.end(), rules.problems.begin(), rules.problems.end());
    problems.insert(problems.end(), matching.ruleProblems.begin(), matching.ruleProblems.end());
  } else {
    err << "budgdata: no " << words.dataFile << " here: the lines are not matched to items\n";
  }

  const Shown shown{read, alreadyIn, suggestions, alreadyInCount, haveBudget};
  if (words.json)
    writeJson(shown, problems, out);
  else
    writeText(shown, out);
  // Problems go to err in JSON mode as well, which leaves a single parsable document on out.
  for (const statement::LineProblem& problem : problems)
    err << "budgdata: " << problem.message << '\n';
  if (read.dateOrder == statement::DateOrder::Ambiguous)
    err << "budgdata: say how to read them: --month-first or --day-first\n";
  // Problems in the rules are printed above but do not count here; the status speaks for the
  // statement's lines alone.
  return read.readWhole() ? 0 : 1;
}

}  // namespace tools
