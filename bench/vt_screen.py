"""An 80x25 model of an xterm-256color screen, fed with what ncurses sends.

The terminal benchmarks use it to know what a program's screen holds at a
given moment, so that the floor program can draw that same screen once. It
understands the sequences ncurses sends for xterm-256color and refuses any
other (ValueError), so that a screen it did not understand is never taken as
the floor.
"""

ROWS, COLS = 25, 80
BOLD, DIM, UNDERLINE, BLINK, REVERSE = 1, 2, 4, 8, 16

# DEC special graphics (ESC ( 0), as ncurses draws lines and boxes.
DEC_GRAPHICS = dict(zip("`afgjklmnopqrstuvwxyz{|}~",
                        "\u25c6\u2592\u00b0\u00b1\u2518\u2510\u250c\u2514\u253c\u23ba\u23bb\u2500"
                        "\u23bc\u23bd\u251c\u2524\u2534\u252c\u2502\u2264\u2265\u03c0\u2260\u00a3\u00b7"))

# Modes that change nothing on the screen: keypad, cursor keys, bracketed
# paste, mouse, meta key, blinking cursor, auto-wrap and the like.
IGNORED_PRIVATE_MODES = {1, 3, 4, 7, 12, 1000, 1002, 1003, 1004, 1006, 1034, 2004}


class Screen:
    def __init__(self):
        self.fg, self.bg, self.attrs = -1, -1, 0
        self.graphics = False
        self.insert = False
        self.row = self.col = 0
        self.pending_wrap = False
        self.top, self.bottom = 0, ROWS - 1
        self.cursor_visible = True
        self.saved = (0, 0)
        self.cells = [[self.blank() for _ in range(COLS)] for _ in range(ROWS)]
        self._pending = b""
        self.consumed = 0
        self.watched = None
        self.snapshot = None

    def watch(self, row, text):
        """Keeps the screen (floor_file) and the bytes fed so far at the first
        moment row (from 0) shows text whole: a screen that is replaced at once."""
        self.watched, self.snapshot = (row, text), None

    def blank(self):
        # Erasing fills with the current colours (back-colour erase), as
        # ncurses counts on: those cells hold that pair from then on.
        return (" ", self.fg, self.bg, 0)

    def feed(self, data):
        data = self._pending + data
        i = 0
        while i < len(data):
            used = self._step(data, i)
            if used == 0:
                break
            i += used
            if self.watched and self.snapshot is None and self.row == self.watched[0]:
                if self.watched[1] in self.text(self.row):
                    self.snapshot = (self.floor_file(), self.consumed + i)
        self.consumed += i
        self._pending = data[i:]

    def text(self, row):
        return "".join(cell[0] for cell in self.cells[row])

    # One control, sequence or character at data[i]; 0 when it is not yet whole.
    def _step(self, data, i):
        byte = data[i]
        if byte == 0x1B:
            return self._escape(data, i)
        if byte < 0x20 or byte == 0x7F:
            self._control(byte)
            return 1
        length = 1 if byte < 0x80 else 2 if byte >> 5 == 6 else 3 if byte >> 4 == 14 else 4
        if i + length > len(data):
            return 0
        char = data[i:i + length].decode("utf-8")
        if self.graphics:
            char = DEC_GRAPHICS.get(char, char)
        self._print(char)
        return length

    def _control(self, byte):
        if byte == 0x0D:
            self.col, self.pending_wrap = 0, False
        elif byte == 0x0A:
            self._line_feed()
        elif byte == 0x08:
            self.col, self.pending_wrap = max(0, self.col - 1), False
        elif byte == 0x09:
            self.col = min(COLS - 1, (self.col // 8 + 1) * 8)
        elif byte in (0x07, 0x0E, 0x0F, 0x00):
            pass
        else:
            raise ValueError(f"control {byte:#x}")

    def _print(self, char):
        if self.pending_wrap:
            self.col, self.pending_wrap = 0, False
            self._line_feed()
        line = self.cells[self.row]
        if self.insert:
            line.insert(self.col, self.blank())
            del line[COLS]
        line[self.col] = (char, self.fg, self.bg, self.attrs)
        if self.col == COLS - 1:
            self.pending_wrap = True
        else:
            self.col += 1

    def _line_feed(self):
        if self.row == self.bottom:
            self._scroll_up(1)
        elif self.row < ROWS - 1:
            self.row += 1

    def _scroll_up(self, count):
        for _ in range(count):
            del self.cells[self.top]
            self.cells.insert(self.bottom, [self.blank() for _ in range(COLS)])

    def _scroll_down(self, count):
        for _ in range(count):
            del self.cells[self.bottom]
            self.cells.insert(self.top, [self.blank() for _ in range(COLS)])

    def _escape(self, data, i):
        if i + 1 >= len(data):
            return 0
        kind = chr(data[i + 1])
        if kind == "[":
            return self._csi(data, i)
        if kind == "]":
            for end in range(i + 2, len(data)):
                if data[end] == 0x07:
                    return end + 1 - i
                if data[end] == 0x1B and end + 1 < len(data) and data[end + 1] == ord("\\"):
                    return end + 2 - i
            return 0
        if kind in "()":
            if i + 2 >= len(data):
                return 0
            if kind == "(":
                self.graphics = chr(data[i + 2]) == "0"
            return 3
        if kind == "7":
            self.saved = (self.row, self.col)
        elif kind == "8":
            self.row, self.col = self.saved
            self.pending_wrap = False
        elif kind == "M":
            if self.row == self.top:
                self._scroll_down(1)
            elif self.row > 0:
                self.row -= 1
        elif kind == "E":
            self.col = 0
            self._line_feed()
        elif kind == "c":
            self.__init__()
        elif kind not in "=>H":
            raise ValueError(f"escape {kind!r}")
        return 2

    def _csi(self, data, i):
        end = i + 2
        while end < len(data) and not 0x40 <= data[end] <= 0x7E:
            end += 1
        if end >= len(data):
            return 0
        body = data[i + 2:end].decode("ascii")
        final = chr(data[end])
        private = body[:1] if body[:1] in "?>!" else ""
        body = body[len(private):]
        params = [int(p) if p else 0 for p in body.split(";")] if body else []
        self._csi_action(private, params, final)
        return end + 1 - i

    def _csi_action(self, private, params, final):
        first = params[0] if params else 0
        count = max(1, first)
        if private == "?":
            if final in "hl":
                for mode in params:
                    if mode == 25:
                        self.cursor_visible = final == "h"
                    elif mode in (1049, 47, 1047):
                        self.cells = [[self.blank() for _ in range(COLS)] for _ in range(ROWS)]
                    elif mode not in IGNORED_PRIVATE_MODES:
                        raise ValueError(f"private mode {mode}")
                return
            raise ValueError(f"private sequence ?{params}{final}")
        if private:
            return  # soft reset (!p), secondary attributes (>c): nothing drawn
        self.pending_wrap = final in "m" and self.pending_wrap
        if final in "Hf":
            self.row = min(ROWS - 1, max(1, first) - 1)
            self.col = min(COLS - 1, max(1, params[1] if len(params) > 1 else 1) - 1)
        elif final == "A":
            self.row = max(0, self.row - count)
        elif final == "B":
            self.row = min(ROWS - 1, self.row + count)
        elif final == "C":
            self.col = min(COLS - 1, self.col + count)
        elif final == "D":
            self.col = max(0, self.col - count)
        elif final == "G":
            self.col = min(COLS - 1, count - 1)
        elif final == "d":
            self.row = min(ROWS - 1, count - 1)
        elif final == "J":
            self._erase_display(first)
        elif final == "K":
            self._erase_line(first)
        elif final == "X":
            line = self.cells[self.row]
            for col in range(self.col, min(COLS, self.col + count)):
                line[col] = self.blank()
        elif final == "@":
            line = self.cells[self.row]
            for _ in range(count):
                line.insert(self.col, self.blank())
                del line[COLS]
        elif final == "P":
            line = self.cells[self.row]
            for _ in range(count):
                del line[self.col]
                line.append(self.blank())
        elif final in "LM":
            if self.top <= self.row <= self.bottom:
                saved_top, self.top = self.top, self.row
                (self._scroll_down if final == "L" else self._scroll_up)(count)
                self.top = saved_top
        elif final == "S":
            self._scroll_up(count)
        elif final == "T":
            self._scroll_down(count)
        elif final == "r":
            self.top = max(1, first) - 1
            self.bottom = min(ROWS, params[1] if len(params) > 1 and params[1] else ROWS) - 1
            self.row = self.col = 0
        elif final == "b":
            line = self.cells[self.row]
            previous = line[self.col - 1] if self.col > 0 else (" ", self.fg, self.bg, self.attrs)
            for _ in range(count):
                self._print(previous[0])
        elif final == "m":
            self._sgr(params or [0])
        elif final in "hl":
            if first == 4:
                self.insert = final == "h"
            else:
                raise ValueError(f"mode {first}")
        elif final in "tnc":
            pass  # window title stack, reports: nothing drawn
        else:
            raise ValueError(f"sequence {params}{final}")

    def _erase_display(self, how):
        rows = {0: range(self.row + 1, ROWS), 1: range(0, self.row), 2: range(ROWS), 3: range(0)}[how]
        if how in (0, 1):
            self._erase_line(how)
        for row in rows:
            self.cells[row] = [self.blank() for _ in range(COLS)]

    def _erase_line(self, how):
        columns = {0: range(self.col, COLS), 1: range(0, self.col + 1), 2: range(COLS)}[how]
        for col in columns:
            self.cells[self.row][col] = self.blank()

    def _sgr(self, params):
        k = 0
        while k < len(params):
            p = params[k]
            if p == 0:
                self.fg, self.bg, self.attrs = -1, -1, 0
            elif p in (1, 2, 4, 5, 7):
                self.attrs |= {1: BOLD, 2: DIM, 4: UNDERLINE, 5: BLINK, 7: REVERSE}[p]
            elif p == 22:
                self.attrs &= ~(BOLD | DIM)
            elif p in (24, 25, 27):
                self.attrs &= ~{24: UNDERLINE, 25: BLINK, 27: REVERSE}[p]
            elif p in (3, 8, 23, 28):
                pass  # italic, invisible: not used by these screens
            elif 30 <= p <= 37:
                self.fg = p - 30
            elif 40 <= p <= 47:
                self.bg = p - 40
            elif 90 <= p <= 97:
                self.fg = p - 90 + 8
            elif 100 <= p <= 107:
                self.bg = p - 100 + 8
            elif p == 39:
                self.fg = -1
            elif p == 49:
                self.bg = -1
            elif p in (38, 48) and k + 2 < len(params) and params[k + 1] == 5:
                if p == 38:
                    self.fg = params[k + 2]
                else:
                    self.bg = params[k + 2]
                k += 2
            else:
                raise ValueError(f"SGR {p}")
            k += 1

    def floor_file(self):
        """The screen as bench/floor_terminal.c reads it: every cell with the
        colours it was written or erased in."""
        lines = [f"cursor {self.row} {self.col} {int(self.cursor_visible)}"]
        for row in self.cells:
            lines.append(" ".join(f"{fg} {bg} {attrs} {ord(char)}" for char, fg, bg, attrs in row))
        return "\n".join(lines) + "\n"
