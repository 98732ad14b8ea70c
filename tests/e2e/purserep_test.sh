#!/usr/bin/env bash
# purserep end to end in a real terminal (tmux, 80x25): a weekly data set
# from keelstep with two budget items (RENT 100.00, FOOD 50.25); tallyset
# starts cold, the menu is moved to Initiate Income/Savings Data and Enter
# hands over to purserep, whose first pass enters two income sources
# (300.00 weekly, and 52.00 a year from a source whose code is typed with
# an accented letter), shows "Total Income Minus Total Expenses ="
# with 150.75 on row 20 (a line of 300 letters at a code prompt refused on
# the way, without running past column 80 or scrolling), enters the savings and the checking balance, points
# to the option that loads BUDGET and saves; End Session ends it with status
# 0. BUDGDATA then passes budgdata check and holds the incomes.
# Usage: tests/e2e/purserep_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
export LC_ALL=C  # the data file is compared byte for byte
label="purserep"
build=$(cd "${1:?usage: purserep_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs tallyset purserep keelstep budgdata

data=$work/data
prepare_data "$data" --cycle W

# Two budget items with their figures, on the fixed lines of the weekly
# layout: codes on lines 2 and 3, payment and budget figure of item 1 on
# lines 140 and 141 and of item 2 on lines 146 and 147, frequencies on
# lines 374 and 375. Each line ends in CR LF.
sed -i -e '2s/.*/"RENT"\r/' -e '3s/.*/"FOOD"\r/' \
  -e '140s/.*/100\r/' -e '141s/.*/100\r/' -e '146s/.*/50.25\r/' -e '147s/.*/50.25\r/' \
  -e '374s/.*/"W"\r/' -e '375s/.*/"W"\r/' "$data/BUDGDATA"
"$build/budgdata" check "$data/BUDGDATA" >/dev/null || fail "the prepared BUDGDATA does not pass budgdata check"

row() { screen_text | sed -n "${1}p"; }

# Waits up to 15 s until row $1 of the screen holds the text $2.
wait_for_row() {
  local _
  for _ in $(seq 150); do
    if row "$1" | grep -qF -- "$2"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for \"$2\" on row $1"
}

typed() { keys -l "$1"; keys Enter; }

start_pane
keys "cd $data && $build/tallyset; echo \"status \$?\" > $work/status; clear" Enter
answer_date
downs 3
wait_for_highlight "\\* Initiate Income/Savings Data"
keys Enter
wait_for_program purserep
wait_for_highlight "\\* Initiate Income/Savings Data"
keys Enter

# Income: the explanation comes first on a data set that never had a pass.
wait_for_text "You will now be asked to list the code for each source of"
keys Space
wait_for_row 24 "Enter Source # 1 . If none, press <ENTER>."
typed JOB
wait_for_row 24 "Enter amount of Source:  1 ?"
typed 300
wait_for_row 24 "How often received? Weekly, Biweekly,"
keys W
wait_for_row 24 "Enter Source # 2 . If none, press <ENTER>."
typed "CAFÉ"  # typed in UTF-8: stored as the PC character 144
wait_for_row 24 "Enter amount of Source:  2 ?"
typed 52
wait_for_row 24 "How often received?"
keys A
wait_for_row 24 "Enter Source # 3 . If none, press <ENTER>."
# A line of 300 letters: the echo stops at column 80, the refusal carries
# on to row 25 and goes with its key; nothing scrolls.
letters38=$(printf 'A%.0s' $(seq 38))
keys -l "$(printf 'A%.0s' $(seq 300))"
wait_for_row 24 "Enter Source # 3 . If none, press <ENTER>.$letters38"
[ "$(row 24)" = "Enter Source # 3 . If none, press <ENTER>.$letters38" ] || fail "row 24 is \"$(row 24)\""
[ -z "$(row 25)" ] || fail "the typed line ran on to row 25: \"$(row 25)\""
keys Enter
wait_for_row 24 "Your entry, $letters38"
wait_for_row 25 ", is over 5 characters. Press any key."
row 1 | grep -qF " ESTIMATED INCOME" || fail "row 1 is \"$(row 1)\": the screen scrolled"
keys Space
wait_for_row 24 "Enter Source # 3 . If none, press <ENTER>."
[ -z "$(row 25)" ] || fail "row 25 still holds \"$(row 25)\" after the key"
typed D
wait_for_row 11 "TOTAL     301.00"
row 5 | grep -qF "2 CAFÉ      1.00" || fail "row 5 is \"$(row 5)\", expected the second source CAFÉ with 1.00"
wait_for_row 24 "Any Income changes (Y/N)? (Z=Menu)"
keys N

# The report: 301.00 of income against 150.25 of expenses.
wait_for_row 24 "To continue, press any key"
row 20 | grep -qF "Total Income Minus Total Expenses =  150.75" ||
  fail "row 20 is \"$(row 20)\", expected Total Income Minus Total Expenses =  150.75"
row 17 | grep -qF "Total  150.25" || fail "row 17 is \"$(row 17)\", expected the expenses 150.25"
keys Space
wait_for_row 23 "The flashing figure is your Power."
keys Space

# Savings: the explanation, the total, five skipped reserve accounts.
wait_for_text "If you have no savings, press enter at each prompt. If you"
keys Space
wait_for_row 24 "Total Savings? ?"
typed 500
for account in 1 2 3 4 5; do
  wait_for_row 24 "Enter code of Reserve acct # $account  (5 letters or less)"
  keys Enter
done
wait_for_row 24 "Any Savings changes (Y/N)? (Z=Menu)"
row 24 | grep -qF "Totfree   500.00" || fail "row 24 is \"$(row 24)\", expected Totfree 500.00"
keys N
wait_for_row 24 "What is current Balance of Checking Account? ?"
typed 250.50
wait_for_row 22 "Checking Account Balance=  250.50"
wait_for_row 24 "Any change in Checking Account Balance? (Y/N)"
keys N

# The first pass points to BUDGET, saves, and the menu opens there.
wait_for_row 24 "Your next step is to choose option that loads BUDGET. Then"
wait_for_row 25 "choose the Deposit option from menu. Press any key."
keys Space
wait_for_highlight "\\* Load .BUDGET' Program"
wait_for_row 5 "MENU"
downs 3
wait_for_highlight "\\* End Session"
keys Enter
wait_for_file "$work/status"
[ "$(cat "$work/status")" = "status 0" ] || fail "purserep ended with $(cat "$work/status"), expected status 0"

"$build/budgdata" check "$data/BUDGDATA" >/dev/null || fail "the saved BUDGDATA does not pass budgdata check"
expect_line() {
  [ "$(sed -n "${1}p" "$data/BUDGDATA" | tr -d '\r')" = "$2" ] ||
    fail "BUDGDATA line $1 is \"$(sed -n "${1}p" "$data/BUDGDATA" | tr -d '\r')\", expected \"$2\""
}
expect_line 116 '"JOB"'
expect_line 117 "$(printf '"CAF\220"')"
expect_line 118 '""'
expect_line 124 300
expect_line 127 1
expect_line 2 '"RENT"'
expect_line 141 100
expect_line 412 '"-----",0'
expect_line 1339 '3,38,0,250.5,0,250.5,500,0,500,0,0,"0",0'
expect_line 1340 '1,1,0,0'

echo "purserep: hand-over from tallyset, two incomes, the report on row 20, savings, balance, save and End Session behave"
