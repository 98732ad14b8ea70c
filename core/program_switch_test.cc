// The hand-over: its text round trip, the refusal of damaged or planted
// hand-overs, and a real switch that execs this test binary as the sibling.
#include "core/program_switch.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

#include "core/checksum.h"
#include "core/data_dir_lock.h"
#include "core/data_file.h"
#include "core/fresh_data_set.h"
#include "core/program_stop.h"
#include "tests/support/child_process.h"
#include "tests/support/test_support.h"

namespace core {
namespace {

using testing_support::ScriptedSuite;
using testing_support::writeFile;

// Stands in for argv[0] where the tests build a command line of their own.
constexpr const char* kSelf = "program_switch_test";

// A data set in which every field holds a value of its own.
BudgetData sampleData(const std::string& cycle) {
  // Fields not set below, such as programType, shape, backupMode and setupDone, keep what
  // freshDataSet gives for the letter. The arrays are filled from index 1, as the programs number
  // them.
  BudgetData data = freshDataSet(cycle, 4);
  for (size_t i = 1; i <= kItemSlots; ++i) {
    auto& item = data.items[i];
    const float n = static_cast<float>(i);
    item.itemCode = "IT" + std::to_string(i);
    // Cycles through the eight letters by remainder: item 1 gets "B", item 8 gets "W", item 17
    // gets "B" again.
    item.frequency = std::string(1, "WBTMQSAI"[i % 8]);
    // Item 1 gets 0.015, which has no exact binary form, so the round trip holds only if the very
    // bits travel.
    item.interestRate = n / 100.0f + 0.005f;
    item.escrow = n * 1.25f;
    item.payment = n * 10.5f + 0.01f;
    item.budgetFigure = n * 2.25f;
    item.reserveHeld = n + 0.5f;
    item.itemSpare = -n;
    item.balance = n * 1000.25f;
    item.arrears = -n * 3.75f;
    // The number of weeks depends on the data set's shape, so the loop stops at dueWeeks.
    // Neighbouring weeks and neighbouring items differ: item 1 has 0 in week 1 and 1 in week 2,
    // item 2 the reverse.
    for (int w = 1; w <= data.shape.dueWeeks; ++w) item.dueWeekFlag[static_cast<size_t>(w)] = (i + w) % 2;
    for (size_t m = 1; m <= 12; ++m) item.dueMonthFlag[m] = static_cast<std::int16_t>((i * m) % 2);
    item.itemAuxNumber = static_cast<std::int16_t>(i * 7);
    // The number is the item times ten plus the place, so no two texts are alike: item 3, place 2
    // gives "T32".
    for (size_t k = 1; k <= 3; ++k) item.itemAuxText[k] = "T" + std::to_string(i * 10 + k);
  }
  for (size_t k = 1; k <= 6; ++k) data.spareItemRow[k] = static_cast<float>(k) * 0.25f;
  for (size_t j = 1; j <= kIncomeSources; ++j) {
    data.incomes[j] = {"INC" + std::to_string(j), static_cast<float>(j) + 0.5f,
                       static_cast<float>(j) * 2.0f, static_cast<float>(j) * 100.75f};
  }
  for (size_t k = 1; k <= kReserveAccounts; ++k)
    data.reserves[k] = {"RES" + std::to_string(k), static_cast<float>(k) * 50.5f};
  // Rows and columns vary with the shape as well. The entries are negative, row 2 column 3 holding
  // -5, so a lost sign shows.
  for (int a = 1; a <= data.shape.behindRows; ++a)
    for (int b = 1; b <= data.shape.behindColumns; ++b)
      data.weeksBehindTable[static_cast<size_t>(a)][static_cast<size_t>(b)] = static_cast<std::int16_t>(-a - b);
  for (size_t n = 1; n <= kAuxListLength; ++n) {
    data.auxListA[n] = "A" + std::to_string(n);
    data.auxListB[n] = "B" + std::to_string(n);
  }
  data.itemCount = 37;
  data.timePaymentCount = 3;
  data.checkingBalance = 812.34f;
  data.checkingChange = -1.5f;
  data.checkingStartBalance = 800.25f;
  data.totalSavings = 5000.5f;
  data.totalReserves = 252.5f;
  // Agrees with the two lines above: 5000.5 - 252.5 = 4748.0. The checking figures do not add up
  // in this way (800.25 - 1.5 is not 812.34) and are expected back just as they were set.
  data.freeSavings = 4748.0f;
  data.auxNumber = -12;
  data.auxAmount = 3.25f;
  data.auxText = "AUX TEXT";
  data.budgetRevised = 1;
  data.incomeSavingsInitiated = 1;
  data.auxFlagA = 5;
  data.auxFlagB = -6;
  return data;
}

// The refusal cases further down search the formatted text for values set here, such as
// "sessionMonth 3" and "menuPreselect 2", and for the first default colour, 30. Change one of them
// and its case must change too.
SessionState sampleSession() {
  SessionState session;
  session.handOverFlag = 1;
  session.colours = defaultColourSettings();
  session.colours.value[24] = 6;
  session.sessionDate = "03-15-92";
  session.sessionMonth = 3;
  session.weekOfMonth = 4;
  session.paydayNumber = 2;
  session.menuPreselect = core::MenuPreselect::LoadBudget;
  session.printEnabled = -1;
  session.pageCounter = 1;
  session.keepRightPanel = 1;
  // Most of these thirds have no finite binary or decimal form (row 1, column 2 is 2.333...), so a
  // text with too few digits would not give the same float back.
  for (size_t i = 1; i <= kItemSlots; ++i)
    for (size_t k = 1; k <= 3; ++k) session.workTable[i][k] = static_cast<float>(i) / 3.0f + static_cast<float>(k);
  return session;
}

// Floats are compared with EXPECT_EQ, not EXPECT_NEAR: a difference in the last bit is a failure.
// The trace adds the item number to each message, which would otherwise name only the field.
void expectSameItem(const BudgetItem& a, const BudgetItem& b, size_t i) {
  SCOPED_TRACE("item " + std::to_string(i));
  EXPECT_EQ(a.itemCode, b.itemCode);
  EXPECT_EQ(a.frequency, b.frequency);
  EXPECT_EQ(a.interestRate, b.interestRate);
  EXPECT_EQ(a.escrow, b.escrow);
  EXPECT_EQ(a.payment, b.payment);
  EXPECT_EQ(a.budgetFigure, b.budgetFigure);
  EXPECT_EQ(a.reserveHeld, b.reserveHeld);
  EXPECT_EQ(a.itemSpare, b.itemSpare);
  EXPECT_EQ(a.balance, b.balance);
  EXPECT_EQ(a.arrears, b.arrears);
  EXPECT_EQ(a.dueWeekFlag, b.dueWeekFlag);
  EXPECT_EQ(a.dueMonthFlag, b.dueMonthFlag);
  EXPECT_EQ(a.itemAuxNumber, b.itemAuxNumber);
  EXPECT_EQ(a.itemAuxText, b.itemAuxText);
}

// The comparison goes field by field, so a field added to BudgetData goes unchecked until it has a
// line here and a telling value in sampleData. Items, incomes and reserves are compared from slot
// 1; the plain arrays are compared whole, index 0 included.
void expectSameData(const BudgetData& a, const BudgetData& b) {
  EXPECT_EQ(a.programType, b.programType);
  EXPECT_EQ(a.shape, b.shape);
  for (size_t i = 1; i <= kItemSlots; ++i) expectSameItem(a.items[i], b.items[i], i);
  EXPECT_EQ(a.spareItemRow, b.spareItemRow);
  for (size_t j = 1; j <= kIncomeSources; ++j) {
    EXPECT_EQ(a.incomes[j].incomeCode, b.incomes[j].incomeCode);
    EXPECT_EQ(a.incomes[j].incomeExtra1, b.incomes[j].incomeExtra1);
    EXPECT_EQ(a.incomes[j].incomeExtra2, b.incomes[j].incomeExtra2);
    EXPECT_EQ(a.incomes[j].incomeFigure, b.incomes[j].incomeFigure);
  }
  for (size_t k = 1; k <= kReserveAccounts; ++k) {
    EXPECT_EQ(a.reserves[k].reserveCode, b.reserves[k].reserveCode);
    EXPECT_EQ(a.reserves[k].reserveAmount, b.reserves[k].reserveAmount);
  }
  EXPECT_EQ(a.weeksBehindTable, b.weeksBehindTable);
  EXPECT_EQ(a.auxListA, b.auxListA);
  EXPECT_EQ(a.auxListB, b.auxListB);
  EXPECT_EQ(a.backupMode, b.backupMode);
  EXPECT_EQ(a.itemCount, b.itemCount);
  EXPECT_EQ(a.timePaymentCount, b.timePaymentCount);
  EXPECT_EQ(a.checkingBalance, b.checkingBalance);
  EXPECT_EQ(a.checkingChange, b.checkingChange);
  EXPECT_EQ(a.checkingStartBalance, b.checkingStartBalance);
  EXPECT_EQ(a.totalSavings, b.totalSavings);
  EXPECT_EQ(a.totalReserves, b.totalReserves);
  EXPECT_EQ(a.freeSavings, b.freeSavings);
  EXPECT_EQ(a.auxNumber, b.auxNumber);
  EXPECT_EQ(a.auxAmount, b.auxAmount);
  EXPECT_EQ(a.auxText, b.auxText);
  EXPECT_EQ(a.budgetRevised, b.budgetRevised);
  EXPECT_EQ(a.setupDone, b.setupDone);
  EXPECT_EQ(a.incomeSavingsInitiated, b.incomeSavingsInitiated);
  EXPECT_EQ(a.auxFlagA, b.auxFlagA);
  EXPECT_EQ(a.auxFlagB, b.auxFlagB);
}

// As with expectSameData, a new session value needs its own line here and a value in
// sampleSession.
void expectSameSession(const SessionState& a, const SessionState& b) {
  EXPECT_EQ(a.handOverFlag, b.handOverFlag);
  EXPECT_EQ(a.colours.value, b.colours.value);
  EXPECT_EQ(a.sessionDate, b.sessionDate);
  EXPECT_EQ(a.sessionMonth, b.sessionMonth);
  EXPECT_EQ(a.weekOfMonth, b.weekOfMonth);
  EXPECT_EQ(a.paydayNumber, b.paydayNumber);
  EXPECT_EQ(a.menuPreselect, b.menuPreselect);
  EXPECT_EQ(a.printEnabled, b.printEnabled);
  EXPECT_EQ(a.pageCounter, b.pageCounter);
  EXPECT_EQ(a.keepRightPanel, b.keepRightPanel);
  EXPECT_EQ(a.workTable, b.workTable);
}

// The letter decides the shape, and with it how many weeks and table rows are carried, so each
// letter is a round trip of its own. The sender is named here; the refusal cases use the default
// one, so both names are seen to be accepted or reached.
TEST(HandOver, CarriesEveryFieldForEveryCycleLetter) {
  for (const char* cycle : {"W", "B", "S", "M"}) {
    SCOPED_TRACE(cycle);
    const BudgetData data = sampleData(cycle);
    const SessionState session = sampleSession();
    BudgetData received;
    SessionState receivedSession;
    const Status status =
        parseHandOver(formatHandOver(data, session, "PURSEREP"), received, receivedSession);
    // ASSERT ends the test at the first letter that fails to parse, because comparing the fields
    // of an unread data set would only add noise.
    ASSERT_TRUE(status.ok) << status.message;
    expectSameData(data, received);
    expectSameSession(session, receivedSession);
  }
}

// The session length and the checksum line recomputed over a changed body,
// so that the reader's later checks are reached.
std::string resealed(std::string text) {
  // Cuts the old checksum line off, so that the text now ends where the session part ends. The
  // search runs from the back because the last match is the closing line.
  text.erase(text.rfind("checksum "));
  // The space after "session" matters: lines such as "sessionMonth 3" begin with the same word but
  // do not match.
  const size_t sessionLine = text.rfind("\nsession ");
  const size_t sessionStart = text.find('\n', sessionLine + 1) + 1;
  // The 9 is the length of "\nsession ", so the replaced stretch is just the digits up to the
  // line's end. The new count is all that follows that line: turning "sessionMonth 3" into
  // "sessionMonth 13" raises it by one. The length in the "data" line is not recomputed, so
  // changes inside the data set must keep its size.
  text.replace(sessionLine + 9, sessionStart - 1 - (sessionLine + 9), std::to_string(text.size() - sessionStart));
  // The sum covers everything before the checksum line, the corrected session length included, so
  // it has to come last.
  return text + "checksum " + hex16(checksumOf(text)) + "\n";
}

// Changes the first match only. A pattern that is not found leaves the text as it was; a refusal
// case built on it then parses a good hand-over and fails, which is how an outdated pattern shows
// up.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The hand-over with the bit pattern of item 1's interest rate replaced.
std::string withFirstAmountBits(std::string text, const std::string& bits) {
  // Skips the "amounts" line to the first byte of the part below it and overwrites eight hex
  // digits, one 32-bit float. The size stays the same. "3f800000" is 1.0, a sound number but not
  // item 1's 0.015; "7fc00000" is a NaN.
  const size_t line = text.find("\namounts ");
  text.replace(text.find('\n', line + 1) + 1, 8, bits);
  return text;
}

// The cases follow the reader's order of checks. Those without resealed() must be caught by the
// magic, the checksum line or the checksum itself; the others carry a matching checksum and so get
// as far as the check they are meant for. The lost last byte is the final newline, without which
// the checksum line does not count as complete. Putting a 9 before the data length makes it longer
// than the text.
TEST(HandOver, RefusesDamagedTextsWithAClearMessage) {
  const std::string good = formatHandOver(sampleData("W"), sampleSession());
  const struct {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"empty", "", "hand-over: not a hand-over (wrong magic)"},
      {"wrong magic", replaced(good, "HOUSEHOLD", "HOUSEHELD"), "hand-over: not a hand-over (wrong magic)"},
      {"other version", resealed(replaced(good, "HAND-OVER 1", "HAND-OVER 2")), "hand-over: unknown version"},
      {"truncated", good.substr(0, good.size() / 2), "hand-over: incomplete (the checksum line is missing)"},
      {"last byte lost", good.substr(0, good.size() - 1), "hand-over: incomplete (the checksum line is missing)"},
      {"changed byte", replaced(good, "IT17", "IT18"), "hand-over: checksum does not match (damaged)"},
      {"text after it", good + "x\n", "hand-over: incomplete (the checksum line is missing)"},
      {"unknown sender", resealed(replaced(good, "from TALLYSET", "from INTRUDER")), "hand-over: unknown sending program"},
      {"data length too long", resealed(replaced(good, "\ndata ", "\ndata 9")), "hand-over: data set missing or cut short"},
      {"month out of range", resealed(replaced(good, "sessionMonth 3", "sessionMonth 13")),
       "hand-over: session value sessionMonth out of range"},
      {"preselect out of range", resealed(replaced(good, "menuPreselect 2", "menuPreselect 3")),
       "hand-over: session value menuPreselect out of range"},
      {"colour not a number", resealed(replaced(good, "colours 30,", "colours 3x,")),
       "hand-over: session colour 1 is not a number"},
      {"amount not finite", resealed(withFirstAmountBits(good, "7fc00000")), "hand-over: amounts damaged"},
      {"amount unlike the data set", resealed(withFirstAmountBits(good, "3f800000")),
       "hand-over: the exact amounts disagree with the data set"},
      {"work table value", resealed(replaced(good, "workTable 2 ", "workTable 2 nan,")),
       "hand-over: session work table row 2 missing or damaged"},
  };
  // Each case starts with empty receivers, and EXPECT lets the rest run after a failure, labelled
  // by c.what.
  for (const auto& c : cases) {
    BudgetData data;
    SessionState session;
    const Status status = parseHandOver(c.text, data, session);
    EXPECT_FALSE(status.ok) << c.what;
    EXPECT_EQ(status.message, c.message) << c.what;
  }
}

TEST(HandOver, ADamagedDataSetIsReportedByTheDataFileReader) {
  const std::string good = formatHandOver(sampleData("S"), sampleSession());
  // "S" and "W" are equally long, so the data length still fits, and resealing gets the text past
  // the checksum. What remains wrong is inside the data set.
  const std::string damaged = resealed(replaced(good, "cycle S", "cycle W"));  // the layout of another letter
  BudgetData data;
  SessionState session;
  const Status status = parseHandOver(damaged, data, session);
  EXPECT_FALSE(status.ok);
  // Only the start is held to, since the rest of the wording belongs to the data file's reader.
  EXPECT_TRUE(status.message.starts_with("hand-over")) << status.message;
}

// The caller owns the descriptor. With seal false the memfd differs from a proper hand-over in its
// seals alone.
int memfdHolding(const std::string& text, bool seal) {
  // Without MFD_ALLOW_SEALING the kernel would refuse to add seals later.
  const int fd = memfd_create("test-hand-over", MFD_ALLOW_SEALING | MFD_CLOEXEC);
  // The text must go in before the seals, as F_SEAL_WRITE forbids every later write. The file
  // offset is left at the end, so a receiver that simply read on from there would get nothing.
  EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
  if (seal) fcntl(fd, F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
  return fd;
}

// Runs receiveHandOver with "--hand-over <fd>" and returns the stop message
// ("" when it took the hand-over).
std::string receive(ScriptedSuite& s, const std::string& fdText, bool* warm = nullptr) {
  // argv takes writable char pointers, so the words are held in strings that live until the call
  // is over.
  std::string program = kSelf, option = "--hand-over", descriptor = fdText;
  char* argv[] = {program.data(), option.data(), descriptor.data(), nullptr};
  try {
    const bool result = receiveHandOver(s.suite, 3, argv);
    // Set only when nothing stopped the program. The empty return value alone does not tell a warm
    // start from a cold one.
    if (warm != nullptr) *warm = result;
    return "";
  } catch (const ProgramStop& stop) {
    return stop.message;
  }
}

// Every refused hand-over tells the user how to go on.
const std::string kWhatToDo =
    ". The switch changed nothing in BUDGDATA, which holds your last save: start tallyset or purserep "
    "again in the data directory.";

// The letter is what receiveHandOver compares, so a fresh data set is enough.
void writeDataFileOf(ScriptedSuite& s, const std::string& cycle) {
  writeFile(s.dir / "BUDGDATA", formatBudgetData(freshDataSet(cycle)));
}

TEST(SealedHandOver, IsSealedAndForThisUserAlone) {
  const int fd = sealedHandOverFd("the hand-over text");
  struct stat info {};
  ASSERT_EQ(fstat(fd, &info), 0);
  // The mask drops the file type and leaves the permission bits. They matter although the memfd
  // has no name, because an open descriptor can also be reached through /proc.
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(info.st_nlink, 0u);  // no name on any disk
  // Equality asks for just these four seals. F_SEAL_SEAL closes the set, so none can be added
  // afterwards.
  EXPECT_EQ(fcntl(fd, F_GET_SEALS), F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL);
  // With FD_CLOEXEC set, exec would close the descriptor before the started program could read it.
  EXPECT_EQ(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);  // inherited by the started program
  close(fd);
}

TEST(ReceiveHandOver, WithoutTheOptionItIsAColdStart) {
  ScriptedSuite s;
  std::string program = kSelf;
  char* argv[] = {program.data(), nullptr};
  EXPECT_FALSE(receiveHandOver(s.suite, 1, argv));
}

TEST(ReceiveHandOver, TakesASealedHandOverAndClosesIt) {
  ScriptedSuite s(testing_support::kPurserepLike);
  writeDataFileOf(s, "B");
  SessionState session = sampleSession();
  // Cleared in the sender's session, so the 1 expected below cannot simply be the sample's own
  // value carried across.
  session.handOverFlag = 0;
  const int fd = memfdHolding(formatHandOver(sampleData("B"), session), true);
  bool warm = false;
  EXPECT_EQ(receive(s, std::to_string(fd), &warm), "");
  EXPECT_TRUE(warm);
  EXPECT_EQ(s.suite.session.handOverFlag, 1);
  EXPECT_EQ(s.suite.data.items[17].itemCode, "IT17");
  EXPECT_EQ(s.suite.session.sessionDate, "03-15-92");
  // F_GETFD fails on a descriptor that is no longer open.
  EXPECT_EQ(fcntl(fd, F_GETFD), -1);  // closed
}

// The plain file and the unsealed memfd hold the same good text that is taken elsewhere, so only
// the kind of descriptor can be the reason for refusing them. The damaged one is properly sealed
// and fails on its text.
TEST(ReceiveHandOver, RefusesPlantedOrMismatchedHandOvers) {
  const std::string text = formatHandOver(sampleData("W"), sampleSession());
  testing_support::TempDir plantDir;
  writeFile(plantDir / "planted", text);
  const struct {
    const char* what;
    std::function<int()> open;
    const char* dataFileCycle;
    const char* messageStart;
  } cases[] = {
      {"plain file", [&] { return ::open((plantDir / "planted").c_str(), O_RDONLY | O_CLOEXEC); }, "W",
       "hand-over: descriptor "},
      {"unsealed memfd", [&] { return memfdHolding(text, false); }, "W", "hand-over: descriptor "},
      {"other cycle letter", [&] { return memfdHolding(text, true); }, "M",
       "hand-over: its cycle letter \"W\" is not the one of BUDGDATA (\"M\")"},
      {"damaged", [&] { return memfdHolding(text.substr(0, 100), true); }, "W",
       "hand-over: incomplete (the checksum line is missing)"},
  };
  for (const auto& c : cases) {
    ScriptedSuite s;
    writeDataFileOf(s, c.dataFileCycle);
    const int fd = c.open();
    const std::string message = receive(s, std::to_string(fd));
    // The middle of some messages holds a descriptor number that varies from run to run, so only
    // the start and the end are compared.
    EXPECT_TRUE(message.starts_with(c.messageStart)) << c.what << ": " << message;
    EXPECT_TRUE(message.ends_with(kWhatToDo)) << c.what << ": " << message;
    // The text itself carries flag 1. A 0 here shows that a refused hand-over does not leave the
    // session marked as warm.
    EXPECT_EQ(s.suite.session.handOverFlag, 0) << c.what;
  }
  ScriptedSuite s;
  // None of these is taken as a descriptor: "1" is standard output, "99999999999" does not fit an
  // int, and "7abc" would pass for 7 if the trailing letters were ignored. The message is about
  // the command line, so kWhatToDo is not added.
  for (const char* bad : {"", "x", "1", "-5", "99999999999", "7abc"})
    EXPECT_EQ(receive(s, bad),
              "hand-over: expected \"--hand-over <descriptor>\" (the programs of the suite give it when they "
              "switch; start the program without it)")
        << bad;
  // A well-formed number gets past the command line check and is refused because no such
  // descriptor is open.
  EXPECT_EQ(receive(s, "987"), "hand-over: descriptor 987 is not a sealed hand-over" + kWhatToDo);
}

// takeHandOver leaves the data file to the program, which reads it once its
// title is up: with no BUDGDATA at all the hand-over is still taken.
TEST(ReceiveHandOver, TakingTheHandOverReadsNoFile) {
  const std::string text = formatHandOver(sampleData("W"), sampleSession());
  ScriptedSuite s;
  std::string program = kSelf, option = "--hand-over",
              descriptor = std::to_string(memfdHolding(text, true));
  char* argv[] = {program.data(), option.data(), descriptor.data(), nullptr};
  EXPECT_TRUE(takeHandOver(s.suite, 3, argv));
  EXPECT_EQ(s.suite.session.handOverFlag, 1);
  EXPECT_EQ(s.suite.data.programType, "W");
  EXPECT_FALSE(std::filesystem::exists(s.dir / "BUDGDATA"));
  try {
    // This is the check that takeHandOver leaves to its caller. ADD_FAILURE is reached only if it
    // returns.
    requireSameCycleLetter("W", "M");
    ADD_FAILURE() << "another data set's letter must stop the program";
  } catch (const ProgramStop& stop) {
    EXPECT_TRUE(stop.message.starts_with("hand-over: its cycle letter \"W\" is not the one of BUDGDATA (\"M\")")) << stop.message;
  }
  EXPECT_NO_THROW(requireSameCycleLetter("S", "S"));
}

// switchProgram does not return, so the catch is the one way on and nothing needs to follow the
// try. The name is given in lower case and reported in capitals.
TEST(SwitchProgram, AMissingProgramStopsWithFileNotFound) {
  ScriptedSuite s;
  try {
    switchProgram(s.suite, "nosuchprogram");
  } catch (const ProgramStop& stop) {
    EXPECT_EQ(stop.message, "NOSUCHPROGRAM: File not found");
    return;
  }
}

// The switch for real: a child process switches to this test binary, which
// starts as the receiving program (see main below) and reports what it got.
TEST(SwitchProgram, TheStartedProgramReceivesTheHandOver) {
  ScriptedSuite s(testing_support::kTallysetLike);
  writeDataFileOf(s, "S");
  // The switch replaces the whole process, so it runs in a child and the test runner survives to
  // compare the output.
  const auto [status, output] = testing_support::runInChild([&] {
    // The started program looks for BUDGDATA and the lock in its current directory, which it
    // inherits from here.
    chdir(s.dir.path().c_str());
    s.suite.data = sampleData("S");
    s.suite.session = sampleSession();
    DataDirLock lock;
    // The lock's descriptors go into the suite so that the switch can pass them on. The lock
    // object lives to the end of this function, so the directory stays locked up to the exec.
    if (lockDataDir(s.dir.path(), lock)) s.suite.dataDirLocks = lock.descriptors();
    try {
      switchProgram(s.suite, "PROGRAM_SWITCH_TEST");
    } catch (const ProgramStop& stop) {
      std::printf("stopped: %s\n", stop.message.c_str());
    }
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
  // "IT17" and the date come from the sample values, as the data file on disk holds only a fresh
  // data set.
  EXPECT_EQ(output, "warm S IT17 03-15-92 flag 1, inherited descriptors closed, data directory lock held\n");
}

// Started by the switch above with "--hand-over <fd> --data-lock <fd>":
// adopts the lock, takes the hand-over from the current directory's BUDGDATA
// letter and prints what arrived.
int actAsReceivingProgram(int argc, char** argv) {
  console::Console con;
  Suite suite(con, testing_support::kPurserepLike);
  DataDirLock lock;
  // The lock comes first: without it the hand-over is not touched, and the exit status 1 fails the
  // test in the parent.
  if (!lockDataDirAtStart(argc, argv, lock)) return 1;
  try {
    const bool warm = receiveHandOver(suite, argc, argv);
    const int fd = std::atoi(argv[2]);
    DataDirLock intruder;  // a second program on the same directory
    std::printf("%s %s %s %s flag %d, inherited descriptors %s, data directory lock %s\n", warm ? "warm" : "cold",
                suite.data.programType.c_str(), suite.data.items[17].itemCode.c_str(),
                suite.session.sessionDate.c_str(), suite.session.handOverFlag,
                fcntl(fd, F_GETFD) == -1 ? "closed" : "open",
                lock.held() && !lockDataDir(".", intruder) ? "held" : "lost");
    return 0;
  } catch (const ProgramStop& stop) {
    std::printf("stopped: %s\n", stop.message.c_str());
    return 1;
  }
}

}  // namespace
}  // namespace core

int main(int argc, char** argv) {
  // This has to come before the test framework starts. Otherwise the binary started by the switch
  // would run all the tests again, the switch among them, instead of reporting what it received.
  if (argc >= 3 && std::string_view(argv[1]) == "--hand-over") return core::actAsReceivingProgram(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
