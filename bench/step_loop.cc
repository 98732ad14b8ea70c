// Records budget steps over and over, for the kill harness
// (bench/step_crash_safety.sh), without a terminal:
//   step_loop DIR --init    a weekly data set in DIR/BUDGDATA, no journal yet
//   step_loop DIR           starts as the budget program does (an interrupted
//                           step finished first), then records deposits,
//                           payments and spending, now and then taking the
//                           last step back, and now and then an import of a
//                           statement's lines (2 to 8 steps, each with its
//                           own bank id, recorded as one unit), until it is
//                           killed
//   step_loop DIR --check   finishes an interrupted step as the next start
//                           would, then checks that BUDGDATA reads and that
//                           the journal agrees with it: every envelope, every
//                           loan, and checking as a whole; and that every
//                           import started is in the journal whole or not at
//                           all. Prints what the recovery did first: none,
//                           dropped, finished or saved; then a line of the
//                           imports checked: "imports N whole W none Z lines
//                           L undone U".
//   step_loop DIR --envelopes   each item's envelope account and the cents
//                           of its reserveHeld in BUDGDATA, one a line, and
//                           each loan and what its item owes (below 0)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "bank_statement/bank_ids.h"
#include "budget_session/session_journal.h"
#include "budget_session/session_run.h"
#include "budget_session/step_recording.h"
#include "budget_session/step_redo.h"
#include "budget_session/step_test_fixture.h"
#include "budget_session/take_back_screen.h"
#include "console/console.h"
#include "console/scripted_backend.h"
#include "core/appended_file.h"
#include "core/atomic_file.h"
#include "core/budget_figures.h"
#include "core/data_file.h"
#include "core/file_owner.h"
#include "core/file_pieces.h"
#include "core/journal_reader.h"
#include "core/ledger_accounts.h"
#include "core/program_stop.h"
#include "core/suite.h"

namespace {

using namespace budget_fixture;

// Amounts in whole cents that differ from step to step, so that a step lost
// or written twice shows in the sums. Each one pulls its envelope (or free
// money) back towards 0: the balances stay in a household's range, where
// the data file holds every cent (below $100,000, seven digits).
float centsAround(std::mt19937& random, double centre, int spread) {
  const double cents =
      std::round(centre * 100) + std::uniform_int_distribution<int>(-spread, spread)(random);
  return static_cast<float>(std::max(0.0, cents) / 100);
}

float heldIn(const core::BudgetData& data, int item) {
  return data.items[static_cast<size_t>(item)].reserveHeld;
}

double freeMoneyOf(const core::BudgetData& data) {
  double envelopes = 0;
  for (int i = 1; i <= data.itemCount && i <= core::kItemSlots; ++i) envelopes += heldIn(data, i);
  return static_cast<double>(data.checkingBalance) - envelopes;
}

// A bill paid against its payment, a different amount said to settle it or
// not at random.
BudgetStep billPaid(const core::BudgetData& data, int item, float amount, std::mt19937& random) {
  BudgetStep step = stepOn(StepKind::Payment, item, amount);
  step.bill = data.items[static_cast<size_t>(item)].payment;
  if (random() % 2 == 0)
    step.billEnd =
        amount < step.bill ? budget::BillEnd::RestStillOwed : budget::BillEnd::PaysOffWhatWasOwed;
  return step;
}

BudgetStep nextStep(const core::BudgetData& data, std::mt19937& random, int n) {
  switch (n % 4) {
    case 0: {
      BudgetStep deposit = payday();
      deposit.setAside[kMisc] = centsAround(random, 100, 10000);
      // The car loan's envelope takes what its payment must be to hold the
      // loan near 10,000 (interest and escrow, and a pull back): the loan
      // stays in a household's range too, and its payments pay it down and
      // up again.
      const core::BudgetItem& car = itemOf(const_cast<core::BudgetData&>(data), kCar);
      const double interest = static_cast<double>(car.balance) * car.interestRate / 12;
      deposit.setAside[kCar] = centsAround(
          random, interest + car.escrow + (static_cast<double>(car.balance) - 10000) / 4, 2000);
      double shared = 0;
      for (const float x : deposit.setAside) shared += static_cast<double>(x);
      deposit.amount = centsAround(random, shared - freeMoneyOf(data) / 2, 5000);
      return deposit;
    }
    case 1:
      return billPaid(data, kRent, centsAround(random, heldIn(data, kRent), 10000), random);
    case 2:
      return billPaid(data, kCar, centsAround(random, heldIn(data, kCar), 5000), random);
    default: {
      const int item = n % 8 == 3 ? kGroc : kMisc;
      return stepOn(StepKind::Spending, item, centsAround(random, heldIn(data, item), 3000));
    }
  }
}

// --- Statement imports --------------------------------------------------

// The side log of the imports the loop started, one line each, "import" and
// its bank ids, appended and synced before the import is recorded: --check
// holds every line of it against the journal. A line cut short by a kill
// (no line end) is an import that was never recorded.
constexpr std::string_view kImportsLogName = "imports.log";
constexpr std::string_view kBankIdPrefix = "fitid:";

std::string importsLogText(const std::filesystem::path& dir) {
  std::string text;
  core::FilePiecesRead outcome;
  core::stopOnError(core::readFileInPieces(
      dir / kImportsLogName, kImportsLogName, 0,
      [&text](std::string_view piece) {
        text.append(piece);
        return true;
      },
      outcome));
  return text;
}

// The bank ids of each whole line of the log.
std::vector<std::vector<std::string>> importsOf(const std::string& log) {
  std::vector<std::vector<std::string>> imports;
  for (size_t start = 0, end; (end = log.find('\n', start)) != std::string::npos; start = end + 1) {
    std::istringstream words(log.substr(start, end - start));
    std::string word;
    if (!(words >> word) || word != "import")
      core::stopProgram("imports.log: a line of another form");
    std::vector<std::string> ids;
    while (words >> word) ids.push_back(word);
    imports.push_back(std::move(ids));
  }
  return imports;
}

// The number of the next bank id: one past every number the log holds, cut
// lines included, so that no id is ever given twice across the loop's runs.
long long nextBankIdNumber(const std::string& log) {
  long long next = 1;
  for (size_t at = log.find(kBankIdPrefix); at != std::string::npos;
       at = log.find(kBankIdPrefix, at + 1)) {
    long long number = 0;
    for (size_t k = at + kBankIdPrefix.size(); k < log.size() && log[k] >= '0' && log[k] <= '9';
         ++k)
      number = number * 10 + (log[k] - '0');
    next = std::max(next, number + 1);
  }
  return next;
}

void logImport(const std::filesystem::path& dir, const std::vector<BudgetStep>& import) {
  core::AppendedFile log;
  core::stopOnError(
      log.open(dir / kImportsLogName, kImportsLogName, core::trustedOwnersOf(dir), 0644));
  std::string line = log.endsWithLineEnd() ? "import" : "\nimport";
  for (const BudgetStep& step : import) line += " " + step.bankId;
  core::stopOnError(log.append(line + "\n"));  // synced before it returns
}

// A statement's lines: spending, bills paid, now and then the pay and the
// bank's fees or interest, each with a bank id of its own and a date of
// December. Each is recordable on what the lines before it left, as
// recordBudgetSteps applies them, so that every id logged is one it records.
std::vector<BudgetStep> nextImport(const core::BudgetData& data, std::mt19937& random,
                                   long long& bankIdNumber) {
  const int count = 2 + static_cast<int>(random() % 7);
  core::BudgetData after = data;
  std::vector<BudgetStep> import;
  while (static_cast<int>(import.size()) < count) {
    BudgetStep step;
    if (random() % 5 == 0) {
      step.kind = StepKind::BankDifference;
      const float cents = centsAround(random, 2, 199) + .01f;
      step.amount = random() % 3 == 0 ? cents : -cents;
    } else {
      step = nextStep(after, random, static_cast<int>(random() % 8));
    }
    if (!budget::isRecordableStep(after, step)) continue;
    budget::applyBudgetStep(after, step);
    step.bankId = std::string(kBankIdPrefix) + std::to_string(bankIdNumber++);
    const int day = 1 + static_cast<int>(random() % 24);
    step.date = std::string("2026-12-") + (day < 10 ? "0" : "") + std::to_string(day);
    import.push_back(std::move(step));
  }
  return import;
}

int recordForever(const std::filesystem::path& dir) {
  console::ScriptedBackend keys;
  console::Console con{{}, &keys};
  core::Suite suite(con, budget::kBudgetProfile);
  suite.dataDir = dir;
  suite.session.sessionDate = "12-24-26";
  budget::recoverInterruptedStep(dir);
  core::stopOnError(core::readBudgetData(dir, suite.data));
  std::mt19937 random(std::random_device{}());
  long long bankIdNumber = nextBankIdNumber(importsLogText(dir));
  // Now and then the most recent step is taken back, as the session menu
  // does it: a reversing transaction and BUDGDATA as before the step (a
  // line of an import among them, whose reversal is tagged bankid-undone).
  for (int n = static_cast<int>(random() % 4);; ++n) {
    if (random() % 6 == 0) {
      static_cast<void>(budget::takeBackLatestStep(suite));
      continue;
    }
    if (random() % 5 == 0) {
      const std::vector<BudgetStep> import = nextImport(suite.data, random, bankIdNumber);
      logImport(dir, import);
      budget::recordBudgetSteps(suite, import, [](budget::RecordingPoint) {});
      continue;
    }
    budget::recordBudgetStep(suite, nextStep(suite.data, random, n));
  }
}

const char* outcomeName(budget::Recovery outcome) {
  switch (outcome) {
    case budget::Recovery::NoRecord:
      return "none";
    case budget::Recovery::Dropped:
      return "dropped";
    case budget::Recovery::Finished:
      return "finished";
    case budget::Recovery::AlreadySaved:
      return "saved";
    case budget::Recovery::SavedElsewhere:
      return "elsewhere";
    case budget::Recovery::Applied:
      return "applied";
    case budget::Recovery::SetAside:
      return "aside";
    case budget::Recovery::Waiting:
      return "waiting";
  }
  return "none";
}

// How often each bank id stands in the journal as a tag line of its own
// ("    ; bankid: ID"), and as one of a take-back ("    ; bankid-undone: ID").
struct BankIdTags {
  std::map<std::string, int> tagged, undone;
};

BankIdTags bankIdTagsOf(std::string_view journal) {
  std::string tagPrefix = statement::bankIdTagLine("");
  std::string undonePrefix = statement::undoneBankIdTagLine("");
  tagPrefix.pop_back();
  undonePrefix.pop_back();
  BankIdTags tags;
  while (!journal.empty()) {
    const size_t end = journal.find('\n');
    const std::string_view line = journal.substr(0, end);
    journal.remove_prefix(end == std::string_view::npos ? journal.size() : end + 1);
    if (line.starts_with(tagPrefix))
      ++tags.tagged[std::string(line.substr(tagPrefix.size()))];
    else if (line.starts_with(undonePrefix))
      ++tags.undone[std::string(line.substr(undonePrefix.size()))];
  }
  return tags;
}

// Every import the loop started is in the journal whole (each of its bank
// ids tagged once, whatever was taken back since) or not at all; no bank id
// is tagged twice or taken back more often than brought in, none is in the
// journal without an import that started it, and the ids the statement page
// would leave out are exactly those brought in and not taken back.
// Prints "imports N whole W none Z lines L undone U interrupted I", I = 1
// when the record the recovery found was of an import.
void checkImports(const std::filesystem::path& dir, bool importInterrupted) {
  std::string journal;
  core::stopOnError(budget::readJournal(dir, journal));
  const BankIdTags tags = bankIdTagsOf(journal);
  const auto countOf = [](const std::map<std::string, int>& counts, const std::string& id) {
    const auto found = counts.find(id);
    return found == counts.end() ? 0 : found->second;
  };
  std::set<std::string> started;
  int whole = 0, none = 0, lines = 0, undone = 0;
  const std::vector<std::vector<std::string>> imports = importsOf(importsLogText(dir));
  for (const std::vector<std::string>& ids : imports) {
    size_t held = 0;
    for (const std::string& id : ids) {
      started.insert(id);
      if (countOf(tags.tagged, id) > 0) ++held;
    }
    if (held != 0 && held != ids.size()) {
      std::string listed;
      for (const std::string& id : ids)
        listed += " " + id + (countOf(tags.tagged, id) > 0 ? "" : " (missing)");
      core::stopProgram("a statement import partly recorded: " + std::to_string(held) + " of its " +
                        std::to_string(ids.size()) + " lines in the journal:" + listed);
    }
    if (held == 0) {
      ++none;
      continue;
    }
    ++whole;
    lines += static_cast<int>(ids.size());
    for (const std::string& id : ids) undone += countOf(tags.undone, id) > 0 ? 1 : 0;
  }
  const std::set<std::string> standing = statement::bankIdsInJournal(journal);
  for (const auto& [id, count] : tags.tagged) {
    if (!started.contains(id)) core::stopProgram(id + ": in the journal, but in no import started");
    if (count > 1) core::stopProgram(id + ": tagged " + std::to_string(count) + " times");
    const int takenBack = countOf(tags.undone, id);
    if (takenBack > count) core::stopProgram(id + ": taken back more often than brought in");
    if (standing.contains(id) != (takenBack < count))
      core::stopProgram(id + ": the statement page's reading of the journal differs");
  }
  for (const auto& [id, count] : tags.undone)
    if (countOf(tags.tagged, id) == 0) core::stopProgram(id + ": taken back, never brought in");
  std::printf("imports %zu whole %d none %d lines %d undone %d interrupted %d\n", imports.size(),
              whole, none, lines, undone, importInterrupted ? 1 : 0);
}

// The kill came while an import was recorded: the record the next start
// finds (whole or not) carries a bank id's tag in its journal text.
bool recordIsOfAnImport(const std::filesystem::path& dir) {
  if (!std::filesystem::exists(dir / budget::kRedoFileName)) return false;
  std::string text;
  core::stopOnError(core::readWholeFile(dir / budget::kRedoFileName, budget::kRedoFileName, text));
  std::string tag = statement::bankIdTagLine("");
  tag.pop_back();
  return text.find("\n" + tag) != std::string::npos;
}

int checkAgreement(const std::filesystem::path& dir) {
  const bool importInterrupted = recordIsOfAnImport(dir);
  std::puts(outcomeName(budget::recoverInterruptedStep(dir)));
  core::BudgetData data;
  core::stopOnError(core::readBudgetData(dir, data));
  core::JournalReading reading;
  std::uint64_t length = 0;
  core::stopOnError(core::readJournalFile(dir, reading, length));
  if (reading.problem) core::stopProgram(core::problemText(reading.problem));
  const core::ItemAccountNames envelopes = core::itemAccountNames(data, budget::kEnvelopePrefix);
  const core::ItemAccountNames loans = core::itemAccountNames(data, budget::kLoanPrefix);
  for (int i = 1; i <= core::listedItemCount(data); ++i) {
    const auto slot = static_cast<size_t>(i);
    if (reading.centsOf(envelopes[slot]) != budget::journalCentsOf(itemOf(data, i).reserveHeld))
      core::stopProgram(envelopes[slot] + ": the journal and BUDGDATA differ");
    if (-reading.centsOf(loans[slot]) != budget::journalOwedCentsOf(data, i))
      core::stopProgram(loans[slot] + ": the journal and BUDGDATA's balance differ");
  }
  if (reading.checkingCents() != budget::journalCentsOf(data.checkingBalance)) {
    std::fprintf(stderr, "checking: the journal holds %lld cents, BUDGDATA %lld\n",
                 static_cast<long long>(reading.checkingCents()),
                 static_cast<long long>(budget::journalCentsOf(data.checkingBalance)));
    return 1;
  }
  if (std::filesystem::exists(dir / budget::kRedoFileName))
    core::stopProgram("the record is still there");
  checkImports(dir, importInterrupted);
  return 0;
}

// Each item's envelope account and the cents of its reserveHeld, and each
// time-payment item's loan and the cents it owes (as a loan's balance, below 0).
int printEnvelopes(const std::filesystem::path& dir) {
  core::BudgetData data;
  core::stopOnError(core::readBudgetData(dir, data));
  const core::ItemAccountNames names = core::itemAccountNames(data, budget::kEnvelopePrefix);
  const core::ItemAccountNames loans = core::itemAccountNames(data, budget::kLoanPrefix);
  for (int i = 1; i <= data.itemCount && i <= core::kItemSlots; ++i) {
    std::printf("%s %lld\n", names[static_cast<size_t>(i)].c_str(),
                static_cast<long long>(budget::journalCentsOf(itemOf(data, i).reserveHeld)));
    if (budget::isTimePaymentItem(data, i))
      std::printf("%s %lld\n", loans[static_cast<size_t>(i)].c_str(),
                  static_cast<long long>(-budget::journalOwedCentsOf(data, i)));
  }
  return 0;
}

int run(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: step_loop DIR [--init | --check]\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  if (argc > 2 && std::strcmp(argv[2], "--init") == 0) {
    core::BudgetData data = weeklyBudget();
    data.backupMode = 4;                   // BUDGDATA.BAK beside it: a copy without a prompt
    data.incomes[1] = {"JOB", 0, 0, 500};  // the deposits' source, declared with the journal
    core::stopOnError(core::writeDataFile(dir, data));
    return 0;
  }
  if (argc > 2 && std::strcmp(argv[2], "--check") == 0) return checkAgreement(dir);
  if (argc > 2 && std::strcmp(argv[2], "--envelopes") == 0) return printEnvelopes(dir);
  return recordForever(dir);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return run(argc, argv);
  } catch (const core::ProgramStop& stop) {
    std::fprintf(stderr, "step_loop: %s\n", stop.message.c_str());
    return 1;
  }
}
