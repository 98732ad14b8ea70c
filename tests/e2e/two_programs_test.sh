#!/usr/bin/env bash
# Two terminals on one data directory: while tallyset runs in the first pane,
# tallyset, purserep, budget, keelstep --force and budgdata import started in the second refuse with
# status 1, naming the process that holds the directory ("pid N
# (tallyset)"), leave BUDGDATA and the second terminal's modes as they were;
# after a switch to purserep in the first pane the lock has gone with it
# (the same pid, now purserep); after End Session the second pane's tallyset
# starts.
# Usage: tests/e2e/two_programs_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="two programs"
build=$(cd "${1:?usage: two_programs_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs tallyset purserep keelstep budget budgdata

data=$work/data
prepare_data "$data" --cycle M
cp "$data/BUDGDATA" "$work/BUDGDATA.before"

# The first pane: tallyset at its menu.
start_pane
keys "cd $data && $build/tallyset; echo \$? > $work/status.first" Enter
answer_date
holder=$(pane_program_pid)
[ -n "$holder" ] || fail "tallyset is not running in the first pane"

# The second pane: a program started there, with its message, status and the
# terminal's modes before and after.
pane=second
start_pane
try_second() {
  local name=$1
  shift
  rm -f "$work/status.$name"
  keys "clear; cd $data && stty -a > $work/before.$name; $* 2> $work/err.$name; echo \$? > $work/status.$name; stty -a > $work/after.$name" Enter
  wait_for_file "$work/status.$name"
  wait_for_file "$work/after.$name"
}

# Checks that the second pane's program was refused, naming the holder.
expect_refused() {
  local name=$1 program=$2 holder_name=$3
  [ "$(cat "$work/status.$name")" = 1 ] || fail "$name: exit status $(cat "$work/status.$name"), expected 1"
  local expected="$program: the data directory $data is in use by pid $holder ($holder_name); only one program of the suite works on a data set at a time: end that one first. Nothing was changed"
  [ "$(cat "$work/err.$name")" = "$expected" ] || fail "$name: said \"$(cat "$work/err.$name")\", expected \"$expected\""
  cmp -s "$work/before.$name" "$work/after.$name" || fail "$name: the terminal's modes changed: $(diff "$work/before.$name" "$work/after.$name" | tr '\n' ' ')"
  cmp -s "$data/BUDGDATA" "$work/BUDGDATA.before" || fail "$name: BUDGDATA changed"
}

try_second tallyset "$build/tallyset"
expect_refused tallyset tallyset tallyset
try_second purserep "$build/purserep"
expect_refused purserep purserep tallyset
try_second keelstep "$build/keelstep --cycle W --force"
expect_refused keelstep keelstep tallyset
try_second budget "$build/budget"
expect_refused budget budget tallyset
"$build/budgdata" export --json "$data/BUDGDATA" > "$work/data.json"
try_second import "$build/budgdata import --json $work/data.json"
[ "$(cat "$work/status.import")" = 1 ] || fail "budgdata import: exit status $(cat "$work/status.import"), expected 1"
grep -qF "budgdata: the data directory $data is in use by pid $holder (tallyset)" "$work/err.import" ||
  fail "budgdata import said \"$(cat "$work/err.import")\""
cmp -s "$data/BUDGDATA" "$work/BUDGDATA.before" || fail "budgdata import: BUDGDATA changed"

# The first pane switches to purserep: the same process holds the lock.
pane=main
downs 3
wait_for_highlight "\\* Initiate Income/Savings Data"
keys Enter
wait_for_program purserep
[ "$(pane_program_pid)" = "$holder" ] || fail "the switch did not keep the process"
pane=second
try_second after_switch "$build/tallyset"
expect_refused after_switch tallyset purserep

# End Session in the first pane lets the second one start.
pane=main
keys Down
wait_for_highlight "\\* Display Income and Savings"
downs 5
wait_for_highlight "\\* End Session"
keys Enter
wait_for_file "$work/status.first"
[ "$(cat "$work/status.first")" = 0 ] || fail "the first pane's session ended with $(cat "$work/status.first")"
pane=second
keys "clear; cd $data && $build/tallyset" Enter
wait_for_text "Please enter the date (MM-DD-YY)"
keys C-c
wait_for_shell
ls -A "$data" | sort | tr '\n' ' ' | grep -qx "BUDGDATA CLRVALUE " || fail "the data directory holds $(ls -A "$data" | tr '\n' ' ')"
echo "two programs: a second program on the directory is refused naming the holder, the lock goes with a switch and is gone after End Session"
