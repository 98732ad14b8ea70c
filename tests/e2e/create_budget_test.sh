#!/usr/bin/env bash
# Create Budget as a user meets it, in a real terminal (tmux, 80x25), on a
# weekly budget fresh from keelstep: the date, one time-payment account
# (interest, escrow, balance, payment, a monthly frequency with its due week),
# the week of the month, a quarterly item with its due month and an amount
# behind, MISC with its automatic letter; then "Any changes? (Y/N)" N, the
# pointer to the income option, the save, and End Session. A line too long
# for its row, typed where the frequency is read on the bottom row, stops at
# column 80 without scrolling the screen and is refused; characters the PC
# character set lacks and control and function keys never reach a code. The table on the
# screen holds every code and figure at its columns, and the saved BUDGDATA
# reads whole and holds the same figures:
#   CAR   monthly 210.00 -> 210 * 100 / 4 rounded down + 1 cent = 52.51 a week;
#         due in week 3, session in week 2: 2 shares (weeks 4 and 1) should
#         already be set aside, 52.51 * -2 = -105.02
#   INS   quarterly 300.00 -> 25.00 a week; due month 2, session month 1:
#         2 shares of 100.01 + 1 passed week of 25.00 = -225.02, 10 behind: -235.02
#   MISC  40.00, frequency W supplied, figure 40
# Usage: tests/e2e/create_budget_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="create budget"
build=$(cd "${1:?usage: create_budget_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs tallyset keelstep budgdata

data=$work/data
prepare_data "$data" --cycle W

# The characters of a screen row from a column on, as long as the expected text.
shown_at() {
  local row=$1 column=$2 length=$3
  screen_text | sed -n "${row}p" | cut -c "${column}-$((column + length - 1))"
}
expect_at() {
  local row=$1 column=$2 expected=$3 got
  got=$(shown_at "$row" "$column" "${#expected}")
  [ "$got" = "$expected" ] || fail "row $row column $column: \"$got\", expected \"$expected\""
}
# Types a line at the prompt that is on the screen, then Enter.
answer() {
  wait_for_text "$1"
  keys -l "$2"
  keys Enter
}

start_pane
keys "cd $data && $build/tallyset; echo \$? > $work/status" Enter
answer_date
keys Enter
answer "How many Time-Payment accounts? (Z=Menu)" 1
wait_for_text "Determining the Week of the Month"
keys Space
wait_for_text "Which Week of the month? (1-5) (Z=Menu)"
keys 2

# Item 1, the time-payment account (its help boxes come up on the first row).
answer "Enter code (5 letters or less). If none, press <ENTER>." car
answer "Enter ANNUAL Interest Rate (Format \`.000').If none, enter '0'" .08
answer "Enter  Escrow (ENTER '0' IF NONE)" 25.5
answer "Enter Balance (Omit '\$')" 4500
answer "Enter payment required when due." 210
answer "Enter how often paid Weekly, Monthly, Quarterly, Semiannually" M
# The arrears help pages of the first row, then the due week.
wait_for_text "Press any key."
keys Space
wait_for_text "(Reread? (Y/n) )"
keys n
wait_for_text "Wk of month bill is due? (1-4)"
keys 3
wait_for_text "How much are you behind on this item? (Enter '0' if none)"
expect_at 4 44 "  -105.02"
answer "How much are you behind on this item? (Enter '0' if none)" 0

# Item 2, a quarterly item.
wait_for_text "Enter other items to be budgeted .  D=Done  E=Error  Z=Menu  H=Help"
# Keys a user's terminal may send into a typed code: characters the PC
# character set lacks, control and function keys; none of them becomes part
# of the code.
wait_for_text "Enter code (5 letters or less). If none, press <ENTER>."
keys -l "€😀"
keys C-a Tab F5 PageUp
answer "Enter code (5 letters or less). If none, press <ENTER>." INS
answer "Enter payment required when due." 300
# A line far longer than the row at the frequency prompt, whose answer is
# read on the bottom row: the echo stops at column 80 and the screen does
# not scroll; the refusal comes, then the question again.
wait_for_text "Enter how often paid Weekly, Monthly, Quarterly, Semiannually"
keys -l "$(printf 'q%.0s' $(seq 100))"
wait_for_text "Annually,Indefinite, $(printf 'q%.0s' $(seq 59))"
expect_at 1 35 "- BUDGET -"
keys Enter
wait_for_text "You entered $(printf 'Q%.0s' $(seq 59))"
expect_at 25 1 ". Please enter W,M,Q,S,A,or IPress any key."
expect_at 1 35 "- BUDGET -"
keys Space
answer "Enter how often paid Weekly, Monthly, Quarterly, Semiannually" Q
answer "In which month is this item next due? (1-12)" 2
wait_for_text "How much are you behind on this item? (Enter '0' if none)"
expect_at 5 44 "  -225.02"
answer "How much are you behind on this item? (Enter '0' if none)" 10

# Item 3, MISC: confirmed as the last code, only the payment is asked.
answer "Enter code (5 letters or less). If none, press <ENTER>." MISC
wait_for_text "Is this your last Code entry? (Y/N)"
keys Y
answer "Enter payment required when due." 40
wait_for_text "Any changes? (Y/N)"

# The table as it stands: heading, date, and every cell of the three items.
expect_at 1 35 "- BUDGET -"
expect_at 1 72 "01-01-92"
expect_at 2 1 "#  CODE   INT  ESCROW   BALANCE  PAYMENT FRQ ARREARS  "
for cell in \
  "4 1  1" "4 4 CAR  " "4 10 .080" "4 15  25.50" "4 22    4500.00" "4 33   210.00" "4 42 M" "4 44   -105.02" \
  "5 1  2" "5 4 INS  " "5 33   300.00" "5 42 Q" "5 44   -235.02" \
  "6 1  3" "6 4 MISC " "6 33    40.00" "6 42 W"; do
  expect_at "${cell%% *}" "$(echo "$cell" | cut -d' ' -f2)" "${cell#* * }"
done
if screen_text | sed -n '7p' | grep -q '[^ ]'; then fail "row 7 holds an item after MISC"; fi

keys N
wait_for_text "The next step is to select Menu Option 'INIT.INCOME/SVGS'."
expect_at 24 20 "The next step is to select Menu Option 'INIT.INCOME/SVGS'."
expect_at 25 20 " To continue, press any key."
keys Space
wait_for_highlight "\\* Initiate Income/Savings Data"
downs 6
wait_for_highlight "\\* End Session"
keys Enter
wait_for_file "$work/status"
[ "$(cat "$work/status")" = 0 ] || fail "exit status $(cat "$work/status"), expected 0"

# The saved data set.
"$build/budgdata" check "$data/BUDGDATA" >"$work/check" 2>&1 || fail "budgdata check: $(cat "$work/check")"
(cd "$data" && "$build/budgdata" export --csv) >"$work/items.csv" || fail "budgdata export --csv failed"
expected_items="1,CAR,M,210,52.51,-105.02,.08,25.5,4500,0
2,INS,Q,300,25,-235.02,0,0,0,0
3,MISC,W,40,40,0,0,0,0,0"
got_items=$(sed -n '2,4p' "$work/items.csv" | tr -d '\r')
[ "$got_items" = "$expected_items" ] || fail "saved items:
$got_items
expected:
$expected_items"
(cd "$data" && "$build/budgdata" export --csv --table scalars) >"$work/scalars.csv"
for pair in itemCount,3 timePaymentCount,1 budgetRevised,0; do
  grep -qx "$pair" <(tr -d '\r' <"$work/scalars.csv") || fail "scalars lack $pair: $(tr '\n' ' ' <"$work/scalars.csv")"
done
# Due flags by their lines (weekly layout): CAR's five week flags from line
# 417 hold week 3; INS's twelve month flags from line 619 hold 2, 5, 8, 11.
line_values() { sed -n "$1,$2p" "$data/BUDGDATA" | tr -d '\r' | paste -sd' '; }
[ "$(line_values 417 421)" = "0 0 1 0 0" ] || fail "CAR's week flags: $(line_values 417 421)"
[ "$(line_values 619 630)" = "0 1 0 0 1 0 0 1 0 0 1 0" ] || fail "INS's month flags: $(line_values 619 630)"
echo "$label: ok"
