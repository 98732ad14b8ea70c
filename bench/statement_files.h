/*
 * A fixed-seed generator makes a run of transactions with a running balance, and two formatters
 * turn that one vector into file text, so both formats carry equal dates, amounts and
 * descriptions. Amounts stay whole cents until a formatter divides by 100 to print them. Days
 * travel as zero-based numbers and become calendar dates only in the formatters. The process
 * launcher shares no state with the rest and works on files the caller has already written.
 */
#pragma once
// Bank statements for the benchmarks: the same lines as CSV or OFX 1.02,
// a busy household's shops and its pay through a year of 2026, and `cat`
// of files started as a process as the shell would start it (their floor).
// Header-only.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; it stands outside the namespace so that it names
// the C library's variable.
extern char** environ;

namespace bench_statement {

inline constexpr const char* kShops[] = {
    "CITY ELECTRIC",    "FRESHMART GROCERY #1123", "SHELL OIL, 4471", "METRO WATER DEPT",
    "COFFEE CART",      "FIRST AUTO LOAN",         "CORNER PHARMACY", "BOOKS & MORE 8812",
    "ACME CORP PAYROLL"};
// An index into kShops, so it must move if the list is reordered.
inline constexpr int kPayroll = 8;  // the shop that is the household's pay

// The day counts from 0 for January 1, cents are negative for money going out, and the balance is
// the one after this line.
struct Generated {
  int day;
  std::string description;
  long cents;
  long balance;
};

inline std::vector<Generated> generatedLines(int count) {
  std::vector<Generated> lines;
  long balance = 250000;
  unsigned seed = 20260304;
  for (int i = 0; i < count; ++i) {
    // Unsigned arithmetic wraps, so the same count gives the same lines on every run.
    seed = seed * 1103515245u + 12345u;
    // The 9 must equal the number of entries in kShops.
    const int shop = static_cast<int>((seed >> 16) % 9);
    // Spending runs from 100 to 20099 cents, that is -1.00 to -200.99; pay is a flat 1500.00.
    const long cents = shop == kPayroll ? 150000 : -static_cast<long>(100 + (seed >> 8) % 20000);
    balance += cents;
    lines.push_back({i * 365 / count, kShops[shop], cents, balance});
  }
  return lines;
}

// Takes days 0 to 364; a larger one would run past the month table. Day 59 loses 31, then 28,
// leaving 0 in month index 2: March 1.
inline std::string dateOf(int dayOfYear, char separator, bool compact) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  while (dayOfYear >= kDays[month]) dayOfYear -= kDays[month++];
  char text[16];
  if (compact)
    std::snprintf(text, sizeof text, "2026%02d%02d", (month + 1) % 100, (dayOfYear + 1) % 100);
  else
    std::snprintf(text, sizeof text, "2026%c%02d%c%02d", separator, (month + 1) % 100, separator,
                  (dayOfYear + 1) % 100);
  return text;
}

inline std::string csvOf(const std::vector<Generated>& lines) {
  std::string text = "Date,Description,Amount,Balance\n";
  char row[200];
  for (const Generated& line : lines) {
    // The quotes keep a comma inside a description, as in "SHELL OIL, 4471", from splitting the
    // field.
    std::snprintf(row, sizeof row, "%s,\"%s\",%.2f,%.2f\n", dateOf(line.day, '-', false).c_str(),
                  line.description.c_str(), static_cast<double>(line.cents) / 100,
                  static_cast<double>(line.balance) / 100);
    text += row;
  }
  return text;
}

// Needs at least one line, since the ledger balance is taken from the last.
inline std::string ofxOf(const std::vector<Generated>& lines) {
  std::string text =
      "OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
      "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n<OFX>\n<SIGNONMSGSRSV1>\n<SONRS>\n"
      "<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n<DTSERVER>20261231\n<LANGUAGE>ENG\n</SONRS>\n"
      "</"
      "SIGNONMSGSRSV1>\n<BANKMSGSRSV1>\n<STMTTRNRS>\n<TRNUID>1\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n"
      "</STATUS>\n<STMTRS>\n<CURDEF>USD\n<BANKACCTFROM>\n<BANKID>121000248\n<ACCTID>1234567890\n"
      "<ACCTTYPE>CHECKING\n</BANKACCTFROM>\n<BANKTRANLIST>\n<DTSTART>20260101\n<DTEND>20261231\n";
  char row[300];
  int number = 0;
  for (const Generated& line : lines) {
    // The running number gives each transaction its own FITID within the file.
    std::snprintf(
        row, sizeof row,
        "<STMTTRN>\n<TRNTYPE>%s\n<DTPOSTED>%s\n<TRNAMT>%.2f\n<FITID>%08d\n<NAME>%s\n</STMTTRN>\n",
        line.cents > 0 ? "CREDIT" : "DEBIT", dateOf(line.day, '-', true).c_str(),
        static_cast<double>(line.cents) / 100, ++number, line.description.c_str());
    text += row;
  }
  char balance[120];
  std::snprintf(balance, sizeof balance,
                "</BANKTRANLIST>\n<LEDGERBAL>\n<BALAMT>%.2f\n<DTASOF>20261231\n</LEDGERBAL>\n",
                static_cast<double>(lines.back().balance) / 100);
  return text + balance + "</STMTRS>\n</STMTTRNRS>\n</BANKMSGSRSV1>\n</OFX>\n";
}

// One `cat` of the files into /dev/null, one process as the shell would
// start it; false when it did not start or did not end well.
inline bool catOf(const std::vector<std::filesystem::path>& files) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> paths;
  for (const std::filesystem::path& file : files) paths.push_back(file.string());
  std::vector<char*> argv{const_cast<char*>("cat")};
  // Pointers are taken only once paths is complete, because a growing vector may move its strings.
  // With no files, cat would read the inherited standard input instead.
  for (std::string& path : paths) argv.push_back(path.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const bool started = posix_spawnp(&child, "cat", &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  if (!started) return false;
  int status = 0;
  // Waiting also reaps the child, so repeated rounds leave no zombies behind.
  return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace bench_statement
