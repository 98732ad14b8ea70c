/* The floor of the terminal benchmarks: a bare ncursesw program with nothing
 * of the suite in it, written in C so that it carries no C++ runtime.
 *
 *   floor_terminal word           draws one word and waits for a key: the
 *                                 empty program for start-up time and memory;
 *   floor_terminal word --exec    the same, and the key ends the terminal and
 *                                 execs a fresh floor_terminal that draws the
 *                                 word "Again" (so that the benchmark knows
 *                                 the second program's word from the first's):
 *                                 the floor of a switch between two programs;
 *   floor_terminal screens F...   draws the screen of file F1 once; each key
 *                                 draws the next file over it (ncurses sends
 *                                 only what changed); the key after the last
 *                                 ends it: the floor of the bytes a screen or
 *                                 a menu move must send;
 *   floor_terminal show F...      draws the screens of files F1, F2... one
 *                                 after the other with no key between, then
 *                                 waits for a key: the floor of a cold start
 *                                 that draws the title and then the first
 *                                 screen;
 *   floor_terminal switch B L F...  draws screen B and waits for a key; the
 *                                 key draws screen L over it (the loading
 *                                 screen), ends the terminal and execs a
 *                                 fresh "floor_terminal show F...": the floor
 *                                 of a switch that draws the same screens.
 *
 * A screen file (written by bench/vt_screen.py) is one line
 * "cursor ROW COL VISIBLE" and then 25 lines of 80 cells, each cell four
 * numbers "FG BG ATTRS CODEPOINT" (colours -1 for the terminal's default;
 * ATTRS 1 bold, 2 dim, 4 underline, 8 blink, 16 reverse), rows and columns
 * from 0. */
#define _XOPEN_SOURCE_EXTENDED 1
#include <curses.h>
#include <locale.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <wchar.h>

enum { kRows = 25, kCols = 80 };

struct Cell {
  int fg, bg, attrs;
  wchar_t ch;
};

struct Screen {
  int cursorRow, cursorCol, cursorVisible;
  struct Cell cells[kRows][kCols];
};

static int failWith(const char* what, const char* name) {
  if (!isendwin()) endwin();
  fprintf(stderr, "floor_terminal: %s%s%s\n", what, name ? ": " : "", name ? name : "");
  return 2;
}

/* Reads the next whole number at *at, moving past it; 0 when there is none.
 * Parsed by hand over the file read whole: fscanf costs a sixth of a
 * millisecond a screen, which a timed floor must not carry. */
static int nextNumber(const char** at, long* value) {
  char* end = NULL;
  *value = strtol(*at, &end, 10);
  if (end == *at) return 0;
  *at = end;
  return 1;
}

static int readScreen(const char* name, struct Screen* screen) {
  static char text[64 * 1024];
  FILE* file = fopen(name, "r");
  if (!file) return 0;
  const size_t size = fread(text, 1, sizeof text - 1, file);
  const int whole = feof(file) && !ferror(file);
  fclose(file);
  if (!whole) return 0;
  text[size] = 0;
  const char* at = text;
  while (*at == ' ' || *at == '\n') ++at;
  if (strncmp(at, "cursor", 6) != 0) return 0;
  at += 6;
  long row = 0, col = 0, visible = 0;
  if (!nextNumber(&at, &row) || !nextNumber(&at, &col) || !nextNumber(&at, &visible)) return 0;
  if (row < 0 || row >= kRows || col < 0 || col >= kCols) return 0;
  screen->cursorRow = (int)row, screen->cursorCol = (int)col, screen->cursorVisible = visible != 0;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      long fg = 0, bg = 0, attrs = 0, codepoint = 0;
      if (!nextNumber(&at, &fg) || !nextNumber(&at, &bg) || !nextNumber(&at, &attrs) ||
          !nextNumber(&at, &codepoint))
        return 0;
      if (codepoint <= 0 || codepoint > 0x10FFFF || fg < -1 || fg >= 256 || bg < -1 || bg >= 256)
        return 0;
      struct Cell* cell = &screen->cells[r][c];
      cell->fg = (int)fg, cell->bg = (int)bg, cell->attrs = (int)attrs,
      cell->ch = (wchar_t)codepoint;
    }
  return 1;
}

/* One colour pair per foreground and background met, numbered as they come. */
static short pairFor(int fg, int bg) {
  static int known[512];
  static int count = 0;
  const int key = (fg + 1) * 257 + (bg + 1) + 1;
  for (int i = 0; i < count; ++i)
    if (known[i] == key) return (short)(i + 1);
  if (count >= (int)(sizeof known / sizeof known[0]) || count + 1 >= COLOR_PAIRS) return 0;
  known[count++] = key;
  init_pair((short)count, (short)fg, (short)bg);
  return (short)count;
}

static attr_t attributesOf(int attrs) {
  attr_t result = A_NORMAL;
  if (attrs & 1) result |= A_BOLD;
  if (attrs & 2) result |= A_DIM;
  if (attrs & 4) result |= A_UNDERLINE;
  if (attrs & 8) result |= A_BLINK;
  if (attrs & 16) result |= A_REVERSE;
  return result;
}

static void drawScreen(const struct Screen* screen) {
  for (int row = 0; row < kRows; ++row)
    for (int col = 0; col < kCols; ++col) {
      const struct Cell* cell = &screen->cells[row][col];
      const wchar_t text[2] = {cell->ch, 0};
      cchar_t drawn;
      setcchar(&drawn, text, attributesOf(cell->attrs),
               has_colors() ? pairFor(cell->fg, cell->bg) : 0, NULL);
      mvadd_wch(row, col, &drawn);
    }
  curs_set(screen->cursorVisible ? 1 : 0);
  move(screen->cursorRow, screen->cursorCol);
  refresh();
}

/* The character type alone, as the programs take it (console/ncurses_backend.cc):
 * the whole locale would load the number, time, message and collation parts
 * too (some 20 more files opened), work a program of the suite never does. */
static void startTerminal(void) {
  setlocale(LC_CTYPE, "");
  initscr();
  cbreak();
  noecho();
  keypad(stdscr, TRUE);
}

static int oneWord(const char* self, const char* word, int execOnKey) {
  startTerminal();
  mvaddstr(0, 0, word);
  refresh();
  getch();
  endwin();
  if (!execOnKey) return 0;
  execl(self, self, "word", "--second", (char*)NULL);
  perror("floor_terminal: exec");
  return 2;
}

static void startColours(void) {
  if (has_colors()) {
    start_color();
    use_default_colors();
  }
}

/* Draws the screen of each file in turn, waiting for a key after each when
 * keyBetween holds, and for one key after the last in any case. */
static int screens(int count, char** names, int keyBetween) {
  struct Screen* screen = malloc(sizeof *screen);
  if (!screen) return failWith("out of memory", NULL);
  startTerminal();
  startColours();
  for (int i = 0; i < count; ++i) {
    if (!readScreen(names[i], screen)) return failWith("cannot read the screen file", names[i]);
    drawScreen(screen);
    if (keyBetween || i + 1 == count) getch();
  }
  endwin();
  free(screen);
  return 0;
}

/* The files are read before the terminal starts and before the key, so that
 * the time from the key holds only drawing, the exec and the fresh start. */
static int switchThroughScreens(const char* self, int fileCount, char** names) {
  struct Screen* before = malloc(sizeof *before);
  struct Screen* loading = malloc(sizeof *loading);
  if (!before || !loading) return failWith("out of memory", NULL);
  if (!readScreen(names[0], before)) return failWith("cannot read the screen file", names[0]);
  if (!readScreen(names[1], loading)) return failWith("cannot read the screen file", names[1]);
  startTerminal();
  startColours();
  drawScreen(before);
  getch();
  drawScreen(loading);
  endwin();
  /* self, "show", the files after B and L, and the closing NULL. */
  char** argv = calloc((size_t)fileCount + 1, sizeof *argv);
  if (!argv) return failWith("out of memory", NULL);
  argv[0] = (char*)self;
  argv[1] = "show";
  for (int i = 2; i < fileCount; ++i) argv[i] = names[i];
  execv(self, argv);
  perror("floor_terminal: exec");
  return 2;
}

int main(int argc, char** argv) {
  if (argc >= 2 && strcmp(argv[1], "word") == 0) {
    const int second = argc == 3 && strcmp(argv[2], "--second") == 0;
    return oneWord(argv[0], second ? "Again" : "Ready",
                   argc == 3 && strcmp(argv[2], "--exec") == 0);
  }
  if (argc >= 3 && strcmp(argv[1], "screens") == 0) return screens(argc - 2, argv + 2, 1);
  if (argc >= 3 && strcmp(argv[1], "show") == 0) return screens(argc - 2, argv + 2, 0);
  if (argc >= 5 && strcmp(argv[1], "switch") == 0)
    return switchThroughScreens(argv[0], argc - 2, argv + 2);
  fprintf(stderr,
          "usage: floor_terminal word [--exec] | floor_terminal screens FILE... | floor_terminal "
          "show FILE...\n"
          "       | floor_terminal switch BEFORE LOADING FILE...\n");
  return 2;
}
