#!/usr/bin/env bash
# The data directory named with -C, the programs started from another
# directory:
# - tallyset -C ../data works there and keeps it through the switches to
#   purserep and back: a second program started on that directory meanwhile
#   is refused by the lock, naming the one that runs; the directory the
#   programs were started in stays empty.
# - keelstep -C and budgdata -C write and read there.
# - A data directory with BUDGDATA but no CLRVALUE: the message names the
#   program ("tallyset: CLRVALUE: File not found").
# Usage: tests/e2e/data_directory_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="data directory"
build=$(cd "${1:?usage: data_directory_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs tallyset purserep budget keelstep budgdata

data=$work/data
mkdir -p "$data" "$work/elsewhere"
"$build/keelstep" -C "$data" --cycle M >/dev/null </dev/null || fail "keelstep -C $data failed"
[ -f "$data/BUDGDATA" ] && [ -f "$data/CLRVALUE" ] || fail "keelstep -C left no BUDGDATA and CLRVALUE in $data"
out=$("$build/budgdata" -C "$data" check) || fail "budgdata -C $data check failed"
[ "$out" = 'BUDGDATA: cycle "M", itemCount 38, 1130 lines' ] || fail "budgdata -C $data check said: $out"
cp "$data/BUDGDATA" "$work/BUDGDATA.before"

# A second start on the directory while one program of the suite works there.
refused_while() {
  local holder=$1 program=$2 status=0
  "$build/$program" -C "$data" </dev/null >/dev/null 2>"$work/refusal" || status=$?
  [ "$status" -eq 1 ] || fail "$program -C $data while $holder runs: status $status"
  grep -qF "$program: the data directory $data is in use by pid " "$work/refusal" &&
    grep -qF "($holder)" "$work/refusal" ||
    fail "$program -C $data while $holder runs said: $(cat "$work/refusal")"
}

start_pane
keys "cd $work/elsewhere && $build/tallyset -C ../data; echo \$? > $work/status" Enter
answer_date
refused_while tallyset purserep

downs 3
wait_for_highlight "\\* Initiate Income/Savings Data"
keys Enter
wait_for_program purserep
keys Down
wait_for_highlight "\\* Display Income and Savings"
refused_while purserep tallyset

ups 4
wait_for_highlight "\\* Create Budget"
keys Enter
wait_for_program tallyset
keys Down
wait_for_highlight "\\* Display Budget"
screen_text | grep -qF "Please enter the date" && fail "the date was asked again after the switches"
refused_while tallyset budget
downs 8
wait_for_highlight "\\* End Session"
keys Enter
wait_for_file "$work/status"
[ "$(cat "$work/status")" = 0 ] || fail "End Session: status $(cat "$work/status")"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the programs wrote $(ls -A "$work/elsewhere") where they were started"
cmp -s "$data/BUDGDATA" "$work/BUDGDATA.before" || fail "BUDGDATA changed by the switches"

# BUDGDATA without its CLRVALUE: the reader's message under the program's name.
mkdir "$work/half"
cp "$data/BUDGDATA" "$work/half/"
keys "clear; $build/tallyset --directory=$work/half 2> $work/half.err; echo \$? > $work/half.status" Enter
wait_for_file "$work/half.status"
[ "$(cat "$work/half.status")" = 1 ] || fail "no CLRVALUE: status $(cat "$work/half.status")"
[ "$(cat "$work/half.err")" = "tallyset: CLRVALUE: File not found" ] || fail "no CLRVALUE: said \"$(cat "$work/half.err")\""

echo "$label: tallyset -C ../data kept the directory through two switches, its lock refusing purserep, tallyset and budget there; keelstep -C and budgdata -C; \"tallyset: CLRVALUE: File not found\""
