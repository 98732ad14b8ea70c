#!/usr/bin/env bash
# The suite's spine in a real terminal (tmux, 80x25): a cold start of
# tallyset with the date question, menu moves, the switch to purserep and
# back (no date question the second time), BUDGET (no items yet) and back,
# End Session leaving BUDGDATA byte-identical, and Ctrl-C leaving the
# terminal in its original mode.
# Usage: tests/e2e/spine_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="spine"
build=$(cd "${1:?usage: spine_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs tallyset purserep budget keelstep

(cd "$work" && "$build/keelstep" --cycle M >/dev/null 2>&1 </dev/null) || fail "keelstep --cycle M failed"
[ -f "$work/BUDGDATA" ] && [ -f "$work/CLRVALUE" ] || fail "keelstep left no BUDGDATA and CLRVALUE"
cp "$work/BUDGDATA" "$work/BUDGDATA.before"

start_pane

# Starts tallyset from the pane's shell, recording stty -a before and after
# and the exit status.
start_tallyset() {
  local name=$1
  keys "cd $work && stty -a > stty.before.$name; $build/tallyset; echo \$? > status.$name; stty -a > stty.after.$name; clear" Enter
}

check_run_ended() {
  local name=$1 expected=$2
  wait_for_file "$work/stty.after.$name"
  local status
  status=$(cat "$work/status.$name")
  [ "$status" = "$expected" ] || fail "$name: exit status $status, expected $expected"
  diff "$work/stty.before.$name" "$work/stty.after.$name" >/dev/null ||
    fail "$name: stty -a differs afterwards: $(diff "$work/stty.before.$name" "$work/stty.after.$name" || true)"
}

# 1. Cold start: the title, then the date question; a refused date first.
start_tallyset session
wait_for_text "Please enter the date (MM-DD-YY)"
keys -l "1-01-92"
keys Enter
wait_for_text " Your entry was 1-01-92. Please enter in format MM-DD-YY"
keys Space
wait_for_text "Please enter the date (MM-DD-YY)"
keys -l "01-01-92"
keys Enter
wait_for_text "* Create Budget"
wait_for_text "arrows to choose option and press ENTER."

# 2. Menu moves: Up on the first line stays there; Down moves one line.
wait_for_highlight "\\* Create Budget"
ups 2
keys Down
wait_for_highlight "\\* Display Budget"
downs 2
wait_for_highlight "\\* Initiate Income/Savings Data"
keys Enter
wait_for_program purserep
# purserep opens on the income option: one Down is the next line. (The
# screen left by tallyset cannot move: this is purserep's menu.)
keys Down
wait_for_highlight "\\* Display Income and Savings"

# 3. Back to tallyset with Create Budget: its menu comes without the date question.
ups 4
wait_for_highlight "\\* Create Budget"
keys Enter
wait_for_program tallyset
keys Down
wait_for_highlight "\\* Display Budget"
if screen_text | grep -qF "Please enter the date"; then fail "the date was asked again after the switch"; fi
keys Up
wait_for_highlight "\\* Create Budget"

# 4. BUDGET on a data set without items, and back to tallyset's menu.
downs 6
wait_for_highlight "\\* Load .BUDGET' Program"
keys Enter
wait_for_program budget
wait_for_text "Create a budget first. Press any key to return to the menu."
keys Space
wait_for_program tallyset
wait_for_text "* Create Budget"
if screen_text | grep -qF "Please enter the date"; then fail "the date was asked after BUDGET"; fi

# 5. End Session: nothing written.
wait_for_highlight "\\* Create Budget"
downs 9
wait_for_highlight "\\* End Session"
keys Enter
check_run_ended session 0
cmp -s "$work/BUDGDATA" "$work/BUDGDATA.before" || fail "BUDGDATA changed by a session that saved nothing"

# 6. Ctrl-C at the date question: the terminal mode comes back as it was.
start_tallyset interrupt
wait_for_text "Please enter the date (MM-DD-YY)"
keys C-c
check_run_ended interrupt 130
cmp -s "$work/BUDGDATA" "$work/BUDGDATA.before" || fail "BUDGDATA changed by an interrupted session"

echo "spine: date, menu, switches both ways, BUDGET and back, End Session and Ctrl-C behave"
