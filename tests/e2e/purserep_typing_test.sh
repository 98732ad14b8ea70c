#!/usr/bin/env bash
# Typing ahead in purserep (tmux, 80x25): on a data set that has never been
# through a pass, "1200" and Enter typed at once after the last key before
# the savings (during the short pause before "Total Savings? ") are all
# taken: the first key no longer dismisses the savings explanation that
# showed for an instant, and the total is 1200.00, not 200.00. The pass
# then goes on as usual and saves it.
# Usage: tests/e2e/purserep_typing_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="purserep typing"
build=$(cd "${1:?usage: purserep_typing_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs purserep keelstep budgdata

data=$work/data
prepare_data "$data" --cycle M
row() { screen_text | sed -n "${1}p"; }
wait_for_row() {
  local _
  for _ in $(seq 150); do
    if row "$1" | grep -qF -- "$2"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for \"$2\" on row $1"
}

start_pane
keys "cd $data && $build/purserep; echo \"status \$?\" > $work/status; clear" Enter
wait_for_highlight "\\* Initiate Income/Savings Data"
keys Enter
wait_for_text "You will now be asked to list the code for each source of"
keys Space
wait_for_row 24 "Enter Source # 1 . If none, press <ENTER>."
keys -l "PAY"
keys Enter
wait_for_row 24 "Enter amount of Source:  1 ?"
keys -l "1000"
keys Enter
wait_for_row 24 "How often received?"
keys M
wait_for_row 24 "Enter Source # 2 . If none, press <ENTER>."
keys -l "D"
keys Enter
wait_for_row 24 "Any Income changes (Y/N)? (Z=Menu)"
keys N
wait_for_row 24 "To continue, press any key"
keys Space
wait_for_row 23 "The flashing figure is your Power."
# The key that ends the Power page, then the total at once.
keys Space
keys -l "1200"
keys Enter
wait_for_row 24 "Enter code of Reserve acct # 1  (5 letters or less)"
row 14 | grep -qF "Totsvgs  1200.00" || fail "row 14 is \"$(row 14)\", expected Totsvgs  1200.00"
for account in 1 2 3 4 5; do
  wait_for_row 24 "Enter code of Reserve acct # $account  (5 letters or less)"
  keys Enter
done
wait_for_row 24 "Any Savings changes (Y/N)? (Z=Menu)"
keys N
wait_for_row 24 "What is current Balance of Checking Account? ?"
keys -l "100"
keys Enter
wait_for_row 24 "Any change in Checking Account Balance? (Y/N)"
keys N
wait_for_row 25 "choose the Deposit option from menu. Press any key."
keys Space
wait_for_highlight "\\* Load .BUDGET' Program"
downs 3
wait_for_highlight "\\* End Session"
keys Enter
wait_for_file "$work/status"
[ "$(cat "$work/status")" = "status 0" ] || fail "purserep ended with $(cat "$work/status")"
"$build/budgdata" export --csv --table scalars "$data/BUDGDATA" | grep -qF $'totalSavings,1200\r' ||
  fail "BUDGDATA holds totalSavings $("$build/budgdata" export --csv --table scalars "$data/BUDGDATA" | grep totalSavings)"
echo "$label: 1200 typed during the pause before Total Savings? is 1200.00, saved"
