#!/usr/bin/env bash
# A weekly household brings in its bank statements on the session's Bank
# Statement page, in a real terminal (tmux, 80x25), and the status page,
# BUDGDATA and hledger's balances hold the figures worked out by hand below.
#
# The budget: ELEC 120.00 a month, due in week 2, share 30.01, made in the
# week it is due (3 shares behind: -90.03); GROC 150.00 and MISC 40.00 a
# week; PAY 800.00 a week; checking 1000.00, every envelope empty.
#
# January (session 01-12-27, week 2), january.csv, the bank at 1000.00:
#   01-05 ACME PAYROLL           800.00  1800.00  PAY, its income figure
#   01-06 CITY ELECTRIC 4471    -120.00  1680.00  ELEC, the due bill of that amount
#   01-07 FRESHWAY MARKET #0312  -64.37  1615.63  nothing: typed GROC
#   01-09 SAVEMART 2291          -41.18  1574.45  nothing: typed 2 (GROC's number)
#   01-10 QUIKSTOP 0097          -12.50  1561.95  typed MISC, then skipped
# The deposit sets aside the shares (220.01): free 1800 - 220.01 = 1579.99.
# ELEC's envelope holds 30.01, the other 89.99 of the bill comes from free
# money (1490.00), ELEC stays behind (-90.03). GROC 150 - 64.37 - 41.18 =
# 44.45, MISC 40.00; checking 1574.45, envelopes 84.45, free 1490.00. The
# difference to the bank, -12.50, is the skipped line: left (N).
# The same file again: 4 lines already in, QUIKSTOP offered alone, given
# MISC: MISC 27.50, checking 1561.95 (the bank's), envelopes 71.95.
#
# February (session 02-09-27, week 2), february.csv, overlapping January's
# last line; every line by the rules January taught:
#   01-10 QUIKSTOP 0097          -12.50  1561.95  already brought in
#   02-02 ACME PAYROLL           800.00  2361.95  PAY: set-aside 220.01, free 2069.99
#   02-04 CITY ELECTRIC 5528    -120.00  2241.95  ELEC: 89.99 from free money, 1980.00
#   02-06 FRESHWAY MARKET #0348  -72.10  2169.85  GROC: 122.35
#   02-08 SERVICE CHARGE          -5.00  2164.85  nothing: the difference -5.00
#                                                 recorded as the bank's fees
# Checking 2164.85, ELEC 0.00, GROC 122.35, MISC 67.50 (envelopes 189.85),
# free 1975.00; hledger: income:PAY -1600.00, expenses:ELEC 240.00,
# expenses:GROC 177.65, expenses:MISC 12.50, expenses:bank fees 5.00.
# Taking back the fees and FRESHWAY's line offers that line again.
# Usage: tests/e2e/bank_statement_test.sh BUILD_DIR
# Exits 77 (skipped) when tmux or hledger is missing.
set -euo pipefail
label="bank statement"
build=$(cd "${1:?usage: bank_statement_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
command -v hledger >/dev/null || { echo "$label: hledger not found; skipped"; exit 77; }
need_programs budget keelstep budgdata
command -v jq >/dev/null || fail "jq not found"

# A whole screen row, trailing blanks left out.
expect_row() {
  local row=$1 expected=$2 got
  got=$(screen_text | sed -n "${row}p" | sed 's/ *$//')
  [ "$got" = "$expected" ] || fail "row $row: \"$got\", expected \"$expected\""
}
# A statement row: its date, description, amount and item, at their columns.
expect_line() {
  local row=$1 expected
  expected=$(printf '  %s  %-24s%10s  %s' "$2" "$3" "$4" "$5")
  expect_row "$row" "$expected"
}
# The row starts in the marker colour (yellow, blinking), away from the cursor.
in_marker_colour() {
  tmux -L "$sock" capture-pane -e -p -t "$pane" | sed -n "${1}p" | sed 's/  20.*//' | grep -q '33m'
}
answer() {
  wait_for_text "$1"
  keys -l "$2"
  keys Enter
}

data=$work/data
prepare_data "$data" --cycle W
(cd "$data" && "$build/budgdata" export --json) | jq '
  .items = [.unusedSlots[0] * {"itemCode": "ELEC", "frequency": "M", "payment": 120,
              "budgetFigure": 30.01, "arrears": -90.03, "dueWeekFlag": [0,1,0,0,0]},
            .unusedSlots[1] * {"itemCode": "GROC", "frequency": "W", "payment": 150, "budgetFigure": 150},
            .unusedSlots[2] * {"itemCode": "MISC", "frequency": "W", "payment": 40, "budgetFigure": 40}]
  | .unusedSlots = .unusedSlots[3:] | .itemCount = 3 | .timePaymentCount = 0
  | .incomeSources[0] += {"incomeCode": "PAY", "incomeFigure": 800}
  | .checkingBalance = 1000' >"$work/budget.json"
(cd "$data" && "$build/budgdata" import --json "$work/budget.json") >"$work/import" 2>&1 ||
  fail "budgdata import: $(cat "$work/import")"
cat >"$data/january.csv" <<'EOF'
Date,Description,Amount,Balance
2027-01-05,ACME PAYROLL,800.00,1800.00
2027-01-06,CITY ELECTRIC 4471,-120.00,1680.00
2027-01-07,FRESHWAY MARKET #0312,-64.37,1615.63
2027-01-09,SAVEMART 2291,-41.18,1574.45
2027-01-10,QUIKSTOP 0097,-12.50,1561.95
EOF

start_session() {
  keys "clear; cd $data && $build/budget; echo \$? > $work/status" Enter
  answer "Please enter the date (MM-DD-YY)" "$1"
  wait_for_text "Enter = 2, from $1 (Z=Menu)"
  keys Enter
  wait_for_highlight "\\* Deposit"
}
end_session() {
  rm -f "$work/status"
  end_budget_session "$work/status"
}
# The page of the newest statement file (Enter takes it).
open_statement() {
  downs 6
  wait_for_highlight "\\* Bank Statement"
  keys Enter
  answer "Statement number, or its path (Enter = 1, Z=Menu)" ""
  wait_for_text "Arrows move, item number or code, S=Skip, Enter=Record, H=Help, Z=Menu"
}
# The item typed for the cursor's line (its first key opens the question).
type_item() {
  keys "${1:0:1}"
  wait_for_text "Item of this line, number or code (H=Help): ${1:0:1}"
  [ ${#1} -gt 1 ] && keys -l "${1:1}"
  keys Enter
  wait_for_text "Arrows move, item number or code"
}
open_status() {
  downs 3
  wait_for_highlight "\\* Budget Status"
  keys Enter
  wait_for_text "Print this page? (P)  Press any other key for the menu."
}
close_status() {
  keys Space
  wait_for_highlight "\\* Deposit"
}
# BUDGDATA's checking and envelopes (ELEC GROC MISC) and ELEC's arrears.
expect_budgdata() {
  "$build/budgdata" check "$data/BUDGDATA" >"$work/check" 2>&1 || fail "budgdata check: $(cat "$work/check")"
  local got
  got=$("$build/budgdata" export --json "$data/BUDGDATA" |
    jq -r '[.checkingBalance, (.items[] | .reserveHeld), .items[0].arrears] | map(. * 100 | round / 100 | tostring) | join(" ")')
  [ "$got" = "$1" ] || fail "BUDGDATA: checking, envelopes, ELEC's arrears \"$got\", expected \"$1\""
}
# hledger checks the journal strictly, and holds the balances given.
expect_hledger() {
  local expected
  (cd "$data" && hledger -f BUDGLOG.journal check --strict) >"$work/hledger-check" 2>&1 ||
    fail "hledger check --strict: $(cat "$work/hledger-check")"
  (cd "$data" && hledger -f BUDGLOG.journal balance --flat --no-total) |
    sed -E 's/^ *\$?(-?[0-9.,]+) +/\1 /' | tr -d ',' >"$work/balances"
  for expected in "$@"; do
    grep -qxF -- "$expected" "$work/balances" || fail "hledger balance lacks \"$expected\": $(cat "$work/balances")"
  done
}
# The journal's statement lines (TAG bankid, or bankid-undone for the lines
# taken back): each transaction so tagged, by date and its move of checking.
bank_lines() {
  (cd "$data" && hledger -f BUDGLOG.journal register "tag:^${1:-bankid}\$" assets:checking --depth 2 -O csv) |
    tr -d '\r' | jq -Rr 'select(startswith("\"txnidx") | not) | split("\",\"") | "\(.[1]) \(.[5])"'
}

start_pane

# ---------------------------------------------------------------- January
start_session 01-12-27
open_statement
expect_row 1 "BANK STATEMENT  january.csv"
expect_row 3 "  DATE        DESCRIPTION                 AMOUNT  ITEM"
expect_line 4 2027-01-05 "ACME PAYROLL" 800.00 "deposit PAY (income figure)"
expect_line 5 2027-01-06 "CITY ELECTRIC 4471" -120.00 "ELEC payment (due bill)"
expect_line 6 2027-01-07 "FRESHWAY MARKET #0312" -64.37 "-"
expect_line 8 2027-01-10 "QUIKSTOP 0097" -12.50 "-"
in_marker_colour 6 || fail "row 6: a line with no item is not in the marker colour"
in_marker_colour 5 && fail "row 5: a line with an item is in the marker colour"
expect_row 21 "0 lines were already brought in"
expect_row 22 "Statement closing balance 1561.95  Checking 1000.00  difference 561.95"
downs 2
type_item GROC
expect_line 6 2027-01-07 "FRESHWAY MARKET #0312" -64.37 "GROC spending (chosen)"
downs 1
type_item 2
expect_line 7 2027-01-09 "SAVEMART 2291" -41.18 "GROC spending (chosen)"
downs 1
type_item MISC
keys S
wait_for_text "- skipped"
expect_line 8 2027-01-10 "QUIKSTOP 0097" -12.50 "- skipped"
keys Enter
wait_for_text "Record the 4 lines with an item? (Y/N)"
keys Y
wait_for_text "Record the difference -12.50 as the bank's fees? (Y/N)"
expect_line 4 2027-01-10 "QUIKSTOP 0097" -12.50 "-"
expect_row 5 ""
expect_row 21 "4 lines were already brought in"
expect_row 22 "Statement closing balance 1561.95  Checking 1574.45  difference -12.50"
keys N
wait_for_text "4 lines recorded, each a step of its own. Press any key"
keys Space
wait_for_highlight "\\* Deposit"
open_status
expect_row 3 " 1 ELEC    30.01     0.00   -90.03 Wk2"
expect_row 4 " 2 GROC   150.00    44.45     0.00"
expect_row 5 " 3 MISC    40.00    40.00     0.00"
expect_row 22 "Checking   1574.45  All envelopes     84.45  Free in checking   1490.00"
close_status
expect_budgdata "1574.45 0 44.45 40 -90.03"
expect_hledger "1490.00 assets:checking:free" "44.45 assets:checking:envelope:GROC" \
  "-800.00 income:PAY" "120.00 expenses:ELEC" "105.55 expenses:GROC"
bank_lines >"$work/january-lines"
printf '%s\n' "2027-01-05 \$800.00" "2027-01-06 \$-120.00" "2027-01-07 \$-64.37" "2027-01-09 \$-41.18" |
  diff - "$work/january-lines" >"$work/lines.diff" || fail "the journal's statement lines: $(cat "$work/lines.diff")"

# The same file again: only the skipped line is offered; given MISC, it
# brings checking to the bank's balance, and no difference is asked.
open_statement
expect_line 4 2027-01-10 "QUIKSTOP 0097" -12.50 "-"
expect_row 5 ""
expect_row 21 "4 lines were already brought in"
type_item MISC
keys Enter
wait_for_text "Record the 1 line with an item? (Y/N)"
keys Y
wait_for_text "1 line recorded, each a step of its own. Press any key"
expect_row 21 "5 lines were already brought in"
expect_row 22 "Statement closing balance 1561.95  Checking 1561.95  difference 0.00"
keys Space
wait_for_highlight "\\* Deposit"
[ "$(bank_lines | wc -l)" = 5 ] || fail "the journal holds $(bank_lines | wc -l) statement lines, expected 5"
end_session

# ---------------------------------------------------------------- February
cat >"$data/february.csv" <<'EOF'
Date,Description,Amount,Balance
2027-01-10,QUIKSTOP 0097,-12.50,1561.95
2027-02-02,ACME PAYROLL,800.00,2361.95
2027-02-04,CITY ELECTRIC 5528,-120.00,2241.95
2027-02-06,FRESHWAY MARKET #0348,-72.10,2169.85
2027-02-08,SERVICE CHARGE,-5.00,2164.85
EOF
touch -d "2027-02-09 12:00" "$data/february.csv"
touch -d "2027-01-12 12:00" "$data/january.csv"
start_session 02-09-27
open_statement
expect_row 1 "BANK STATEMENT  february.csv"
expect_line 4 2027-02-02 "ACME PAYROLL" 800.00 "deposit PAY (rule line 7)"
expect_line 5 2027-02-04 "CITY ELECTRIC 5528" -120.00 "ELEC payment (rule line 8)"
expect_line 6 2027-02-06 "FRESHWAY MARKET #0348" -72.10 "GROC spending (rule line 9)"
expect_line 7 2027-02-08 "SERVICE CHARGE" -5.00 "-"
expect_row 21 "1 line was already brought in"
keys Enter
wait_for_text "Record the 3 lines with an item? (Y/N)"
keys Y
wait_for_text "Record the difference -5.00 as the bank's fees? (Y/N)"
keys Y
wait_for_text "3 lines recorded, each a step of its own. Press any key"
expect_row 22 "Statement closing balance 2164.85  Checking 2164.85  difference 0.00"
keys Space
wait_for_highlight "\\* Deposit"
open_status
expect_row 3 " 1 ELEC    30.01     0.00   -90.03 Wk2"
expect_row 4 " 2 GROC   150.00   122.35     0.00"
expect_row 5 " 3 MISC    40.00    67.50     0.00"
expect_row 22 "Checking   2164.85  All envelopes    189.85  Free in checking   1975.00"
close_status
expect_budgdata "2164.85 0 122.35 67.5 -90.03"
expect_hledger "1975.00 assets:checking:free" "122.35 assets:checking:envelope:GROC" \
  "67.50 assets:checking:envelope:MISC" "-1600.00 income:PAY" "240.00 expenses:ELEC" \
  "177.65 expenses:GROC" "12.50 expenses:MISC" "5.00 expenses:bank fees"
bank_lines >"$work/lines"
[ "$(wc -l <"$work/lines")" = 8 ] || fail "the journal's statement lines: $(cat "$work/lines")"
[ "$(grep -c '^2027-01-10 ' "$work/lines")" = 1 ] || fail "QUIKSTOP's line is in twice: $(cat "$work/lines")"

downs 5
wait_for_highlight "\\* Take Back a Step"
keys Enter
wait_for_text "Take back bank fees \$5.00 of 02-09-27? (Y/N)"
expect_row 4 " 2 02-06-27 spending GROC \$72.10"
keys Y
wait_for_text "Take back spending GROC \$72.10 of 02-06-27? (Y/N)"
keys Y
wait_for_text "Take back payment ELEC \$120.00 of 02-04-27? (Y/N)"
keys N
wait_for_highlight "\\* Deposit"
# FRESHWAY's line is offered again, by its rule; checking is 2164.85 + 5.00 + 72.10.
open_statement
expect_line 4 2027-02-06 "FRESHWAY MARKET #0348" -72.10 "GROC spending (rule line 9)"
expect_line 5 2027-02-08 "SERVICE CHARGE" -5.00 "-"
expect_row 21 "3 lines were already brought in"
expect_row 22 "Statement closing balance 2164.85  Checking 2241.95  difference -77.10"
keys Z
wait_for_highlight "\\* Deposit"
end_session
expect_budgdata "2241.95 0 194.45 67.5 -90.03"
expect_hledger "1980.00 assets:checking:free" "194.45 assets:checking:envelope:GROC" "105.55 expenses:GROC"
[ "$(bank_lines | wc -l)" = 8 ] || fail "the journal's statement lines: $(bank_lines)"
[ "$(bank_lines bankid-undone)" = "2027-02-09 \$72.10" ] ||
  fail "the line taken back: \"$(bank_lines bankid-undone)\", expected FRESHWAY's, taken back on 02-09"

echo "$label: two months of statements brought in, each line once, the figures worked out by hand on the status page, in BUDGDATA and in hledger"
