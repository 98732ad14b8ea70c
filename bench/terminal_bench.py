#!/usr/bin/env python3
"""The suite's programs on a real pseudo-terminal of 80x25, side by side with
a bare ncurses program that does the same essential work (bench/floor_terminal.c).

Every round runs each program and its floor one after the other, in an order
that alternates from round to round, and forms the ratio program / floor of
that round; the figures are the minimum, median and maximum of those ratios.
For the timings a round runs the program and its floor --tries times each,
alternating, and takes the quickest of each side: the run least disturbed by
the rest of the machine.

  first screen   exec to the last byte of the first screen, the program then
                 waiting for a key (tallyset and budget: the title and then
                 the date question; purserep: the title and then the menu),
                 against the floor drawing one word, and against the floor
                 drawing the same title and then the same first screen;
  switch         Enter on "Initiate Income/Savings Data" in tallyset's menu to
                 the last byte of purserep's first screen, against the floor
                 ending its terminal and exec'ing a fresh floor that draws one
                 word, and against the floor drawing the same loading screen,
                 ending its terminal and exec'ing a fresh floor that draws the
                 same title and then the same first screen (the screens taken
                 from what the program sent in that round, and checked cell
                 for cell in what the floor sent);
  peak RSS       VmHWM at the menu (tallyset after the date, purserep cold),
                 against the floor's after drawing its word;
  bytes          everything sent until the title is whole, against the floor
                 drawing that same title once; and until the first screen is
                 complete, against the floor drawing the same title and then
                 the same screen once (the screens as the program showed
                 them, read back through bench/vt_screen.py);
  menu move      the bytes one Down key at tallyset's menu sends, against the
                 floor changing the same menu screen into the same next one.

A screen is complete when the output has been quiet for --quiet seconds.

budget: started cold from the shell when it can be (it then shows the date
question like tallyset); a budget that cannot start cold is measured warm,
from Enter on "Load `BUDGET' Program" in tallyset's menu to the last byte of
its first screen, against a switch of the floor, and said so.
--budget-start cold|warm forces either.

Usage: bench/terminal_bench.py BUILD_DIR [--rounds N] [--tries N] [--data DIR]
"""
import argparse
import dataclasses
import fcntl
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import vt_screen  # noqa: E402

DOWN = b"\x1b[B"
ENTER = b"\r"
DATE = b"01-01-92\r"
# Menu rows from the first (Create Budget), as tallyset opens it cold.
MENU_INCOME = 3
MENU_BUDGET = 6
# The date question's text: the first screen of tallyset and of budget.
DATE_QUESTION = "(MM-DD-YY)"
# The title screen's last text, row 24 (from 0: 23).
TITLE_ROW, TITLE_TEXT = 23, "Please Stand By"


@dataclasses.dataclass
class ColdStart:
    seconds: float       # exec to the last byte of the first screen
    size: int            # bytes until then
    screen: str          # that screen, as the floor reads it
    title: str           # the title screen the moment it was whole (None: not seen)
    title_size: int      # bytes until then
    term: "Terminal"
    rss: int = 0         # VmHWM in kB, taken at the menu


class Terminal:
    """One program on a pseudo-terminal: what it sent, and when."""

    def __init__(self, argv, cwd, quiet):
        self.quiet = quiet
        # What arrived, as it came; the screen model reads it only when asked,
        # so that no chunk waits on the model and every chunk's time is true.
        self.raw = bytearray()
        self._screen = vt_screen.Screen()
        self._fed = 0
        self.start = time.perf_counter()
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(cwd)
            env = {"PATH": "/usr/bin:/bin", "TERM": "xterm-256color", "HOME": cwd, "LANG": "C.UTF-8"}
            os.execve(argv[0], argv, env)
        fcntl.ioctl(self.fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.last_byte = self.start
        self.ended = False

    def settle(self, ready=lambda: True, timeout=10.0):
        """Reads until ready() holds and then the output has been quiet; the
        time of the last byte, False when the program ended or timed out."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            wait = self.quiet if ready() else 0.05
            if not select.select([self.fd], [], [], wait)[0]:
                if ready():
                    return self.last_byte
                continue
            try:
                chunk = os.read(self.fd, 65536)
            except OSError:
                chunk = b""
            if not chunk:
                self.ended = True
                return False
            self.last_byte = time.perf_counter()
            self.raw += chunk
        return False

    @property
    def received(self):
        return len(self.raw)

    @property
    def screen(self):
        if self._fed < len(self.raw):
            self._screen.feed(bytes(self.raw[self._fed:]))
            self._fed = len(self.raw)
        return self._screen

    def has_sent(self, text, since=0):
        """Whether text came whole since byte since: quick enough to wait on
        while timing (a screen's text may also come in pieces: see shows)."""
        return text.encode() in self.raw[since:]

    def shows(self, text):
        return any(text in self.screen.text(row) for row in range(vt_screen.ROWS))

    def running(self, name):
        try:
            return os.path.basename(os.readlink(f"/proc/{self.pid}/exe")) == name
        except OSError:
            return False

    def send(self, keys):
        """Sends keys; the time just before they went out."""
        sent = time.perf_counter()
        os.write(self.fd, keys)
        return sent

    def peak_rss_kb(self):
        with open(f"/proc/{self.pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        raise RuntimeError("no VmHWM")

    def close(self):
        if not self.ended:
            try:
                os.kill(self.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        while True:
            try:
                if not os.read(self.fd, 65536):
                    break
            except OSError:
                break
        _, status = os.waitpid(self.pid, 0)
        os.close(self.fd)
        return status


def fail(what, terminal=None):
    message = f"terminal_bench: {what}"
    if terminal is not None:
        ended = terminal.ended
        status = terminal.close()
        how = f"ended, wait status {status}" if ended else "still running (stopped now)"
        message += (f" [{terminal.received} bytes received; the program had {how}]\n--- screen ---\n" +
                    "\n".join(terminal.screen.text(r).rstrip() for r in range(vt_screen.ROWS)))
    sys.exit(message)


class Bench:
    def __init__(self, build, data, quiet):
        self.build, self.data, self.quiet = build, data, quiet
        self.floor = os.path.join(build, "floor_terminal")
        self.scratch = tempfile.mkdtemp(prefix="terminal-bench-")

    def start(self, program, *args):
        return Terminal([os.path.join(self.build, program), *args], self.data, self.quiet)

    def floor_word(self, exec_on_key=False):
        term = Terminal([self.floor, "word"] + (["--exec"] if exec_on_key else []), self.data, self.quiet)
        if not term.settle(lambda: term.has_sent("Ready")) or not term.shows("Ready"):
            fail("the floor did not draw its word", term)
        return term

    def screen_files(self, kind, screens):
        names = []
        for n, text in enumerate(screens):
            names.append(os.path.join(self.scratch, f"{kind}{n}"))
            with open(names[-1], "w") as out:
                out.write(text)
        return names

    def floor_screens(self, screens):
        """Bytes of the first screen drawn once, and of each change after it."""
        names = self.screen_files("screen", screens)
        term = Terminal([self.floor, "screens", *names], self.data, self.quiet)
        sizes = []
        for n in range(len(screens)):
            if n:
                term.send(b" ")
            before = term.received
            drawn = term.settle(lambda: first_difference(term.screen.floor_file(), screens[n]) is None)
            if not drawn:
                differs = first_difference(term.screen.floor_file(), screens[n])
                fail(f"the floor did not draw the program's screen (it differs at {differs})", term)
            sizes.append(term.received - before)
        term.close()
        return sizes

    def cold(self, program, first_text):
        """A cold start to its first screen, the title shown on the way."""
        term = self.start(program)
        term.screen.watch(TITLE_ROW, TITLE_TEXT)
        last = term.settle(lambda: term.has_sent(first_text))
        if not last or not term.shows(first_text):
            fail(f"{program} did not show \"{first_text}\" at a cold start", term)
        title, title_size = term.screen.snapshot or (None, 0)
        return ColdStart(last - term.start, term.received, term.screen.floor_file(), title, title_size, term)

    def tallyset_at_menu(self):
        start = self.cold("tallyset", DATE_QUESTION)
        start.term.send(DATE)
        if not start.term.settle(lambda: start.term.shows("End Session")):
            fail("tallyset did not show its menu after the date", start.term)
        return start

    def warm_through_menu(self, row, program, screens=None):
        """From tallyset's menu, Enter on a row owned by program: seconds from
        Enter to the last byte of program's first screen. screens, a list,
        receives what was shown: the menu, the loading screen, the title and
        the first screen."""
        term = self.tallyset_at_menu().term
        if row:
            before = term.screen.floor_file()
            term.send(DOWN * row)
            term.settle(lambda: term.screen.floor_file() != before)
        pressed_at = term.received
        pressed = term.send(ENTER)
        last = term.settle(lambda: term.running(program) and term.last_byte > pressed)
        if not last:
            fail(f"{program} did not start from tallyset's menu", term)
        if screens is not None:
            screens[:] = switch_screens(term.raw, pressed_at, program)
        term.close()
        return last - pressed

    def can_start_cold(self, program, first_text):
        term = self.start(program)
        shown = term.settle(lambda: term.has_sent(first_text), timeout=3.0)
        term.close()
        return bool(shown)


# The first program's end of its terminal (leaving the alternate screen) and
# the next program's start of its own.
END_TERMINAL, START_TERMINAL = b"\x1b[?1049l", b"\x1b[?1049h"


def switch_screens(raw, pressed_at, program):
    """The screens a switch showed, read back from the bytes: the one before
    the key, the loading screen as the terminal was ended, the next program's
    title the moment it was whole, and its first screen."""
    raw = bytes(raw)
    ended = raw.find(END_TERMINAL, pressed_at)
    if ended < 0:
        sys.exit(f"terminal_bench: the switch to {program} did not end the terminal")
    screen = vt_screen.Screen()
    screen.feed(raw[:pressed_at])
    before = screen.floor_file()
    screen.feed(raw[pressed_at:ended])
    loading = screen.floor_file()
    screen.watch(TITLE_ROW, TITLE_TEXT)
    screen.feed(raw[ended:])
    if screen.snapshot is None:
        sys.exit(f"terminal_bench: {program} showed no \"{TITLE_TEXT}\" on row {TITLE_ROW + 1} after a switch")
    return [before, loading, screen.snapshot[0], screen.floor_file()]


def check_drawn(term, since, loading, title, first):
    """That the floor sent, from byte since, the loading screen (None: none),
    the title and the first screen it was given, every cell and colour."""
    raw = bytes(term.raw)
    screen = vt_screen.Screen()
    if loading is not None:
        ended = raw.find(END_TERMINAL, since)
        if ended < 0:
            fail("the floor did not end its terminal", term)
        screen.feed(raw[:ended])
        differs = first_difference(screen.floor_file(), loading)
        if differs:
            fail(f"the floor's loading screen is not the program's (it differs at {differs})", term)
        since = ended
    screen.watch(TITLE_ROW, TITLE_TEXT)
    screen.feed(raw[since:])
    for what, drawn, wanted in (("title", screen.snapshot and screen.snapshot[0], title),
                                ("first screen", screen.floor_file(), first)):
        differs = first_difference(drawn, wanted) if drawn else "no title seen"
        if differs:
            fail(f"the floor's {what} is not the program's (it differs at {differs})", term)


def floor_drawn_start(bench, title, first):
    """Exec to the last byte of the floor drawing the title and then the
    first screen, checked cell for cell."""
    term = Terminal([bench.floor, "show", *bench.screen_files("start", [title, first])], bench.data, bench.quiet)
    last = term.settle(lambda: term.received > 0)
    if not last:
        fail("the floor did not draw the title and the first screen", term)
    check_drawn(term, 0, None, title, first)
    term.close()
    return last - term.start


def floor_drawn_switch(bench, screens):
    """From the key to the last byte of the floor drawing the loading screen,
    ending its terminal and a fresh floor drawing the title and then the first
    screen, checked cell for cell."""
    before = screens[0]
    term = Terminal([bench.floor, "switch", *bench.screen_files("switch", screens)], bench.data, bench.quiet)
    if not term.settle(lambda: first_difference(term.screen.floor_file(), before) is None):
        fail("the floor did not draw the screen before the switch", term)
    since = term.received
    pressed = term.send(b" ")
    last = term.settle(lambda: term.has_sent(START_TERMINAL.decode(), since) and term.last_byte > pressed)
    if not last:
        fail("the floor did not start a fresh terminal after its exec", term)
    check_drawn(term, since, *screens[1:])
    term.close()
    return last - pressed


def first_difference(drawn, wanted):
    """Where two screen files differ ("row 3, column 12"), or None: the floor
    must have drawn exactly the screen it was given, colours included."""
    drawn_lines, wanted_lines = drawn.splitlines(), wanted.splitlines()
    if drawn_lines[0] != wanted_lines[0]:
        return f"the cursor: {drawn_lines[0]} against {wanted_lines[0]}"
    for row, (got, want) in enumerate(zip(drawn_lines[1:], wanted_lines[1:])):
        got_cells, want_cells = got.split(), want.split()
        for col in range(vt_screen.COLS):
            if got_cells[4 * col:4 * col + 4] != want_cells[4 * col:4 * col + 4]:
                return f"row {row + 1}, column {col + 1}"
    return None


def spread(values, unit=""):
    return (f"median {statistics.median(values):.2f}{unit} "
            f"(min {min(values):.2f}{unit}, max {max(values):.2f}{unit})")


def measure(bench, rounds, tries, budget_cold):
    ratios = {name: [] for name in ("tallyset", "purserep", "budget", "switch", "rss tallyset", "rss purserep",
                                    "title tallyset", "title purserep", "bytes tallyset", "bytes purserep",
                                    "menu move", "tallyset drawn", "purserep drawn", "switch drawn")}
    times = {name: [] for name in ("floor", "tallyset", "purserep", "budget", "switch", "floor switch",
                                   "floor drawn tallyset", "floor drawn purserep", "floor drawn switch")}
    sizes = {}
    for n in range(rounds):
        def pair(program_run, floor_run, program_time=lambda v: v, floor_time=lambda v: v):
            """tries runs of each, alternating; the quickest of each side."""
            programs, floors = [], []
            for k in range(tries):
                if (n + k) % 2:
                    programs.append(program_run())
                    floors.append(floor_run())
                else:
                    floors.append(floor_run())
                    programs.append(program_run())
            return min(programs, key=program_time), min(floors, key=floor_time)

        def floor_start():
            term = bench.floor_word()
            value = (term.last_byte - term.start, term.peak_rss_kb())
            term.close()
            return value

        # First screen and peak RSS at the menu.
        def at_menu(start):
            start.rss = start.term.peak_rss_kb()
            start.term.close()
            return start

        starts = {}
        for program, run in (("tallyset", lambda: at_menu(bench.tallyset_at_menu())),
                             ("purserep", lambda: at_menu(bench.cold("purserep", "End Session")))):
            start, (f_seconds, f_rss) = pair(run, floor_start, lambda v: v.seconds, lambda v: v[0])
            starts[program] = start
            times["floor"].append(f_seconds)
            times[program].append(start.seconds)
            ratios[program].append(start.seconds / f_seconds)
            ratios["rss " + program].append(start.rss / f_rss)
            sizes["rss " + program], sizes["rss floor"] = start.rss, f_rss

        # The same first screens against the floor drawing their title and
        # then that screen.
        for program, first_text in (("tallyset", DATE_QUESTION), ("purserep", "End Session")):
            def program_start():
                start = bench.cold(program, first_text)
                start.term.close()
                return start.seconds
            shown = starts[program]
            p_seconds, f_seconds = pair(program_start, lambda: floor_drawn_start(bench, shown.title, shown.screen))
            times["floor drawn " + program].append(f_seconds)
            ratios[program + " drawn"].append(p_seconds / f_seconds)

        if budget_cold:
            def budget_start():
                start = bench.cold("budget", DATE_QUESTION)
                start.term.close()
                return start.seconds
            b_seconds, (f_seconds, _) = pair(budget_start, floor_start, floor_time=lambda v: v[0])
        else:
            b_seconds, f_seconds = pair(lambda: bench.warm_through_menu(MENU_BUDGET, "budget"),
                                        lambda: floor_switch(bench))
        times["budget"].append(b_seconds)
        ratios["budget"].append(b_seconds / f_seconds)

        # The bytes of the title and of the first screen, against the floor
        # drawing the same title and then the same screen.
        for program, start in starts.items():
            if start.title is None:
                fail(f"{program} showed no \"{TITLE_TEXT}\" on row {TITLE_ROW + 1} at a cold start")
            title, screen = bench.floor_screens([start.title, start.screen])
            sizes["title " + program], sizes["title floor " + program] = start.title_size, title
            sizes["bytes " + program], sizes["bytes floor " + program] = start.size, title + screen
            ratios["title " + program].append(start.title_size / title)
            ratios["bytes " + program].append(start.size / (title + screen))

        # A switch tallyset -> purserep, against the floor's switch to one
        # word, then against the floor's switch through the same screens
        # (those of the program's latest switch in this round).
        shown = []
        s_seconds, f_seconds = pair(lambda: bench.warm_through_menu(MENU_INCOME, "purserep", shown),
                                    lambda: floor_switch(bench))
        times["switch"].append(s_seconds)
        times["floor switch"].append(f_seconds)
        ratios["switch"].append(s_seconds / f_seconds)
        if not shown:
            s_seconds = bench.warm_through_menu(MENU_INCOME, "purserep", shown)
        s_seconds, f_seconds = pair(lambda: bench.warm_through_menu(MENU_INCOME, "purserep", shown),
                                    lambda: floor_drawn_switch(bench, shown))
        times["floor drawn switch"].append(f_seconds)
        ratios["switch drawn"].append(s_seconds / f_seconds)

        # One menu move.
        move, before, after = menu_move(bench)
        floor_move = bench.floor_screens([before, after])[1]
        sizes["menu move"], sizes["menu move floor"] = move, floor_move
        ratios["menu move"].append(move / floor_move)
    return ratios, times, sizes


def floor_switch(bench):
    term = bench.floor_word(exec_on_key=True)
    pressed = term.send(b" ")
    last = term.settle(lambda: term.has_sent("Again"))
    if not last:
        fail("the floor did not draw its word after the exec", term)
    term.close()
    return last - pressed


def menu_move(bench):
    term = bench.tallyset_at_menu().term
    before = term.screen.floor_file()
    sent = term.received
    term.send(DOWN)
    if not term.settle(lambda: term.received > sent and term.screen.floor_file() != before):
        fail("tallyset did not move the menu's highlight on a Down key", term)
    move = term.received - sent
    after = term.screen.floor_file()
    term.close()
    return move, before, after


def prepare(build, data):
    if data:
        return data, None
    work = tempfile.mkdtemp(prefix="terminal-bench-data-")
    subprocess.run([os.path.join(build, "keelstep"), "--cycle", "M"], cwd=work, check=True,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return work, work


def report(ratios, times, sizes, rounds, tries, budget_cold):
    ms = [t * 1000 for t in times["floor"]]
    load = ", ".join(f"{value:.2f}" for value in os.getloadavg())
    print(f"rounds: {rounds}, program and floor interleaved; ratios are program / floor of the same round; "
          f"a time of a round is the quickest of {tries} runs, program and floor alternating "
          f"(load average at the end {load})")
    print(f"floor (bare ncurses, one word): first screen {spread(ms, ' ms')}")
    for program in ("tallyset", "purserep"):
        print(f"{program} first screen (cold): {spread([t * 1000 for t in times[program]], ' ms')}")
    how = "cold" if budget_cold else "warm, Enter in tallyset's menu to its first screen; floor: a switch"
    print(f"budget first screen ({how}): {spread([t * 1000 for t in times['budget']], ' ms')}")
    print(f"switch tallyset -> purserep: {spread([t * 1000 for t in times['switch']], ' ms')}; "
          f"floor switch to one word {spread([t * 1000 for t in times['floor switch']], ' ms')}; "
          f"floor switch through the same screens {spread([t * 1000 for t in times['floor drawn switch']], ' ms')}")
    for program in ("tallyset", "purserep"):
        print(f"floor drawing {program}'s title and first screen: "
              f"{spread([t * 1000 for t in times['floor drawn ' + program]], ' ms')}")
    print(f"peak RSS at the menu: tallyset {sizes['rss tallyset']} kB, purserep {sizes['rss purserep']} kB, "
          f"floor {sizes['rss floor']} kB (last round)")
    for program in ("tallyset", "purserep"):
        print(f"bytes until {program}'s title is whole: {sizes['title ' + program]}, "
              f"the floor drawing that title once {sizes['title floor ' + program]}; "
              f"until its first screen is complete: {sizes['bytes ' + program]}, the floor drawing "
              f"the title and then that screen once {sizes['bytes floor ' + program]} (last round)")
    print(f"bytes of one menu move: tallyset {sizes['menu move']}, the floor {sizes['menu move floor']} (last round)")
    print("ratios:")
    labels = [("tallyset", "first screen tallyset (floor: one word)"),
              ("purserep", "first screen purserep (floor: one word)"),
              ("tallyset drawn", "first screen tallyset (floor: the same title and first screen)"),
              ("purserep drawn", "first screen purserep (floor: the same title and first screen)"),
              ("budget", "first screen budget" + (" (floor: one word)" if budget_cold else " (warm; floor: a switch to one word)")),
              ("switch", "switch tallyset -> purserep (floor: a switch to one word)"),
              ("switch drawn", "switch tallyset -> purserep (floor: the same loading screen, title and first screen)"), ("rss tallyset", "peak RSS tallyset at the menu"),
              ("rss purserep", "peak RSS purserep at the menu"),
              ("title tallyset", "bytes title tallyset"), ("title purserep", "bytes title purserep"),
              ("bytes tallyset", "bytes first screen tallyset (title, then the date question)"),
              ("bytes purserep", "bytes first screen purserep (title, then the menu)"),
              ("menu move", "bytes menu move")]
    for key, label in labels:
        print(f"  {label}: {spread(ratios[key], 'x')}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--rounds", type=int, default=20)
    parser.add_argument("--data", help="a data directory with BUDGDATA and CLRVALUE (default: keelstep --cycle M)")
    parser.add_argument("--tries", type=int, default=3,
                        help="runs of the program and of its floor, alternating, in each round of the timings")
    parser.add_argument("--quiet", type=float, default=0.15,
                        help="seconds without output after which a screen counts as complete")
    parser.add_argument("--budget-start", choices=("auto", "cold", "warm"), default="auto")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    data, cleanup = prepare(build, args.data)
    bench = Bench(build, data, args.quiet)
    try:
        before = open(os.path.join(data, "BUDGDATA"), "rb").read()
        budget_cold = args.budget_start == "cold" or (
            args.budget_start == "auto" and bench.can_start_cold("budget", DATE_QUESTION))
        ratios, times, sizes = measure(bench, args.rounds, args.tries, budget_cold)
        if open(os.path.join(data, "BUDGDATA"), "rb").read() != before:
            sys.exit("terminal_bench: BUDGDATA changed")
    finally:
        shutil.rmtree(bench.scratch, ignore_errors=True)
        if cleanup:
            shutil.rmtree(cleanup, ignore_errors=True)
    report(ratios, times, sizes, args.rounds, args.tries, budget_cold)


if __name__ == "__main__":
    main()
