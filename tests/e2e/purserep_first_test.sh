#!/usr/bin/env bash
# A session begun in purserep, which asks no date (tmux, 80x25): purserep
# starts cold on a monthly data set, the menu is moved to "Add/Delete entire
# Budget item" and Enter hands over to tallyset, which
# asks the date of the session before its menu; an entry it refuses
# ("4-15-92") brings its error screen and the question again, 04-15-92 is
# taken, and the menu opens on "* Create Budget". The date is the one
# Create Budget shows on the table header (row 1, column 72); End Session
# ends with status 0 and BUDGDATA unchanged.
# Usage: tests/e2e/purserep_first_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="purserep first"
build=$(cd "${1:?usage: purserep_first_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs tallyset purserep keelstep

data=$work/data
prepare_data "$data" --cycle M
cp "$data/BUDGDATA" "$work/BUDGDATA.before"
row() { screen_text | sed -n "${1}p"; }

start_pane
keys "cd $data && $build/purserep; echo \"status \$?\" > $work/status; clear" Enter
wait_for_highlight "\\* Initiate Income/Savings Data"
downs 5
wait_for_highlight "\\* Add/Delete entire Budget item"
keys Enter
wait_for_program tallyset
wait_for_text "Please enter the date (MM-DD-YY)"
[ "$(row 10)" = "Please enter the date (MM-DD-YY)" ] || fail "row 10: $(row 10)"
keys -l "4-15-92"
keys Enter
wait_for_text " Your entry was 4-15-92. Please enter in format MM-DD-YY"
keys Space
wait_for_text "Please enter the date (MM-DD-YY)"
keys -l "04-15-92"
keys Enter
wait_for_highlight "\\* Create Budget"

# Create Budget shows the session date on the table header.
keys Enter
wait_for_text "How many Time-Payment accounts? (Z=Menu)"
keys 0 Enter
wait_for_text "- BUDGET -"
[ "$(row 1 | cut -c72-79)" = "04-15-92" ] || fail "the table header shows: $(row 1)"
# Z at the first code, N to the save question: back to the menu.
keys Z Enter
wait_for_text "Save data? (Y/N)"
keys N
wait_for_highlight "\\* Create Budget"
downs 9
wait_for_highlight "\\* End Session"
keys Enter
wait_for_file "$work/status"
[ "$(cat "$work/status")" = "status 0" ] || fail "tallyset ended with $(cat "$work/status")"
cmp -s "$data/BUDGDATA" "$work/BUDGDATA.before" || fail "BUDGDATA changed"
echo "$label: tallyset asked the date after the hand-over from purserep; the table header shows it"
