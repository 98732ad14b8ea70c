// The History page of the fixture journal as a terminal gets it: the bytes
// the terminal backend sends for the page in a UTF-8 locale, in the C locale
// and on a terminal without colours (tests/e2e/history_test.sh shows the
// same in tmux).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <regex>
#include <string>

#include "budget_session/history_screen.h"
#include "budget_session/session_test_fixture.h"
#include "console/ncurses_backend.h"
#include "console/pseudo_terminal.h"
#include "core/journal_history_test_fixture.h"

namespace budget {
namespace {

// The months page of the fixture journal, as the screen holds it.
console::Screen monthsPage() {
  test_support::SessionFixture f;
  testing_support::writeFile(f.dir / "BUDGLOG.journal", core::history_fixture::journal());
  f.keys.type("M");
  EXPECT_FALSE(f.step(runHistoryStep));
  return f.con.screen;
}

// What the backend sends for the page on a terminal of the type, in the locale.
std::string sentFor(const console::Screen& page, const char* terminalType, const char* locale) {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) unsetenv(name);
  setenv("LC_ALL", locale, 1);
  console::PseudoTerminal pty(25, 80);
  console::NcursesBackend backend(pty.streams(terminalType));
  pty.takeOutput();
  backend.present(page);
  return pty.takeOutput();
}

constexpr std::string_view kFilled = "\u2588", kTrack = "\u2500", kOver = "\u2593";

size_t countOf(const std::string& text, std::string_view piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
    ++count;
  return count;
}

TEST(HistoryOnTerminals, Utf8ShowsTheBlocksLinesAndShades) {
  const std::string sent = sentFor(monthsPage(), "xterm-256color", "C.UTF-8");
  // The fixture's page: 19 bars of the items and two rows below, each glyph
  // of them once a column (the over parts: INS in October, GROC in
  // November).
  EXPECT_EQ(countOf(sent, kOver), 3u + 1u) << testing::PrintToString(sent);
  EXPECT_GT(countOf(sent, kFilled), 60u);
  EXPECT_GT(countOf(sent, kTrack), 20u);
}

TEST(HistoryOnTerminals, TheCLocaleGetsTheTerminalsLineDrawingAndNoUtf8) {
  const std::string sent = sentFor(monthsPage(), "xterm-256color", "C");
  for (const char c : sent) ASSERT_LT(static_cast<unsigned char>(c), 0x80);
  // xterm's line drawing goes in with ESC ( 0: a line is "q", a
  // checkerboard "a"; xterm has no block there, so curses sends "#" for it.
  // MISC's January: half its share, "##" then two lines; INS's October: a
  // block, then three over the share (in the marker's colour and blinking).
  const auto holds = [&sent](const char* pattern) {
    return std::regex_search(sent, std::regex(pattern));
  };
  const char* const colours = "(\x1b\\[[0-9;]*m)*";  // what sets the colours in between
  EXPECT_TRUE(holds((std::string(" ##\x1b\\(0") + colours + "qq\x1b\\(B").c_str()))
      << testing::PrintToString(sent);
  EXPECT_TRUE(holds((std::string(" #\x1b\\(0") + colours + "aaa\x1b\\(B").c_str()))
      << testing::PrintToString(sent);
}

TEST(HistoryOnTerminals, WithoutColoursTheOverPartIsBoldInAGlyphOfItsOwn) {
  const std::string sent = sentFor(monthsPage(), "xterm-mono", "C.UTF-8");
  EXPECT_FALSE(std::regex_search(sent, std::regex("\x1b\\[[0-9;]*(3|4|9|10)[0-7]m")))
      << "no colour on a monochrome terminal: " << testing::PrintToString(sent);
  // Each run of the over glyph follows a bold.
  size_t runs = 0;
  for (size_t at = sent.find(kOver); at != std::string::npos;
       at = sent.find(kOver, at + kOver.size())) {
    if (at >= 4 && sent.compare(at - kOver.size(), kOver.size(), kOver) == 0) continue;
    const std::string before = sent.substr(at >= 16 ? at - 16 : 0, at >= 16 ? 16 : at);
    EXPECT_NE(before.find("\x1b[1m"), std::string::npos) << testing::PrintToString(before);
    ++runs;
  }
  EXPECT_EQ(runs, 2u) << testing::PrintToString(sent);
}

}  // namespace
}  // namespace budget
