#!/usr/bin/env bash
# Two households run their payday sessions in a real terminal (tmux, 80x25),
# and the status page holds the figures worked out by hand below, by the
# rules of README "The envelope model". Each budget is written into a data
# set fresh from keelstep (budgdata import), with the arrears tallyset gives
# a budget made on the day of the first session; hledger checks the journal.
#
# A weekly household, nine Tuesday paydays from 03-03-26 (week 1) to 04-28-26
# (week 4), March with a week 5; PAY 1200.00 every week, SIDE 400.00 at the
# start of each month; checking 1500.00, every envelope empty.
#   item   bill            share/week  arrears at the start (made in week 1)
#   RENT   900.00 wk 1     225.01      3 shares before this week's: -675.03
#   ELEC   110.00 wk 2      27.51      2 shares: -55.02
#   PHONE   65.00 wk 3      16.26      1 share: -16.26
#   WATER   90.00 Q, Apr     7.50      2 monthly shares of 30.01: -60.02
#   GROC   160.00 weekly   160.00      0
#   MISC    40.00 weekly    40.00      0
# Every deposit sets aside the shares (476.28), but the one of 04-21, which
# gives ELEC 20.00 more (47.51) to catch up. The steps:
#   03-03 PAY 1200 + SIDE 400. RENT 900: its envelope holds 225.01, the other
#         674.99 comes from free money, and RENT stays behind: -675.03.
#         GROC 150.
#   03-10 PAY. ELEC 110 (54.98 from free money; behind -55.02). GROC 155.
#   03-17 PAY. PHONE 50 of 65, the rest still owed (1.22 from free money):
#         PHONE OWES 15.00. GROC 160.
#   03-24 PAY. PHONE's 15.00 offered and paid. GROC 140.
#   03-31 the date first typed as 03-13-26 is questioned (the last session
#         was 03-24-26) and typed again. PAY. GROC 120.
#   04-07 PAY + SIDE 400 (a month since). RENT 900 from 1125.05. WATER 90
#         from 45.00 (45.00 from free money; behind -60.02). GROC 1689.00,
#         typed for 168.90, taken back; GROC 168.90.
#   04-14 PAY. ELEC 130 of 110, a larger bill: ELEC behind by 20 more, -75.02.
#         WATER shows PAID 04-07. GROC 150.
#   04-21 PAY, ELEC given 47.51: caught up again, -55.02. PHONE 65. GROC 160.
#   04-28 PAY. The status page:
#   RENT  9 x 225.01 - 2 x 900 + 674.99 = 900.08         arrears -675.03
#   ELEC  9 x 27.51 + 20 - 110 - 130 + 54.98 = 82.57     -75.02 + 20 = -55.02
#   PHONE 9 x 16.26 - 50 - 15 - 65 + 1.22 = 17.56        -16.26
#   WATER 9 x 7.50 - 90 + 45.00 = 22.50                  -60.02
#   GROC  9 x 160 - 1203.90 = 236.10; MISC 9 x 40 = 360.00
#   checking 1500 + 2 x 1600 + 7 x 1200 - 2260 (bills) - 1203.90 = 9636.10
#   all envelopes 1618.81, free in checking 9636.10 - 1618.81 = 8017.29
#
# A twice-monthly household on 05-01-26 (payday 1), 05-15-26 (payday 2,
# offered since the journal holds the session of 05-01) and 06-01-26: PAY
# 2100.00 each payday; checking 3000.00, every envelope empty.
#   LOAN   250.00 each payday, 6 % on 5000.00   share 250.00, arrears 0
#   RENT  1000.00 half 1   share 500.00   1 share before this payday's: -500.00
#   PHONE   50.00 half 1   share  25.00   -25.00
#   INS    480.00 Q, May   share  80.00   3 monthly shares of 160.01: -480.03
#   GROC   300.00, MISC 60.00 each payday
#   05-01 PAY 2100, INS given 40.00 only (-520.03). LOAN 250 (interest 12.50,
#         principal 237.50, balance 4762.50), RENT 1000 (500 from free
#         money), PHONE 50 (25 from free money), INS 480 from 40.00: 440.00
#         from free money at once, INS stays behind by it: -520.03. GROC 200.
#         Checking 3000 + 2100 - 1780 - 200 = 3120.00, all envelopes 160.00,
#         free 2960.00: never more than checking.
#   05-15 PAY. LOAN 250 (interest 11.91, balance 4524.41). GROC 250.
#   06-01 PAY. LOAN 250 (interest 11.31, balance 4285.72), RENT 1000 and
#         PHONE 50 from their envelopes. The status page:
#         RENT 0.00 -500.00, PHONE 0.00 -25.00, INS 160.00 -520.03,
#         GROC 450.00, MISC 180.00; checking 5520.00, envelopes 790.00,
#         free 4730.00.
# Usage: tests/e2e/two_households_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="two households"
build=$(cd "${1:?usage: two_households_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs budget keelstep budgdata
command -v jq >/dev/null || fail "jq not found"

# The characters of a screen row from a column on, as long as the expected text.
expect_at() {
  local row=$1 column=$2 expected=$3 got
  got=$(screen_text | sed -n "${row}p" | cut -c "${column}-$((column + ${#expected} - 1))")
  [ "$got" = "$expected" ] || fail "row $row column $column: \"$got\", expected \"$expected\""
}
# A whole screen row, trailing blanks left out.
expect_row() {
  local row=$1 expected=$2 got
  got=$(screen_text | sed -n "${row}p" | sed 's/ *$//')
  [ "$got" = "$expected" ] || fail "row $row: \"$got\", expected \"$expected\""
}
# Types a line at the prompt that is on the screen, then Enter.
answer() {
  wait_for_text "$1"
  keys -l "$2"
  keys Enter
}

# A data set of the cycle with the items (a jq array of partial items, in
# slot order), the income codes and the checking balance.
write_budget() {
  local dir=$1 cycle=$2 items=$3 incomes=$4 checking=$5 loans=$6
  prepare_data "$dir" --cycle "$cycle"
  (cd "$dir" && "$build/budgdata" export --json) |
    jq --argjson items "$items" --argjson incomes "$incomes" --argjson checking "$checking" \
      --argjson loans "$loans" '
      ($items | length) as $n
      | .items = [range(0; $n) as $k | .unusedSlots[$k] * $items[$k]]
      | .unusedSlots = .unusedSlots[$n:]
      | .itemCount = $n | .timePaymentCount = $loans
      | .incomeSources = [.incomeSources | to_entries[] | .value * ($incomes[.key] // {})]
      | .checkingBalance = $checking' >"$work/budget.json"
  (cd "$dir" && "$build/budgdata" import --json "$work/budget.json") >"$work/import" 2>&1 ||
    fail "budgdata import: $(cat "$work/import")"
}

# budget started from the shell on a date, the week or payday offered taken.
start_session() {
  local dir=$1 date=$2 offered=$3
  keys "clear; cd $dir && $build/budget; echo \$? > $work/status" Enter
  answer "Please enter the date (MM-DD-YY)" "$date"
  wait_for_text "Enter = $offered, from $date (Z=Menu)"
  keys Enter
  wait_for_highlight "\\* Deposit"
}
end_session() {
  rm -f "$work/status"
  end_budget_session "$work/status"
}
# Deposit: an answer per source ("" takes the amount offered, which is
# checked when given as OFFERED=ANSWER), the set-aside as shown, the free rest kept.
deposit() {
  local source
  wait_for_highlight "\\* Deposit"
  keys Enter
  for source in "$@"; do
    local code=${source%%:*} rest=${source#*:}
    local offered=${rest%%=*} typed=${rest#*=}
    answer "Amount from $code? (Enter = $offered)" "$typed"
    if [ "${code}" = PAY ] && [ -n "${first_pay_letter:-}" ]; then
      wait_for_text "How often does PAY's money come in? (for the next deposits)"
      keys "$first_pay_letter"
      first_pay_letter=
    fi
    if [ "${code}" = SIDE ] && [ -n "${first_side_letter:-}" ]; then
      wait_for_text "How often does SIDE's money come in? (for the next deposits)"
      keys "$first_side_letter"
      first_side_letter=
    fi
  done
  wait_for_text "Set aside as shown? D=Done  E=Error (correct)"
}
keep_free_rest() {
  keys D
  wait_for_text "into MISC? (Y/N)"
  keys N
  wait_for_highlight "\\* Deposit"
}
# The set-aside of the item DOWNS rows below the first corrected to AMOUNT.
correct_set_aside() {
  local downs_=$1 amount=$2
  keys E
  wait_for_text "Use Arrow keys to move Cursor. R=Ready to correct. D=Done  Z=Menu"
  for _ in $(seq "$downs_"); do keys Down; done
  keys R
  answer "? (Enter =" "$amount"
  wait_for_text "Use Arrow keys to move Cursor. R=Ready to correct. D=Done  Z=Menu"
  keys D
  wait_for_text "Set aside as shown? D=Done  E=Error (correct)"
}
open_bills() {
  downs 1
  wait_for_highlight "\\* Pay Bills"
  keys Enter
  wait_for_text "Number of the item paid? (D=Done)"
}
# One bill: its number, what Pay Bills offers, the amount typed ("" for the
# offer), the answer to the settled/larger question (if any), and Y.
pay() {
  local number=$1 code=$2 offered=$3 typed=$4 settle=${5:-}
  answer "Number of the item paid? (D=Done)" "$number"
  answer "Amount paid to $code? (Enter = $offered)" "$typed"
  if [ -n "$settle" ]; then
    wait_for_text "(Y/N)"
    keys "$settle"
  fi
  wait_for_text "paid to $code? (Y/N)"
  keys Y
  wait_for_text "Bills due this period are marked"
  wait_for_text "Number of the item paid? (D=Done)"
}
close_bills() {
  answer "Number of the item paid? (D=Done)" D
  wait_for_highlight "\\* Deposit"
}
open_spending() {
  downs 2
  wait_for_highlight "\\* Spending"
  keys Enter
  wait_for_text "Number of the envelope spent from? (D=Done)"
}
spend() {
  local number=$1 code=$2 amount=$3
  answer "Number of the envelope spent from? (D=Done)" "$number"
  answer "Amount spent from $code?" "$amount"
  wait_for_text "spent from $code? (Y/N)"
  keys Y
  wait_for_text "Number of the envelope spent from? (D=Done)"
}
close_spending() {
  answer "Number of the envelope spent from? (D=Done)" D
  wait_for_highlight "\\* Deposit"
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
# hledger checks the journal, and its envelopes and free money are BUDGDATA's.
check_journal() {
  local dir=$1 expected
  shift
  command -v hledger >/dev/null || { echo "$label: hledger not found; the journal check is skipped"; return 0; }
  (cd "$dir" && hledger -f BUDGLOG.journal check) >"$work/hledger-check" 2>&1 ||
    fail "hledger check: $(cat "$work/hledger-check")"
  (cd "$dir" && hledger -f BUDGLOG.journal balance --flat --no-total assets:checking income) |
    sed -E 's/^ *\$?(-?[0-9.,]+) +/\1 /' | tr -d ',' >"$work/balances"
  for expected in "$@"; do
    grep -qxF -- "$expected" "$work/balances" || fail "hledger balance lacks \"$expected\": $(cat "$work/balances")"
  done
}

start_pane

# ---------------------------------------------------------------- weekly
weekly=$work/weekly
write_budget "$weekly" W '[
  {"itemCode": "RENT", "frequency": "M", "payment": 900, "budgetFigure": 225.01, "arrears": -675.03, "dueWeekFlag": [1,0,0,0,0]},
  {"itemCode": "ELEC", "frequency": "M", "payment": 110, "budgetFigure": 27.51, "arrears": -55.02, "dueWeekFlag": [0,1,0,0,0]},
  {"itemCode": "PHONE", "frequency": "M", "payment": 65, "budgetFigure": 16.26, "arrears": -16.26, "dueWeekFlag": [0,0,1,0,0]},
  {"itemCode": "WATER", "frequency": "Q", "payment": 90, "budgetFigure": 7.5, "arrears": -60.02, "dueMonthFlag": [1,0,0,1,0,0,1,0,0,1,0,0]},
  {"itemCode": "GROC", "frequency": "W", "payment": 160, "budgetFigure": 160},
  {"itemCode": "MISC", "frequency": "W", "payment": 40, "budgetFigure": 40}]' \
  '[{"incomeCode": "PAY", "incomeFigure": 1200}, {"incomeCode": "SIDE", "incomeFigure": 93.02}]' 1500 0

# 03-03-26, week 1: both sources the first time (how often each comes is asked).
start_session "$weekly" 03-03-26 1
first_pay_letter=W first_side_letter=M deposit "PAY:  1200.00=" "SIDE:    93.02=400"
expect_at 22 1 "Deposit   1600.00  Set aside    476.28  Free rest   1123.72"
keep_free_rest
open_bills
expect_row 3 " 1 RENT    900.00   225.01 M DUE"
answer "Number of the item paid? (D=Done)" 1
answer "Amount paid to RENT? (Enter =   900.00)" ""
wait_for_text "Record   900.00 paid to RENT? (Y/N)"
expect_row 25 "RENT's envelope lacks 674.99: that much comes from free money"
keys Y
wait_for_text "PAID 03-03"
expect_row 3 " 1 RENT    900.00     0.00 M PAID 03-03"
close_bills
open_spending
spend 5 GROC 150
close_spending
open_status
expect_row 3 " 1 RENT   225.01     0.00  -675.03 Wk1"
expect_row 22 "Checking   2050.00  All envelopes    101.27  Free in checking   1948.73"
close_status
end_session

# 03-10-26, week 2: SIDE has not come again.
start_session "$weekly" 03-10-26 2
deposit "PAY:  1200.00=" "SIDE:     0.00="
keep_free_rest
open_bills
pay 2 ELEC "  110.00" ""
close_bills
open_spending
spend 5 GROC 155
close_spending
end_session

# 03-17-26, week 3: PHONE paid short, the rest still owed.
start_session "$weekly" 03-17-26 3
deposit "PAY:  1200.00=" "SIDE:     0.00="
keep_free_rest
open_bills
answer "Number of the item paid? (D=Done)" 3
answer "Amount paid to PHONE? (Enter =    65.00)" 50
wait_for_text "Paid 50.00 of PHONE's bill of 65.00. Is the bill settled? (Y/N)"
expect_row 25 "Y = a smaller bill: settled, the rest stays ahead  N = 15.00 still owed"
keys N
wait_for_text "Record    50.00 paid to PHONE? (Y/N)"
keys Y
wait_for_text "OWES 15.00"
expect_row 5 " 3 PHONE    65.00     0.00 M OWES 15.00"
close_bills
open_spending
spend 5 GROC 160
close_spending
end_session

# 03-24-26, week 4: the rest of PHONE's bill offered and paid.
start_session "$weekly" 03-24-26 4
deposit "PAY:  1200.00=" "SIDE:     0.00="
keep_free_rest
open_bills
pay 3 PHONE "   15.00" ""
expect_row 5 " 3 PHONE    65.00     1.26 M PAID 03-24"
close_bills
open_spending
spend 5 GROC 140
close_spending
end_session

# 03-31-26, week 5, first typed as 03-13-26: questioned, and typed again.
keys "clear; cd $weekly && $build/budget; echo \$? > $work/status" Enter
answer "Please enter the date (MM-DD-YY)" 03-13-26
wait_for_text "The last session was 03-24-26; record this one on 03-13-26? (Y/N)"
keys N
answer "Please enter the date (MM-DD-YY)" 03-31-26
wait_for_text "Enter = 5, from 03-31-26 (Z=Menu)"
keys Enter
wait_for_highlight "\\* Deposit"
deposit "PAY:  1200.00=" "SIDE:     0.00="
keep_free_rest
open_spending
spend 5 GROC 120
close_spending
end_session

# 04-07-26, week 1 of April: SIDE again, RENT and WATER, the GROC typo taken back.
start_session "$weekly" 04-07-26 1
deposit "PAY:  1200.00=" "SIDE:   400.00="
keep_free_rest
open_bills
expect_row 6 " 4 WATER    90.00    45.00 Q DUE"
pay 1 RENT "  900.00" ""
pay 4 WATER "   90.00" ""
close_bills
open_spending
answer "Number of the envelope spent from? (D=Done)" 5
answer "Amount spent from GROC?" 1689.0
wait_for_text "Record  1689.00 spent from GROC? (Y/N)"
expect_row 25 "GROC's envelope lacks 1454.00: that much comes from free money"
keys Y
wait_for_text "Number of the envelope spent from? (D=Done)"
close_spending
downs 5
wait_for_highlight "\\* Take Back a Step"
keys Enter
wait_for_text "Take back spending GROC \$1689.00 of 04-07-26? (Y/N)"
expect_row 3 " 1 04-07-26 spending GROC \$1689.00"
expect_row 4 " 2 04-07-26 payment WATER \$90.00"
keys Y
wait_for_text "Take back payment WATER \$90.00 of 04-07-26? (Y/N)"
keys N
wait_for_highlight "\\* Deposit"
open_spending
spend 5 GROC 168.90
close_spending
end_session

# 04-14-26, week 2: ELEC's bill larger than planned.
start_session "$weekly" 04-14-26 2
deposit "PAY:  1200.00=" "SIDE:     0.00="
keep_free_rest
open_bills
expect_row 6 " 4 WATER    90.00     7.50 Q PAID 04-07"
pay 2 ELEC "  110.00" 130 Y
close_bills
open_spending
spend 5 GROC 150
close_spending
end_session

# 04-21-26, week 3: ELEC caught up by its set-aside.
start_session "$weekly" 04-21-26 3
deposit "PAY:  1200.00=" "SIDE:     0.00="
correct_set_aside 1 47.51
expect_row 4 " 2 ELEC    27.51     47.51   -75.02"
keep_free_rest
open_bills
pay 3 PHONE "   65.00" ""
close_bills
open_spending
spend 5 GROC 160
close_spending
end_session

# 04-28-26, week 4: the status page against the figures worked out above.
start_session "$weekly" 04-28-26 4
deposit "PAY:  1200.00=" "SIDE:     0.00="
keep_free_rest
open_status
expect_row 1 "BUDGET STATUS  Session 04-28-26          Savings      0.00  Reserves      0.00"
expect_row 2 "No Code    Share Envelope  Arrears Due"
expect_row 3 " 1 RENT   225.01   900.08  -675.03 Wk1"
expect_row 4 " 2 ELEC    27.51    82.57   -55.02 Wk2"
expect_row 5 " 3 PHONE   16.26    17.56   -16.26 Wk3"
expect_row 6 " 4 WATER    7.50    22.50   -60.02 Jul"
expect_row 7 " 5 GROC   160.00   236.10     0.00"
expect_row 8 " 6 MISC    40.00   360.00     0.00"
expect_row 22 "Checking   9636.10  All envelopes   1618.81  Free in checking   8017.29"
close_status
end_session
check_journal "$weekly" "900.08 assets:checking:envelope:RENT" "236.10 assets:checking:envelope:GROC" \
  "8017.29 assets:checking:free" "-10800.00 income:PAY" "-800.00 income:SIDE"

# ---------------------------------------------------------- twice monthly
twice=$work/twice
write_budget "$twice" S '[
  {"itemCode": "LOAN", "frequency": "T", "payment": 250, "budgetFigure": 250, "interestRate": 0.06, "balance": 5000},
  {"itemCode": "RENT", "frequency": "M", "payment": 1000, "budgetFigure": 500, "arrears": -500, "dueWeekFlag": [1,0]},
  {"itemCode": "PHONE", "frequency": "M", "payment": 50, "budgetFigure": 25, "arrears": -25, "dueWeekFlag": [1,0]},
  {"itemCode": "INS", "frequency": "Q", "payment": 480, "budgetFigure": 80, "arrears": -480.03, "dueMonthFlag": [0,1,0,0,1,0,0,1,0,0,1,0]},
  {"itemCode": "GROC", "frequency": "T", "payment": 300, "budgetFigure": 300},
  {"itemCode": "MISC", "frequency": "T", "payment": 60, "budgetFigure": 60}]' \
  '[{"incomeCode": "PAY", "incomeFigure": 2100}]' 3000 1

# 05-01-26, payday 1: INS paid from an envelope holding 40.00.
start_session "$twice" 05-01-26 1
first_pay_letter=T deposit "PAY:  2100.00="
correct_set_aside 3 40
keep_free_rest
open_bills
answer "Number of the item paid? (D=Done)" 1
answer "Amount paid to LOAN? (Enter =   250.00)" ""
wait_for_text "Record   250.00 paid to LOAN? (Y/N)"
expect_row 22 "Interest   12.50  Escrow    0.00  Principal   237.50  Balance after   4762.50"
keys Y
wait_for_text "Bills due this period are marked"
pay 2 RENT " 1000.00" ""
pay 3 PHONE "   50.00" ""
answer "Number of the item paid? (D=Done)" 4
answer "Amount paid to INS? (Enter =   480.00)" ""
wait_for_text "Record   480.00 paid to INS? (Y/N)"
expect_row 25 "INS's envelope lacks 440.00: that much comes from free money"
keys Y
wait_for_text "PAID 05-01"
close_bills
open_spending
spend 5 GROC 200
close_spending
open_status
expect_row 2 "No Code    Share Envelope  Arrears Due  Balance"
expect_row 3 " 1 LOAN   250.00     0.00     0.00       4762.50"
expect_row 6 " 4 INS     80.00     0.00  -520.03 Aug"
expect_row 22 "Checking   3120.00  All envelopes    160.00  Free in checking   2960.00"
close_status
end_session

# 05-15-26: the second payday, offered from the journal's session of 05-01.
start_session "$twice" 05-15-26 2
deposit "PAY:  2100.00="
keep_free_rest
open_bills
pay 1 LOAN "  250.00" ""
close_bills
open_spending
spend 5 GROC 250
close_spending
end_session

# 06-01-26, payday 1: the status page against the figures worked out above.
start_session "$twice" 06-01-26 1
deposit "PAY:  2100.00="
keep_free_rest
open_bills
pay 1 LOAN "  250.00" ""
pay 2 RENT " 1000.00" ""
pay 3 PHONE "   50.00" ""
close_bills
open_status
expect_row 3 " 1 LOAN   250.00     0.00     0.00       4285.72"
expect_row 4 " 2 RENT   500.00     0.00  -500.00 1st"
expect_row 5 " 3 PHONE   25.00     0.00   -25.00 1st"
expect_row 6 " 4 INS     80.00   160.00  -520.03 Aug"
expect_row 7 " 5 GROC   300.00   450.00     0.00"
expect_row 8 " 6 MISC    60.00   180.00     0.00"
expect_row 22 "Checking   5520.00  All envelopes    790.00  Free in checking   4730.00"
close_status
end_session
check_journal "$twice" "160.00 assets:checking:envelope:INS" "4730.00 assets:checking:free" \
  "-6300.00 income:PAY"
echo "$label: the weekly household over nine paydays and the twice-monthly one over three hold the figures worked out by hand"
