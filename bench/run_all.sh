#!/usr/bin/env bash
# Runs every benchmark on a Release build, each program interleaved with its
# floor (a bare program doing the same essential work), and prints the
# ratios as min/median/max over the rounds:
#   data_file_bench    the save (and read) of BUDGDATA against a bare write,
#                      fsync, rename and directory fsync of the same bytes;
#   step_bench         one budget step (BUDGDATA and the journal as one unit)
#                      against a bare append+fsync and crash-safe save;
#   terminal_bench.py  first screen, switch, peak RSS at the menu and bytes
#                      sent, against a bare ncurses program (floor_terminal);
#   statement_bench    a bank statement of 1,000 and 10,000 lines read and
#                      matched, against a cat of the same file (1,000 lines
#                      within 20 ms);
#   journal_start_bench  the budget session's start against the length of its
#                      journal (0, 1, 10, 25, 100 years), against cat of it;
#   history_bench      the start with the History page opened against the
#                      start alone (1, 10, 25, 100 years of journal; 25 years
#                      drawn within 50 ms);
#   statement_page_bench  the Bank Statement page opened on a 1,000-line
#                      statement against 1, 25 and 100 years of journal, against
#                      cat of the statement and the journal; and 10 and 100
#                      statement lines recorded as one unit, against a bare
#                      append+fsync and crash-safe save of the same bytes.
# The figures are timings of this machine: run it on a quiet one.
# Usage: bench/run_all.sh [BUILD_DIR] [ROUNDS]   (default build/, 20 rounds)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$top/build}" && pwd)
rounds=${2:-20}

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
if [ "$build_type" != Release ]; then
  echo "bench: $build is a ${build_type:-unknown} build; the figures are meant for a Release build (make bench)" >&2
fi
cmake --build "$build" --target tallyset purserep keelstep budget bench_all >/dev/null

status=0
echo "== data_file_bench"
"$build/data_file_bench" "$rounds" || { echo "data_file_bench: FAILED"; status=1; }

echo "== statement_bench"
"$build/statement_bench" "$rounds" || { echo "statement_bench: FAILED"; status=1; }

echo "== step_bench"
"$build/step_bench" "$rounds" || { echo "step_bench: FAILED"; status=1; }

echo "== journal_start_bench"
"$build/journal_start_bench" "$rounds" || { echo "journal_start_bench: FAILED"; status=1; }

echo "== history_bench"
"$build/history_bench" "$rounds" || { echo "history_bench: FAILED"; status=1; }

echo "== statement_page_bench"
"$build/statement_page_bench" "$rounds" || { echo "statement_page_bench: FAILED"; status=1; }

echo "== terminal_bench.py"
if ! command -v python3 >/dev/null; then
  echo "terminal_bench.py: python3 not found; skipped"
else
  python3 "$top/bench/terminal_bench.py" "$build" --rounds "$rounds" || { echo "terminal_bench.py: FAILED"; status=1; }
fi
exit $status
