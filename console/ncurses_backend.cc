#include "console/ncurses_backend.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <signal.h>
#include <term.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cwchar>
#include <stdexcept>

#include "console/cp437.h"
#include "console/interrupted.h"

namespace console {

namespace {

struct Glyph {
  wchar_t ch;
  attr_t attrs;  // A_ALTCHARSET for a line-drawing character
};

struct Rendition {
  attr_t attrs = A_NORMAL;
  short pair = 0;
  bool hidesGlyph = false;  // the cell shows as a blank
  short fg = 0;             // the pair's colours, given to init_pair
  short bg = 0;
  cchar_t blank{};   // a blank in these colours and attributes
  chtype plain = 0;  // the attributes and colour pair for a plain character
};

// A cell's colours as an index of NcursesBackend::Curses::renditions:
// foreground 0..31 (16..31 blink), background 0..7.
constexpr size_t kColourCombinations = 32 * 8;
size_t colourIndex(const Cell& cell) {
  return static_cast<size_t>(cell.fg & 31) * 8 + (cell.bg & 7);
}

}  // namespace

struct NcursesBackend::Curses {
  SCREEN* screen = nullptr;
  enum class Colours { None, Eight, Sixteen } colours = Colours::None;
  bool multibyte = true;  // the locale has characters of more than one byte (UTF-8)
  // Without colours: the colour pair shown plain (Screen::plainFg, plainBg).
  int plainFg = 7;
  int plainBg = 0;
  // How each PC character and each colour combination is shown, worked out
  // once: a screen has 2,000 cells and every one goes through both tables.
  std::array<Glyph, 256> glyphs{};
  std::array<Rendition, kColourCombinations> renditions{};
  // Colour pairs are given to curses when first drawn: a screen uses a few of
  // the 128, and setting up each costs about as much as drawing a row.
  std::array<bool, 256> pairReady{};
};

namespace {

constexpr std::string_view kSizeRequest = "Please make the terminal at least 80 columns by 25 rows";
constexpr int kEscapeDelayMs = 25;
constexpr wint_t kSuspendKey = 26;  // Ctrl-Z
constexpr const char* kUnusableTerminal = "the terminal cannot be used (check TERM)";

// The terminal's colour numbers of the PC colours 0..7 (black, blue, green,
// cyan, red, magenta, brown, white); the bright forms 8..15 add 8.
constexpr short kCursesOfPc[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

short cursesColour(int pc) {
  return static_cast<short>(kCursesOfPc[pc & 7] + ((pc & 8) != 0 ? 8 : 0));
}

// Colour pairs: with 16 colours one pair for each of the 16 x 8 foreground
// and background pairs (1 + fg * 8 + bg); with 8 colours 8 x 8 pairs and the
// bright foregrounds drawn bold.
short pairNumber(int fg, int bg) {
  return static_cast<short>(1 + fg * 8 + bg);
}

// The first locale the environment names for the character type.
std::string requestedLocale() {
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return {};
}

bool namesUtf8(std::string name) {
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
}

// Only the character type is taken from the environment, so that the
// terminal gets the characters its locale can show: the number formats of
// the programs must stay those of the "C" locale. Where no locale is named at
// all, or a UTF-8 one that is not installed, the terminal is taken to write
// UTF-8 (C.UTF-8), as terminals do.
void takeCharacterType() {
  const std::string requested = requestedLocale();
  if (!requested.empty() && std::setlocale(LC_CTYPE, "") != nullptr) return;
  if ((requested.empty() || namesUtf8(requested)) && std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr)
    return;
  std::setlocale(LC_CTYPE, "C");
}

// Arrow, editing and function keys in both the normal and the keypad forms
// that xterm-like terminals and tmux send, so that either form is decoded.
void defineTerminalKeys() {
  static const struct {
    const char* sequence;
    int key;
  } keys[] = {
      {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},    {"\033[C", KEY_RIGHT},
      {"\033[D", KEY_LEFT},    {"\033OA", KEY_UP},      {"\033OB", KEY_DOWN},
      {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},    {"\033[H", KEY_HOME},
      {"\033[F", KEY_END},     {"\033OH", KEY_HOME},    {"\033OF", KEY_END},
      {"\033[1~", KEY_HOME},   {"\033[4~", KEY_END},    {"\033[2~", KEY_IC},
      {"\033[3~", KEY_DC},     {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},
      {"\033OM", KEY_ENTER},   {"\033OP", KEY_F(1)},    {"\033OQ", KEY_F(2)},
      {"\033OR", KEY_F(3)},    {"\033OS", KEY_F(4)},    {"\033[15~", KEY_F(5)},
      {"\033[17~", KEY_F(6)},  {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)},
      {"\033[20~", KEY_F(9)},  {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)},
      {"\033[24~", KEY_F(12)}, {"\033[Z", KEY_BTAB},
  };
  for (const auto& entry : keys) define_key(entry.sequence, entry.key);
}

std::string capability(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

std::string extendedKey(int scanCode) {
  return std::string(1, '\0') + static_cast<char>(scanCode);
}

// The PC scan code of a curses function key; 0 for keys without one.
int scanCodeOf(int key) {
  if (key >= KEY_F(1) && key <= KEY_F(10)) return 59 + (key - KEY_F(1));
  switch (key) {
    case KEY_UP:
      return 72;
    case KEY_DOWN:
      return 80;
    case KEY_LEFT:
      return 75;
    case KEY_RIGHT:
      return 77;
    case KEY_HOME:
      return 71;
    case KEY_END:
      return 79;
    case KEY_PPAGE:
      return 73;
    case KEY_NPAGE:
      return 81;
    case KEY_IC:
      return 82;
    case KEY_DC:
      return 83;
    case KEY_BTAB:
      return 15;
    case KEY_F(11):
      return 133;
    default:
      return 0;
  }
}

std::optional<std::string> decodeFunctionKey(int key) {
  if (key == KEY_ENTER) return "\r";
  if (key == KEY_BACKSPACE) return "\b";
  if (key == KEY_F(12)) return std::string(1, kPrintScreenKey);
  const int scanCode = scanCodeOf(key);
  if (scanCode == 0) return std::nullopt;
  return extendedKey(scanCode);
}

// One character typed: control keys as the PC keyboard gives them, Ctrl-C as
// an interrupt, Ctrl-P as the print key, typed Unicode as its PC character.
std::optional<std::string> decodeCharacter(wint_t ch) {
  if (ch == 3) throw Interrupted{};
  if (ch == '\n' || ch == '\r') return "\r";
  if (ch == 127 || ch == 8) return "\b";
  if (ch == 0) return std::nullopt;
  if (ch < 32) return std::string(1, static_cast<char>(ch));  // Esc, Tab, Ctrl-P (print) ...
  const auto pc = pcCharOfTyped(static_cast<char32_t>(ch));
  if (!pc) return std::nullopt;
  return std::string(1, static_cast<char>(*pc));
}

// How a PC character is sent: its Unicode form where the locale can show it;
// else the terminal's own line-drawing character (curses gives an ASCII
// stand-in such as "^" and "v" for the arrows where the terminal has none);
// else "?".
Glyph glyphOf(std::uint8_t pcChar) {
  const auto code = static_cast<wchar_t>(unicodeOfPcChar(pcChar));
  if (wcwidth(code) == 1) return {code, A_NORMAL};
  if (const auto letter = lineDrawingOfPcChar(pcChar)) {
    const chtype acs = NCURSES_ACS(*letter);
    return {static_cast<wchar_t>(acs & A_CHARTEXT), static_cast<attr_t>(acs & A_ALTCHARSET)};
  }
  return {L'?', A_NORMAL};
}

using Colours = decltype(NcursesBackend::Curses::colours);

// One key where the locale has one byte per character (such as "C"): a byte
// that is no character of it (UTF-8 typed where the locale is "C") is passed
// over on its own, where the wide reading would wait for more bytes and
// swallow the keys typed after it.
int getSingleByteKey(wint_t& ch) {
  const int got = wgetch(stdscr);
  if (got == ERR) return ERR;
  if (got >= KEY_MIN) {
    ch = static_cast<wint_t>(got);
    return KEY_CODE_YES;
  }
  ch = btowc(got);
  if (ch == WEOF) ch = 0;  // no character: decoded as nothing
  return OK;
}

// Looks the terminal type up without starting curses, which would change the
// terminal's mode: a type that is unknown or cannot position the cursor (such
// as "dumb") could only show a blank screen that waits for keys.
bool canPositionCursor(const char* type, int outputFd) {
  int status = 0;
  if (setupterm(type, outputFd, &status) != OK) return false;
  const bool positions = !capability("cup").empty();
  del_curterm(cur_term);
  return positions;
}

// With 8 colours and 64 pairs, pair 0 stays the terminal's own colours (see
// setUpColours), which leaves 63 numbers for the 64 pairs of 8 foregrounds
// and 8 backgrounds: white on white gives its number to black on black, and
// is drawn as black on white with its glyph hidden, as any glyph in its own
// background is (its bright form, bold, stays readable).
constexpr int kWhite = 7;
short eightColourPair(int fg, int bg) {
  if (fg == 0 && bg == 0) return kWhite * 8 + kWhite;
  if (fg == kWhite && bg == kWhite) return kWhite;
  return static_cast<short>(fg * 8 + bg);
}

// Pair 0 is left to the terminal's own colours (use_default_colors), so that
// the cleared screen, and all a terminal larger than 80x25 shows outside the
// page, keep them; the PC colour pairs are numbered from 1.
// The pairs themselves are set up as they are first drawn (drawRun).
// NO_COLOR set and not empty (no-color.org) asks for the page of a terminal
// without colours, whatever the terminal could show.
bool coloursRefused() {
  const char* noColour = std::getenv("NO_COLOR");
  return noColour != nullptr && *noColour != '\0';
}

void setUpColours(NcursesBackend::Curses& curses) {
  if (coloursRefused() || !has_colors() || start_color() == ERR) return;
  use_default_colors();
  if (COLORS >= 16 && COLOR_PAIRS > pairNumber(15, 7)) {
    curses.colours = Colours::Sixteen;
  } else if (COLORS >= 8 && COLOR_PAIRS >= 64) {
    curses.colours = Colours::Eight;
  }
}

// Without colours the pairs are kept apart by attributes, measured against
// the page's ordinary text, which shows plain: a background of its own
// (other than black, the terminal's usual one) shows reversed, a foreground
// of its own bold; so a highlight bar is reversed and a marker bold. A glyph
// in its own background colour stays hidden.
void monochromeRendition(const Cell& cell, const NcursesBackend::Curses& curses, Rendition& shown) {
  const int fg = cell.fg & 15;
  const int bg = cell.bg & 7;
  if (bg != (curses.plainBg & 7) && bg != 0) shown.attrs |= A_REVERSE;
  if (fg != (curses.plainFg & 15)) shown.attrs |= A_BOLD;
  shown.hidesGlyph = fg == bg;
}

// The attributes and colour pair that show one cell: foreground 16..31
// blinks; without 16 colours the bright foregrounds are bold.
Rendition renditionOf(const Cell& cell, const NcursesBackend::Curses& curses) {
  const int fg = cell.fg & 15;
  const int bg = cell.bg & 7;
  Rendition shown;
  if ((cell.fg & 16) != 0) shown.attrs |= A_BLINK;
  switch (curses.colours) {
    case Colours::Sixteen:
      shown.pair = pairNumber(fg, bg);
      shown.fg = cursesColour(fg);
      shown.bg = cursesColour(bg);
      break;
    case Colours::Eight:
      shown.pair = eightColourPair(fg & 7, bg);
      if (fg >= 8) shown.attrs |= A_BOLD;
      shown.hidesGlyph = fg == kWhite && bg == kWhite;
      // White on white (also bright white on white) has no pair of its own:
      // its pair is black on white's.
      shown.fg = cursesColour((fg & 7) == kWhite && bg == kWhite ? 0 : fg & 7);
      shown.bg = cursesColour(bg);
      break;
    case Colours::None:
      monochromeRendition(cell, curses, shown);
      break;
  }
  return shown;
}

void workOutRenditions(NcursesBackend::Curses& curses) {
  for (size_t index = 0; index < kColourCombinations; ++index) {
    const Cell cell{' ', static_cast<std::uint8_t>(index / 8),
                    static_cast<std::uint8_t>(index % 8)};
    Rendition& rendition = curses.renditions[index];
    rendition = renditionOf(cell, curses);
    const wchar_t blank[2] = {L' ', L'\0'};
    setcchar(&rendition.blank, blank, rendition.attrs, rendition.pair, nullptr);
    rendition.plain = rendition.attrs | static_cast<chtype>(COLOR_PAIR(rendition.pair));
  }
}

void workOutGlyphs(NcursesBackend::Curses& curses) {
  for (size_t pcChar = 0; pcChar < curses.glyphs.size(); ++pcChar)
    curses.glyphs[pcChar] = glyphOf(static_cast<std::uint8_t>(pcChar));
}

// ncurses sends its output after every cursor move until the program has
// once ended curses and taken the terminal back, so a fresh program's first
// screen went out in some 80 writes where one would do. Ending and resuming
// curses once, before any colour or cell exists, leaves that state: the
// terminal sees full-screen mode left and entered again (as it does on every
// switch between the programs), and from then on each screen goes out whole.
// Before the colours are started, so that the resumption resets no palette.
void leaveFirstStartState() {
  endwin();
  doupdate();
}

}  // namespace

NcursesBackend::NcursesBackend(const TerminalStreams& streams)
    : curses_(std::make_unique<Curses>()) {
  takeCharacterType();
  curses_->multibyte = MB_CUR_MAX > 1;
  std::FILE* output = streams.output != nullptr ? streams.output : stdout;
  std::FILE* input = streams.input != nullptr ? streams.input : stdin;
  const char* type = streams.terminalType.empty() ? nullptr : streams.terminalType.c_str();
  if (!canPositionCursor(type, fileno(output))) throw std::runtime_error(kUnusableTerminal);
  curses_->screen = newterm(type, output, input);
  if (curses_->screen == nullptr) throw std::runtime_error(kUnusableTerminal);
  set_term(curses_->screen);
  outputFd_ = fileno(output);
  leaveFirstStartState();
  raw();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  leaveok(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  curs_set(0);
  defineTerminalKeys();
  setUpColours(*curses_);
  workOutGlyphs(*curses_);  // the line-drawing characters are known once curses has started
  workOutRenditions(*curses_);
  leaveSequence_ =
      capability("sgr0") + capability("cnorm") + capability("rmkx") + capability("rmcup");
}

NcursesBackend::~NcursesBackend() {
  suspend();
  delscreen(curses_->screen);
}

void NcursesBackend::suspend() {
  if (suspended_) return;
  set_term(curses_->screen);
  endwin();
  suspended_ = true;
}

bool NcursesBackend::largeEnough() const {
  return getmaxy(stdscr) >= kRows && getmaxx(stdscr) >= kColumns;
}

void NcursesBackend::showSizeRequest() {
  werase(stdscr);
  mvwaddnstr(stdscr, 0, 0, kSizeRequest.data(), static_cast<int>(kSizeRequest.size()));
  wrefresh(stdscr);
  shownValid_ = false;
}

namespace {

// The rendition of a cell, its colour pair set up on first use.
const Rendition& renditionFor(NcursesBackend::Curses& curses, const Cell& cell) {
  const Rendition& rendition = curses.renditions[colourIndex(cell)];
  if (rendition.pair > 0 && !curses.pairReady[static_cast<size_t>(rendition.pair)]) {
    init_pair(rendition.pair, rendition.fg, rendition.bg);
    curses.pairReady[static_cast<size_t>(rendition.pair)] = true;
  }
  return rendition;
}

// A cell as a plain character with its attributes and colour pair (an ASCII
// glyph, or a letter of the terminal's line-drawing set), or 0 where its
// glyph needs a wide character (a Unicode line-drawing character or letter).
chtype plainCell(const NcursesBackend::Curses& curses, const Rendition& rendition,
                 const Cell& cell) {
  if (rendition.hidesGlyph) return rendition.plain | ' ';
  const Glyph& glyph = curses.glyphs[cell.ch];
  if (glyph.ch < 0 || glyph.ch > 127) return 0;
  return rendition.plain | glyph.attrs | static_cast<chtype>(glyph.ch);
}

// A cell as a wide character: the blank of its rendition with the glyph put
// in, which is what setcchar gives for the glyph.
cchar_t wideCell(const NcursesBackend::Curses& curses, const Rendition& rendition,
                 const Cell& cell) {
  cchar_t out = rendition.blank;
  if (rendition.hidesGlyph) return out;
  const Glyph& glyph = curses.glyphs[cell.ch];
  out.chars[0] = glyph.ch;
  out.attr |= glyph.attrs;
  return out;
}

// Cells first..last-1 of one row, handed to curses a stretch at a time: the
// cells with plain characters as such, which curses copies as they stand,
// and the others as wide characters, which curses measures one by one (each
// is one column wide); most of a screen is plain. Copying, unlike writing,
// also lets the terminal's last cell be drawn without scrolling it.
void drawRun(NcursesBackend::Curses& curses, int row, const std::array<Cell, kColumns>& cells,
             size_t first, size_t last) {
  std::array<chtype, kColumns> plain;  // cells first..last-1, 0 for a wide one
  for (size_t c = first; c < last; ++c)
    plain[c] = plainCell(curses, renditionFor(curses, cells[c]), cells[c]);
  for (size_t start = first; start < last;) {
    const bool wide = plain[start] == 0;
    size_t end = start + 1;
    while (end < last && (plain[end] == 0) == wide) ++end;
    const int column = static_cast<int>(start), count = static_cast<int>(end - start);
    if (wide) {
      std::array<cchar_t, kColumns> run;  // cells start..end-1 filled below
      for (size_t c = start; c < end; ++c)
        run[c - start] = wideCell(curses, curses.renditions[colourIndex(cells[c])], cells[c]);
      mvwadd_wchnstr(stdscr, row, column, run.data(), count);
    } else {
      mvwaddchnstr(stdscr, row, column, plain.data() + start, count);
    }
    start = end;
  }
}

}  // namespace

void NcursesBackend::drawAll(const Screen& screen) {
  clearok(curscr, TRUE);  // the terminal may show anything: clear it and send every cell
  werase(stdscr);
  for (size_t r = 0; r < kRows; ++r)
    drawRun(*curses_, static_cast<int>(r), screen.cells[r], 0, kColumns);
}

void NcursesBackend::drawChanged(const Screen& screen) {
  for (size_t r = 0; r < kRows; ++r) {
    const auto& cells = screen.cells[r];
    const auto& shown = shown_[r];
    for (size_t c = 0; c < kColumns;) {
      if (cells[c] == shown[c]) {
        ++c;
        continue;
      }
      size_t end = c + 1;
      while (end < kColumns && !(cells[end] == shown[end])) ++end;
      drawRun(*curses_, static_cast<int>(r), cells, c, end);
      c = end;
    }
  }
}

void NcursesBackend::present(const Screen& screen) {
  set_term(curses_->screen);
  if (suspended_) {
    suspended_ = false;  // the refresh below takes the terminal back
    shownValid_ = false;
  }
  if (!largeEnough()) {
    showSizeRequest();
    return;
  }
  if (curses_->colours == Curses::Colours::None &&
      (screen.plainFg != curses_->plainFg || screen.plainBg != curses_->plainBg)) {
    curses_->plainFg = screen.plainFg;  // every cell's attributes may change
    curses_->plainBg = screen.plainBg;
    workOutRenditions(*curses_);
    shownValid_ = false;
  }
  if (shownValid_) {
    drawChanged(screen);
  } else {
    drawAll(screen);
  }
  shown_ = screen.cells;
  shownValid_ = true;
  wrefresh(stdscr);
}

std::optional<std::string> NcursesBackend::waitForKey(const Screen& screen, int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
  for (;;) {
    int wait = -1;
    if (timeoutMs >= 0) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      wait = static_cast<int>(std::max<long long>(0, left.count()));
    }
    wtimeout(stdscr, wait);
    wint_t ch = 0;
    errno = 0;
    const int status = curses_->multibyte ? wget_wch(stdscr, &ch) : getSingleByteKey(ch);
    if (status == ERR) {
      if (timeoutMs >= 0 && Clock::now() >= deadline) return std::nullopt;
      // EILSEQ: typed bytes that are no character of the locale: nothing to
      // take, the terminal is still there.
      if (timeoutMs < 0 && errno != EINTR && errno != EILSEQ)
        throw std::runtime_error("the terminal has gone");
      continue;
    }
    if (status == KEY_CODE_YES && ch == KEY_RESIZE) {
      shownValid_ = false;
      present(screen);
      continue;
    }
    if (status != KEY_CODE_YES && ch == kSuspendKey) {
      stopForShell(screen);
      continue;
    }
    const auto key =
        status == KEY_CODE_YES ? decodeFunctionKey(static_cast<int>(ch)) : decodeCharacter(ch);
    if (!key || !largeEnough()) continue;  // keys without a PC form, or typed blind
    return key;
  }
}

// Ctrl-Z: in raw mode the terminal does not stop the program itself, so the
// backend does what it would have done: gives the terminal back, stops the
// process group (SIGTSTP), and once the shell continues it (fg) takes the
// terminal again and redraws the whole screen. Where stopping is ignored (no
// job control to continue the program) the key does nothing.
void NcursesBackend::stopForShell(const Screen& screen) {
  struct sigaction previous {};
  if (sigaction(SIGTSTP, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) return;
  suspend();
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
  kill(0, SIGTSTP);  // returns once continued
  sigaction(SIGTSTP, &previous, nullptr);
  present(screen);
}

std::string NcursesBackend::readKey(const Screen& screen) {
  present(screen);  // also when a key is already waiting: the question must be seen
  if (!waiting_.empty()) {
    std::string key = std::move(waiting_.front());
    waiting_.pop_front();
    return key;
  }
  for (;;) {
    if (auto key = waitForKey(screen, -1)) return *key;
  }
}

bool NcursesBackend::keyWaiting(const Screen& screen, int timeoutMs) {
  present(screen);
  if (!waiting_.empty()) return true;
  auto key = waitForKey(screen, timeoutMs);
  if (!key) return false;
  waiting_.push_back(std::move(*key));
  return true;
}

void NcursesBackend::beep() {
  set_term(curses_->screen);
  ::beep();
}

}  // namespace console
