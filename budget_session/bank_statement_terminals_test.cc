// The Bank Statement page on a terminal without colours: the cursor's row
// and the rows with no item must still stand out, in reverse video and in
// bold, since the colours that mark them are not there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <regex>
#include <string>

#include "budget_session/bank_statement_screen.h"
#include "budget_session/session_test_fixture.h"
#include "console/ncurses_backend.h"
#include "console/pseudo_terminal.h"

namespace budget {
namespace {

TEST(BankStatementOnTerminals, WithoutColoursTheCursorIsReversedAndALineWithNoItemBold) {
  test_support::SessionFixture f;
  std::ofstream(f.dir / "january.csv") << "Date,Description,Amount\n"
                                          "2027-01-08,ACME PAYROLL,500.00\n"
                                          "2027-01-10,ODD SHOP,-7.25\n";
  f.keys.type("\r");
  ASSERT_FALSE(f.step(runBankStatementStep)) << f.dump();

  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) unsetenv(name);
  setenv("LC_ALL", "C.UTF-8", 1);
  console::PseudoTerminal pty(25, 80);
  console::NcursesBackend backend(pty.streams("xterm-mono"));
  pty.takeOutput();
  backend.present(f.con.screen);
  const std::string sent = pty.takeOutput();
  EXPECT_FALSE(std::regex_search(sent, std::regex("\x1b\\[[0-9;]*(3|4|9|10)[0-7]m")))
      << "no colour on a monochrome terminal: " << testing::PrintToString(sent);
  // The attributes (the last SGR sequence) set before each row's description.
  const auto attributesBefore = [&sent](const std::string& text) {
    const size_t at = sent.find(text);
    EXPECT_NE(at, std::string::npos) << text;
    const std::regex sgr("\x1b\\[[0-9;]*m");
    std::string last;
    for (auto it = std::sregex_iterator(sent.begin(), sent.begin() + static_cast<long>(at), sgr);
         it != std::sregex_iterator(); ++it)
      last = it->str();
    return last;
  };
  EXPECT_NE(attributesBefore("ACME PAYROLL").find('7'), std::string::npos)
      << "the cursor's row in reverse video: " << testing::PrintToString(sent);
  EXPECT_NE(attributesBefore("ODD SHOP").find('1'), std::string::npos)
      << "the line with no item in bold: " << testing::PrintToString(sent);
}

}  // namespace
}  // namespace budget
