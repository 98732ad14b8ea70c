#!/usr/bin/env python3
"""Start-up to the first menu, whole process, on a pseudo-terminal of 80x25.

tallyset is started cold in a data directory prepared by keelstep; the bench
waits for the date question, types a date, and stops the clock when the menu
is drawn ("End Session" has arrived on the terminal); then End Session. The
floor is an empty process that only initialises and ends the terminal:
terminal_floor (it opens the terminal session through the suite's program
top, restores the terminal and exits).

Usage: bench/startup_bench.py BUILD_DIR [--runs N] [--data DIR]
Prints the median times and their ratios to the floor: the time to the first
menu, and the whole run (exec to exit after End Session) that matches the
floor's exec to exit.
"""
import argparse
import fcntl
import os
import pty
import select
import shutil
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

DOWN = b"\x1b[B"


def spawn(program, cwd):
    pid, fd = pty.fork()
    if pid == 0:
        os.chdir(cwd)
        env = {"PATH": "/usr/bin:/bin", "TERM": "xterm", "HOME": cwd}
        os.execve(program, [program], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    return pid, fd


def read_until(fd, needle, timeout=10.0):
    """Reads the terminal output until needle has arrived; False on end or timeout."""
    seen = b""
    deadline = time.monotonic() + timeout
    while needle not in seen:
        left = deadline - time.monotonic()
        if left <= 0:
            return False
        ready, _, _ = select.select([fd], [], [], left)
        if not ready:
            continue
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return False
        if not chunk:
            return False
        seen = seen[-len(needle):] + chunk
    return True


def drain_until_exit(pid, fd):
    while True:
        try:
            if not os.read(fd, 65536):
                break
        except OSError:
            break
    _, status = os.waitpid(pid, 0)
    os.close(fd)
    return os.waitstatus_to_exitcode(status)


def startup_to_menu(build, data):
    start = time.perf_counter()
    pid, fd = spawn(os.path.join(build, "tallyset"), data)
    if not read_until(fd, b"MM-DD-YY"):
        sys.exit("startup_bench: tallyset did not ask the date")
    os.write(fd, b"01-01-92\r")
    if not read_until(fd, b"End Session"):
        sys.exit("startup_bench: tallyset did not draw the menu")
    to_menu = time.perf_counter() - start
    os.write(fd, DOWN * 9 + b"\r")
    if drain_until_exit(pid, fd) != 0:
        sys.exit("startup_bench: End Session did not end tallyset with status 0")
    return to_menu, time.perf_counter() - start


def empty_terminal_process(build, data):
    start = time.perf_counter()
    pid, fd = spawn(os.path.join(build, "terminal_floor"), data)
    drain_until_exit(pid, fd)
    return time.perf_counter() - start


def prepare(build, data):
    if data:
        return data, None
    work = tempfile.mkdtemp(prefix="startup-bench-")
    subprocess.run([os.path.join(build, "keelstep"), "--cycle", "M"], cwd=work, check=True,
                   stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return work, work


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--data", help="a data directory with BUDGDATA and CLRVALUE (default: keelstep --cycle M)")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    data, cleanup = prepare(build, args.data)
    try:
        before = open(os.path.join(data, "BUDGDATA"), "rb").read()
        runs = [startup_to_menu(build, data) for _ in range(args.runs)]
        startup = [menu for menu, _ in runs]
        whole = [total for _, total in runs]
        floor = [empty_terminal_process(build, data) for _ in range(args.runs)]
        if open(os.path.join(data, "BUDGDATA"), "rb").read() != before:
            sys.exit("startup_bench: BUDGDATA changed")
    finally:
        if cleanup:
            shutil.rmtree(cleanup, ignore_errors=True)
    s, w, f = statistics.median(startup), statistics.median(whole), statistics.median(floor)
    print(f"start-up to the first menu: median {s * 1000:.1f} ms over {args.runs} runs "
          f"(min {min(startup) * 1000:.1f}, max {max(startup) * 1000:.1f})")
    print(f"floor (terminal up and down): median {f * 1000:.1f} ms "
          f"(min {min(floor) * 1000:.1f}, max {max(floor) * 1000:.1f})")
    print(f"whole run (exec to exit after End Session): median {w * 1000:.1f} ms")
    print(f"ratio to the floor: first menu {s / f:.2f}, whole run {w / f:.2f}")


if __name__ == "__main__":
    main()
