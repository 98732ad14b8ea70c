// The terminal backend on a pseudo-terminal: what it sends for a screen,
// that it sends only the cells that changed, and how it decodes the keys.
#include "console/ncurses_backend.h"

#include <gtest/gtest.h>
#include <termios.h>

#include <chrono>
#include <cstring>
#include <regex>
#include <stdexcept>
#include <string>

#include "console/interrupted.h"
#include "console/pseudo_terminal.h"
#include "console/screen.h"

namespace console {
namespace {

// A screen like the main menu: ten 31-character lines at column 25, rows 7..16,
// the first highlighted (white on red), the rest white on blue.
Screen menuScreen(int highlightedRow) {
  Screen screen;
  setColour(screen, 7, 1);
  clearScreen(screen);
  for (int row = 1; row <= 25; ++row) {  // a full screen of text behind the menu
    locate(screen, row, 1);
    print(screen, std::string(static_cast<size_t>(row == 25 ? 79 : 80), static_cast<char>('A' + row)));
  }
  locate(screen, 5, 38);
  print(screen, "MENU");
  for (int row = 7; row <= 16; ++row) {
    setColour(screen, 7, row == highlightedRow ? 4 : 1);
    locate(screen, row, 25);
    print(screen, "* Option line number " + std::to_string(row) + "        ");
  }
  return screen;
}

// The locale is set before the backend starts, which takes its character
// type; an empty name leaves every locale variable unset.
struct LocaleFromEnvironment {
  explicit LocaleFromEnvironment(const char* locale) {
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) unsetenv(name);
    if (*locale != '\0') setenv("LC_ALL", locale, 1);
  }
};

struct Terminal {
  explicit Terminal(const std::string& type, int rows = 25, int columns = 80,
                    const char* localeName = "C.UTF-8")
      : locale(localeName), pty(rows, columns), backend(pty.streams(type)) {}
  LocaleFromEnvironment locale;
  PseudoTerminal pty;
  NcursesBackend backend;
};

TEST(NcursesBackend, MovingTheHighlightSendsFarFewerBytesThanTheFirstDrawing) {
  Terminal terminal("xterm-256color");
  terminal.pty.takeOutput();
  terminal.backend.present(menuScreen(7));
  const std::string full = terminal.pty.takeOutput();
  terminal.backend.present(menuScreen(8));
  const std::string move = terminal.pty.takeOutput();
  terminal.backend.present(menuScreen(8));
  const std::string unchanged = terminal.pty.takeOutput();
  EXPECT_NE(full.find("MENU"), std::string::npos);
  EXPECT_NE(move.find("* Option line number 8"), std::string::npos);
  EXPECT_EQ(move.find("MENU"), std::string::npos);
  EXPECT_LT(move.size() * 8, full.size()) << "full " << full.size() << ", move " << move.size();
  EXPECT_LT(move.size(), 200u);
  EXPECT_EQ(unchanged.size(), 0u);
}

TEST(NcursesBackend, ShowsPcCharactersAsUnicodeAndTheArrowsAsArrows) {
  Terminal terminal("xterm-256color");
  Screen screen;
  locate(screen, 23, 1);
  print(screen, "Use \x18 and \x19 arrows \xC9\xCD\xBB \x9C");
  terminal.backend.present(screen);
  const std::string out = terminal.pty.takeOutput();
  EXPECT_NE(out.find("Use \u2191 and \u2193 arrows \u2554\u2550\u2557 \u00A3"), std::string::npos);
}

// The characters of terminal output with the control sequences left out and
// the runs in the terminal's line-drawing set (SO/SI or ESC ( 0 / ESC ( B)
// in brackets.
std::string shownCharacters(const std::string& out) {
  std::string shown;
  bool lineDrawing = false;
  bool shownInLineDrawing = false;
  for (size_t i = 0; i < out.size(); ++i) {
    const char ch = out[i];
    if (ch == '\x0e' || ch == '\x0f') {
      lineDrawing = ch == '\x0e';
    } else if (ch == '\x1b' && i + 1 < out.size() && out[i + 1] == '[') {
      for (i += 2; i < out.size() && (out[i] < 0x40 || out[i] > 0x7e); ++i) {
      }
    } else if (ch == '\x1b' && i + 2 < out.size() && out[i + 1] == '(') {
      lineDrawing = out[i + 2] == '0';
      i += 2;
    } else if (ch == '\x1b') {
      ++i;
    } else if (static_cast<unsigned char>(ch) >= 0x20) {
      if (lineDrawing != shownInLineDrawing) shown += lineDrawing ? '[' : ']';
      shownInLineDrawing = lineDrawing;
      shown += ch;
    }
  }
  return shown;
}

// Where the locale cannot show them (LC_ALL=C), the PC characters outside
// ASCII go out as the terminal's line-drawing characters, or as the ASCII
// stand-ins where it has none: never as UTF-8 bytes.
TEST(NcursesBackend, ANonUtf8LocaleGetsLineDrawingOrAsciiInsteadOfUtf8) {
  const struct {
    const char* locale;
    const char* terminalType;
    std::string expected;
  } cases[] = {
      {"C", "screen", "Use [-] and [.] arrows [lqk] [}] ?"},
      {"C", "vt100", "Use ^ and v arrows [lqk] [}] ?"},
      {"C.UTF-8", "screen", "Use \u2191 and \u2193 arrows \u2554\u2550\u2557 \u00A3 \u00E9"},
      // named but not installed: the terminal was still said to write UTF-8
      {"xx_XX.UTF-8", "screen", "Use \u2191 and \u2193 arrows \u2554\u2550\u2557 \u00A3 \u00E9"},
      // no locale named at all: a terminal of today, taken to write UTF-8
      {"", "screen", "Use \u2191 and \u2193 arrows \u2554\u2550\u2557 \u00A3 \u00E9"},
  };
  for (const auto& c : cases) {
    Terminal terminal(c.terminalType, 25, 80, c.locale);
    Screen screen;
    locate(screen, 23, 1);
    print(screen, "Use \x18 and \x19 arrows \xC9\xCD\xBB \x9C \x82");
    terminal.pty.takeOutput();
    terminal.backend.present(screen);
    const std::string out = terminal.pty.takeOutput();
    EXPECT_NE(shownCharacters(out).find(c.expected), std::string::npos)
        << c.locale << " " << c.terminalType << ": " << testing::PrintToString(out);
    if (std::string(c.locale) == "C") {
      for (const char ch : out) ASSERT_LT(static_cast<unsigned char>(ch), 0x80) << c.terminalType;
    }
  }
}

struct ColourCase {
  const char* terminalType;
  int fg, bg;
  std::string expected;  // in the bytes sent for a cell of that colour
};

TEST(NcursesBackend, MapsThePcColoursOntoTheTerminal) {
  const ColourCase cases[] = {
      {"xterm-256color", 1, 0, "\x1b[34m"},   // blue
      {"xterm-256color", 6, 0, "\x1b[33m"},   // brown
      {"xterm-256color", 3, 4, "\x1b[41m"},   // red background
      {"xterm-256color", 14, 0, "\x1b[93m"},  // yellow: bright brown among 16 colours
      {"xterm-256color", 28, 0, "\x1b[0;5m"},   // 16..31 blink
      {"xterm", 9, 0, "\x1b[0;1m"},             // 8 colours: bright shows bold
      {"xterm", 9, 0, "\x1b[34m"},
  };
  for (const auto& c : cases) {
    Terminal terminal(c.terminalType);
    Screen screen;
    locate(screen, 3, 3);
    setColour(screen, c.fg, c.bg);
    print(screen, "X");
    terminal.pty.takeOutput();
    terminal.backend.present(screen);
    const std::string out = terminal.pty.takeOutput();
    EXPECT_NE(out.find(c.expected), std::string::npos) << testing::PrintToString(out) << c.terminalType << " fg " << c.fg << " bg " << c.bg;
  }
}

TEST(NcursesBackend, BlackOnBlackStaysBlackOnEightColourTerminals) {
  Terminal terminal("screen");
  Screen screen;
  setColour(screen, 8, 0);  // grey on black: black drawn bold
  locate(screen, 2, 2);
  print(screen, "G");
  terminal.pty.takeOutput();
  terminal.backend.present(screen);
  const std::string out = terminal.pty.takeOutput();
  EXPECT_NE(out.find("\x1b[30m"), std::string::npos);
  EXPECT_NE(out.find("\x1b[40m"), std::string::npos);
  terminal.backend.suspend();
  // Its own colours back: the last colours sent are the terminal's own.
  const std::string all = out + terminal.pty.takeOutput();
  ASSERT_NE(all.rfind("\x1b[39;49m"), std::string::npos);
  EXPECT_GT(all.rfind("\x1b[39;49m"), all.rfind("\x1b[40m"));
}

// The first drawing starts from the cleared terminal, which keeps the
// terminal's own colours: no cell is sent in a colour the screen does not
// have (black here), before or around the page, and a terminal that cannot
// erase in colour (screen) gets each cell once.
TEST(NcursesBackend, TheFirstDrawingSendsThePageOnceOverTheTerminalsOwnColours) {
  for (const char* type : {"screen", "xterm-256color"}) {
    for (const int rows : {25, 30}) {
      Terminal terminal(type, rows, rows == 25 ? 80 : 100);
      Screen screen;
      setColour(screen, 15, 1);
      clearScreen(screen);
      locate(screen, 5, 38);
      print(screen, "MENU");
      terminal.pty.takeOutput();
      terminal.backend.present(screen);
      const std::string out = terminal.pty.takeOutput();
      EXPECT_EQ(out.find("\x1b[40m"), std::string::npos)
          << type << " " << rows << " rows: " << testing::PrintToString(out);
      EXPECT_NE(shownCharacters(out).find("MENU"), std::string::npos) << type;
      EXPECT_LT(out.size(), size_t{kRows * kColumns + 400}) << type << " " << rows << " rows";
    }
  }
}

// With 8 colours and pair 0 left to the terminal, white on white shows its
// glyph hidden in black on white, and bright white on white readable in bold.
TEST(NcursesBackend, WhiteOnWhiteOnEightColourTerminals) {
  const struct {
    int fg;
    bool glyphShown;
  } cases[] = {{7, false}, {15, true}};
  for (const auto& c : cases) {
    Terminal terminal("xterm");
    Screen screen;
    setColour(screen, c.fg, 7);
    locate(screen, 2, 2);
    print(screen, "W");
    terminal.pty.takeOutput();
    terminal.backend.present(screen);
    const std::string out = terminal.pty.takeOutput();
    EXPECT_EQ(shownCharacters(out).find('W') != std::string::npos, c.glyphShown) << c.fg;
    EXPECT_NE(out.find("\x1b[30m\x1b[47m"), std::string::npos)
        << c.fg << testing::PrintToString(out);
  }
}

// The attributes (bold, blink, reverse) in force where a glyph is sent: the
// select-graphic-rendition sequences before it, applied in order.
std::string attributesOf(const std::string& out, char glyph) {
  bool bold = false, blink = false, reverse = false;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out[i] == glyph) break;
    if (out[i] != '\x1b' || i + 1 >= out.size() || out[i + 1] != '[') continue;
    size_t end = i + 2;
    while (end < out.size() && (out[end] < 0x40 || out[end] > 0x7e)) ++end;
    if (end >= out.size() || out[end] != 'm') continue;
    std::string params = out.substr(i + 2, end - i - 2) + ";";
    for (size_t at = 0, next; (next = params.find(';', at)) != std::string::npos; at = next + 1) {
      const std::string param = params.substr(at, next - at);
      if (param.empty() || param == "0") bold = blink = reverse = false;
      if (param == "1") bold = true;
      if (param == "5") blink = true;
      if (param == "7") reverse = true;
      if (param == "22") bold = false;
      if (param == "25") blink = false;
      if (param == "27") reverse = false;
    }
    i = end;
  }
  std::string shown =
      std::string(bold ? "bold " : "") + (blink ? "blink " : "") + (reverse ? "reverse " : "");
  return shown.empty() ? "plain" : shown.substr(0, shown.size() - 1);
}

// A terminal without colours keeps the colour pairs apart by attributes
// measured against the page's ordinary text (the suite's colours: bright
// white on blue), which shows plain.
TEST(NcursesBackend, WithoutColoursThePairsDifferByAttributesFromThePlainText) {
  const struct {
    const char* what;
    int fg, bg;
    std::string attributes;
    std::string onXtermMono;  // which cannot blink
  } cases[] = {
      {"ordinary text", 15, 1, "plain", "plain"},
      {"highlight: a background of its own", 14, 4, "bold reverse", "bold reverse"},
      {"banner: the same foreground", 15, 4, "reverse", "reverse"},
      {"blinking marker on the page's background", 30, 1, "bold blink", "bold"},
      {"prompt on black", 14, 0, "bold", "bold"},
  };
  for (const std::string type : {"xterm-mono", "vt100"}) {
    for (const auto& c : cases) {
      Terminal terminal(type);
      Screen screen;
      setPlainColours(screen, 15, 1);
      setColour(screen, 15, 1);
      clearScreen(screen);
      setColour(screen, c.fg, c.bg);
      locate(screen, 3, 3);
      print(screen, "X");
      terminal.pty.takeOutput();
      terminal.backend.present(screen);
      const std::string out = terminal.pty.takeOutput();
      EXPECT_EQ(attributesOf(out, 'X'), type == "vt100" ? c.attributes : c.onXtermMono)
          << type << ", " << c.what << ": " << testing::PrintToString(out);
    }
  }
}

// NO_COLOR set and not empty: a colour terminal gets the page of a terminal
// without colours (no colour is sent, the highlight reversed); set but empty
// it asks nothing.
TEST(NcursesBackend, NoColorDrawsAsATerminalWithoutColours) {
  const struct {
    const char* noColour;
    bool coloursSent;
    std::string highlight;
  } cases[] = {{"1", false, "bold reverse"}, {"", true, "plain"}};
  for (const auto& c : cases) {
    setenv("NO_COLOR", c.noColour, 1);
    Terminal terminal("xterm-256color");
    unsetenv("NO_COLOR");
    Screen screen;
    setPlainColours(screen, 15, 1);
    setColour(screen, 15, 1);
    clearScreen(screen);
    setColour(screen, 14, 4);
    locate(screen, 7, 25);
    print(screen, "X");
    terminal.pty.takeOutput();
    terminal.backend.present(screen);
    const std::string out = terminal.pty.takeOutput();
    // A colour of select graphic rendition: 30..49, 90..107.
    static const std::regex colour("\x1b\\[([0-9;]*;)?(3[0-9]|4[0-9]|9[0-7]|10[0-7])(;[0-9;]*)?m");
    const bool coloured = std::regex_search(out, colour);
    EXPECT_EQ(coloured, c.coloursSent)
        << "NO_COLOR=" << c.noColour << ": " << testing::PrintToString(out);
    EXPECT_EQ(attributesOf(out, 'X'), c.highlight) << "NO_COLOR=" << c.noColour;
  }
}

TEST(NcursesBackend, WithoutColoursANewPlainPairRedrawsTheScreen) {
  Terminal terminal("xterm-mono");
  Screen screen;
  setColour(screen, 15, 1);
  locate(screen, 3, 3);
  print(screen, "X");
  terminal.backend.present(screen);  // plain pair still 7 on 0: X is bold and reversed
  terminal.pty.takeOutput();
  setPlainColours(screen, 15, 1);
  terminal.backend.present(screen);
  const std::string out = terminal.pty.takeOutput();
  EXPECT_EQ(attributesOf(out, 'X'), "plain") << testing::PrintToString(out);
}

struct KeyCase {
  const char* typed;
  std::string key;
};

TEST(NcursesBackend, DecodesTheKeysOfXtermLikeTerminals) {
  const KeyCase cases[] = {
      {"\x1b[A", std::string("\0H", 2)},  {"\x1bOA", std::string("\0H", 2)},
      {"\x1b[B", std::string("\0P", 2)},  {"\x1bOB", std::string("\0P", 2)},
      {"\x1b[D", std::string("\0K", 2)},  {"\x1b[C", std::string("\0M", 2)},
      {"\r", "\r"},                       {"\n", "\r"},
      {"\x7f", "\b"},                     {"\b", "\b"},
      {"y", "y"},                         {"Z", "Z"},
      {"\"", "\""},                       {"\xC3\xA9", "\x82"},  // typed e-acute: its PC character
      {"\x1b[24~", std::string(1, kPrintScreenKey)},  // F12
      {"\x10", std::string(1, kPrintScreenKey)},      // Ctrl-P
      {"\x1bOP", std::string("\0;", 2)},              // F1, scan code 59
      {"\x1b[5~", std::string("\0I", 2)},             // Page Up, 73
      {"\x1b[3~", std::string("\0S", 2)},             // Delete, 83
      {"\xE2\x82\xAC" "x", "x"},                      // the euro sign has no PC character
      {"\x1b[1;5A" "x", "x"},                          // Ctrl-Up has no PC key
  };
  Terminal terminal("xterm-256color");
  const Screen screen;
  for (const auto& c : cases) {
    terminal.pty.type(c.typed);
    EXPECT_EQ(terminal.backend.readKey(screen), c.key) << "typed " << testing::PrintToString(c.typed);
  }
}

// A terminal that cannot position the cursor is refused as an unknown one
// is, before anything is sent to it and before its mode is changed.
TEST(NcursesBackend, RefusesTerminalsThatCannotPositionTheCursor) {
  for (const char* type : {"dumb", "no-such-terminal-type"}) {
    PseudoTerminal pty(25, 80);
    const TerminalStreams streams = pty.streams(type);
    termios before{};
    ASSERT_EQ(tcgetattr(fileno(streams.output), &before), 0);
    try {
      NcursesBackend backend(streams);
      ADD_FAILURE() << type << " was taken";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "the terminal cannot be used (check TERM)") << type;
    }
    termios after{};
    ASSERT_EQ(tcgetattr(fileno(streams.output), &after), 0);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0)
        << type << ": the terminal mode changed";
    EXPECT_EQ(pty.takeOutput(), "") << type;
  }
}

TEST(NcursesBackend, ANonUtf8LocalePassesOverTypedBytesThatAreNoCharacter) {
  Terminal terminal("screen", 25, 80, "C");
  terminal.pty.type(
      "\xE2\x82\xAC\xF0\x9F\x98\x80"
      "x\x1b[A");  // the euro sign and an emoji in UTF-8
  EXPECT_EQ(terminal.backend.readKey(Screen{}), "x");
  EXPECT_EQ(terminal.backend.readKey(Screen{}), std::string("\0H", 2));
}

TEST(NcursesBackend, CtrlCInterrupts) {
  Terminal terminal("xterm-256color");
  terminal.pty.type("\x03");
  EXPECT_THROW(terminal.backend.readKey(Screen{}), Interrupted);
}

TEST(NcursesBackend, KeyWaitingWaitsWithoutTakingTheKey) {
  Terminal terminal("xterm-256color");
  const Screen screen;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(terminal.backend.keyWaiting(screen, 150));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(140));
  terminal.pty.type("x\x1b[A");
  EXPECT_TRUE(terminal.backend.keyWaiting(screen, 1000));
  EXPECT_TRUE(terminal.backend.keyWaiting(screen, 0));
  EXPECT_EQ(terminal.backend.readKey(screen), "x");
  EXPECT_EQ(terminal.backend.readKey(screen), std::string("\0H", 2));
}

TEST(NcursesBackend, ASmallTerminalShowsTheSizeRequestUntilItIsEnlarged) {
  Terminal terminal("xterm-256color", 24, 80);
  Screen screen;
  locate(screen, 1, 1);
  print(screen, "Screen text");
  terminal.backend.present(screen);
  std::string out = terminal.pty.takeOutput();
  EXPECT_NE(out.find("Please make the terminal at least 80 columns by 25 rows"), std::string::npos);
  EXPECT_EQ(out.find("Screen text"), std::string::npos);

  terminal.pty.type("a");  // typed while the screen cannot be seen: not taken
  EXPECT_FALSE(terminal.backend.keyWaiting(screen, 100));
  terminal.pty.resize(25, 80);
  terminal.pty.type("b");
  EXPECT_EQ(terminal.backend.readKey(screen), "b");
  out = terminal.pty.takeOutput();
  EXPECT_NE(out.find("Screen text"), std::string::npos);
}

TEST(NcursesBackend, SuspendGivesTheTerminalBackAndPresentTakesItAgain) {
  Terminal terminal("xterm-256color");
  Screen screen;
  locate(screen, 4, 4);
  print(screen, "Kept");
  terminal.backend.present(screen);
  terminal.pty.takeOutput();
  terminal.backend.suspend();
  terminal.backend.suspend();
  const std::string left = terminal.pty.takeOutput();
  EXPECT_NE(left.find("\x1b[?1049l"), std::string::npos);  // the normal screen is back
  terminal.backend.present(screen);
  EXPECT_NE(terminal.pty.takeOutput().find("Kept"), std::string::npos);  // redrawn whole
  EXPECT_NE(terminal.backend.leaveSequence().find("\x1b[?1049l"), std::string::npos);
}

}  // namespace
}  // namespace console
