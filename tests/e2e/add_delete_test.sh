#!/usr/bin/env bash
# Add/Delete entire Budget item as a user meets it, in a real terminal (tmux,
# 80x25), on a saved weekly budget of four items written straight into
# BUDGDATA: 1 CAR (the time-payment account), 2 INS (reserve 30, due months
# 2, 5, 8, 11), 3 PHONE, 4 MISC (reserve 5). The user adds another item (A, N:
# not a time-payment account; the week of the month; GAS, 120.00 monthly, due
# in week 1), is not done yet, deletes item 2 (D, 2), is done (Y), reads the
# reserve message, answers "Any changes?" N and the data set is saved.
# Then BUDGDATA reads whole and holds CAR, PHONE, GAS, MISC in that order,
# itemCount 4, timePaymentCount 1, MISC's reserve 5 + 30 = 35, GAS's figures
# and week flag in its new place, and a vacant slot 5.
# Usage: tests/e2e/add_delete_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="add delete"
build=$(cd "${1:?usage: add_delete_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs tallyset keelstep budgdata

data=$work/data
prepare_data "$data" --cycle W

# The weekly layout by line: item i's code at line 1+i, its six amounts
# (payment, budget figure, reserve, spare, balance, arrears) from line
# 140+6(i-1), its frequency at 373+i, its twelve month flags from
# 607+12(i-1); line 1339 holds backupMode, itemCount, timePaymentCount, ...
awk '
BEGIN {
  set[2] = "\"CAR\""; set[3] = "\"INS\""; set[4] = "\"PHONE\""; set[5] = "\"MISC\""
  set[140] = 210; set[141] = 52.51; set[145] = -157.53
  set[146] = 300; set[147] = 25; set[148] = 30; set[151] = -225.02
  set[152] = 80; set[153] = 20.01
  set[158] = 40; set[159] = 40; set[160] = 5
  set[374] = "\"M\""; set[375] = "\"Q\""; set[376] = "\"M\""; set[377] = "\"W\""
  set[620] = 1; set[623] = 1; set[626] = 1; set[629] = 1
}
{ sub(/\r$/, "") }
NR in set { $0 = set[NR] }
NR == 1339 { n = split($0, v, ","); v[2] = 4; v[3] = 1; $0 = v[1]; for (i = 2; i <= n; i++) $0 = $0 "," v[i] }
{ printf "%s\r\n", $0 }' "$data/BUDGDATA" >"$work/BUDGDATA.new"
mv "$work/BUDGDATA.new" "$data/BUDGDATA"
"$build/budgdata" check "$data/BUDGDATA" >/dev/null 2>&1 || fail "the prepared BUDGDATA does not read whole"

answer() {
  wait_for_text "$1"
  keys -l "$2"
  keys Enter
}

start_pane
keys "cd $data && $build/tallyset; echo \$? > $work/status" Enter
answer_date
downs 8
wait_for_highlight "\\* Add/Delete entire Budget item"
keys Enter

# Add another item: MISC moves down to slot 5, the new item takes slot 4.
wait_for_text "Add or Delete? ('A' or 'D') (Z=Menu)"
wait_for_text " 4 MISC "
keys A
wait_for_text "Is new item a Time-Payment account? (Y/N) (Z=Menu)"
keys N
wait_for_text "Which Week of the month? (1-5) (Z=Menu)"
wait_for_text " 5 MISC "
keys 2
answer "Enter code (5 letters or less). If none, press <ENTER>." gas
answer "Enter payment required when due." 120
answer "Enter how often paid Weekly, Monthly, Quarterly, Semiannually" M
wait_for_text "Wk of month bill is due? (1-4)"
keys 1
answer "How much are you behind on this item? (Enter '0' if none)" 0
wait_for_text "Are you done adding or deleting? (Y/N)"
keys N

# Delete item 2 (INS): its reserve goes to MISC.
wait_for_text "Add or Delete? ('A' or 'D') (Z=Menu)"
keys D
answer "Enter # of Budget-item you wish to delete.(1- 5 ) (Z=Menu)" 2
wait_for_text "Are you done adding or deleting? (Y/N)"
wait_for_text " 4 MISC "
keys Y
wait_for_text "All reserve amts of any deleted accounts have been transferred to your"
wait_for_text "MISC account. Press any key to continue."
keys Space
wait_for_text "Any changes? (Y/N)"
keys N
wait_for_text "* End Session"
downs 9
wait_for_highlight "\\* End Session"
keys Enter
wait_for_file "$work/status"
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status"), expected 0"

"$build/budgdata" check "$data/BUDGDATA" >"$work/check" 2>&1 || fail "budgdata check: $(cat "$work/check")"
(cd "$data" && "$build/budgdata" export --csv) >"$work/items.csv" || fail "budgdata export --csv failed"
expected_items="1,CAR,M,210,52.51,-157.53,0,0,0,0
2,PHONE,M,80,20.01,0,0,0,0,0
3,GAS,M,120,30.01,0,0,0,0,0
4,MISC,W,40,40,0,0,0,0,35"
got_items=$(sed -n '2,$p' "$work/items.csv" | tr -d '\r')
[ "$got_items" = "$expected_items" ] || fail "saved items:
$got_items
expected:
$expected_items"
(cd "$data" && "$build/budgdata" export --csv --table scalars) >"$work/scalars.csv"
for pair in itemCount,4 timePaymentCount,1; do
  grep -qx "$pair" <(tr -d '\r' <"$work/scalars.csv") || fail "scalars lack $pair: $(tr '\n' ' ' <"$work/scalars.csv")"
done
# GAS (now item 3) keeps its week flag: week 1 of its five from line 427;
# INS's month flags left with INS: item 2's twelve from line 619 are clear.
line_values() { sed -n "$1,$2p" "$data/BUDGDATA" | tr -d '\r' | paste -sd' '; }
[ "$(line_values 427 431)" = "1 0 0 0 0" ] || fail "GAS's week flags: $(line_values 427 431)"
[ "$(line_values 619 630)" = "0 0 0 0 0 0 0 0 0 0 0 0" ] || fail "item 2's month flags: $(line_values 619 630)"
# Slot 5, left by MISC, is vacant again (code line 6, frequency line 378).
[ "$(line_values 6 6) $(line_values 378 378)" = '"-----" "0"' ] || fail "slot 5: $(line_values 6 6) $(line_values 378 378)"
echo "$label: ok"
