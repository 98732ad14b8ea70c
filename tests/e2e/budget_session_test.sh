#!/usr/bin/env bash
# Four weekly budget sessions as a household runs them, in a real terminal
# (tmux, 80x25), on a weekly budget made with keelstep and tallyset:
#   PHONE  monthly 60.00 due in week 2 -> 15.01 a week
#   GROC   weekly 100.00
#   MISC   weekly 20.00
# The week-1 session comes from tallyset's menu with the hand-over and goes
# back to it; the others start budget from the shell on their dates (weeks
# 2 to 4 of January, the week offered from the date). Each deposits 400.00
# with the set-aside as offered (the free rest stays free) and spends 95.50
# on groceries; the week-2 session also pays the phone bill, which its list
# marks due. After the fourth session the
# status screen, the saved BUDGDATA (budgdata show) and the journal
# (hledger balance, skipped with a message when hledger is missing) hold
# the same envelopes and checking balance:
#   checking 4 x 400 - 60 - 4 x 95.50 = 1158.00
#   PHONE: made in week 1, due in week 2, the budget starts it 2 shares
#     behind (-30.02); in week 2 the envelope holds 2 x 15.01 = 30.02, the
#     other 29.98 of the bill comes from free money, and PHONE stays behind
#     by that: weeks 3 and 4 fill it to 30.02, arrears -30.02
#   GROC 4 x 100 - 4 x 95.50 = 18.00   MISC 4 x 20 = 80.00
#   all envelopes 128.02, free in checking 1158 - 128.02 = 1029.98
# Then checking is changed outside the sessions (budgdata import, 1258.00),
# and a fifth session's start brings the journal to it: free 1129.98; its
# groceries take 77.50 from free money (GROC held 18.00): free 1052.48. The
# household adds a transaction of its own by hand, and the next session
# reads it and keeps recording; a line budget cannot read (an amount in
# euros) is named at the start, nothing is recorded unless a new journal is
# begun, and the new one opens with BUDGDATA's balances.
# Usage: tests/e2e/budget_session_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="budget session"
build=$(cd "${1:?usage: budget_session_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs tallyset budget keelstep budgdata

data=$work/data
prepare_data "$data" --cycle W

# The characters of a screen row from a column on, as long as the expected text.
expect_at() {
  local row=$1 column=$2 expected=$3 got
  got=$(screen_text | sed -n "${row}p" | cut -c "${column}-$((column + ${#expected} - 1))")
  [ "$got" = "$expected" ] || fail "row $row column $column: \"$got\", expected \"$expected\""
}
# Types a line at the prompt that is on the screen, then Enter.
answer() {
  wait_for_text "$1"
  keys -l "$2"
  keys Enter
}

# ---- the budget, made with tallyset ----
start_pane
keys "cd $data && $build/tallyset; echo \$? > $work/status.tallyset" Enter
wait_for_text "Please enter the date (MM-DD-YY)"
keys -l "01-01-27"
keys Enter
wait_for_highlight "\\* Create Budget"
keys Enter
answer "How many Time-Payment accounts? (Z=Menu)" 0
wait_for_text "Determining the Week of the Month"
keys Space
wait_for_text "Which Week of the month? (1-5) (Z=Menu)"
keys 1
answer "Enter code (5 letters or less). If none, press <ENTER>." PHONE
answer "Enter payment required when due." 60
answer "Enter how often paid Weekly, Monthly, Quarterly, Semiannually" M
wait_for_text "Press any key."
keys Space
wait_for_text "(Reread? (Y/n) )"
keys n
wait_for_text "Wk of month bill is due? (1-4)"
keys 2
answer "How much are you behind on this item? (Enter '0' if none)" 0
answer "Enter code (5 letters or less). If none, press <ENTER>." GROC
answer "Enter payment required when due." 100
answer "Enter how often paid Weekly, Monthly, Quarterly, Semiannually" W
answer "Enter code (5 letters or less). If none, press <ENTER>." MISC
wait_for_text "Is this your last Code entry? (Y/N)"
keys Y
answer "Enter payment required when due." 20
wait_for_text "Any changes? (Y/N)"
keys N
wait_for_text " To continue, press any key."
keys Space
wait_for_highlight "\\* Initiate Income/Savings Data"

# ---- four weekly sessions ----
# Starts budget from the shell on a date and answers the week question.
start_session() {
  local date=$1 week=$2
  keys "clear; $build/budget; echo \$? > $work/status.$week" Enter
  wait_for_text "Please enter the date (MM-DD-YY)"
  keys -l "$date"
  keys Enter
  # The week is offered from the date: Enter takes it.
  wait_for_text "Which Week of the month? (1-5) Enter = $week, from $date (Z=Menu)"
  keys Enter
  wait_for_highlight "\\* Deposit"
}
deposit() {
  wait_for_highlight "\\* Deposit"
  keys Enter
  answer "Amount deposited? (Enter =      0.00)" 400
  wait_for_text "Set aside as shown? D=Done  E=Error (correct)"
  expect_at 22 1 "Deposit    400.00  Set aside    135.01  Free rest    264.99"
  keys D
  wait_for_text "Put the free rest of    264.99 into MISC? (Y/N)"
  keys N
  wait_for_highlight "\\* Deposit"
}
spend_on_groceries() {
  downs 2
  wait_for_highlight "\\* Spending"
  keys Enter
  answer "Number of the envelope spent from? (D=Done)" 2
  answer "Amount spent from GROC?" 95.50
  wait_for_text "Record    95.50 spent from GROC? (Y/N)"
  keys Y
  answer "Number of the envelope spent from? (D=Done)" D
  wait_for_highlight "\\* Deposit"
}
pay_phone() {
  downs 1
  wait_for_highlight "\\* Pay Bills"
  keys Enter
  wait_for_text "Number of the item paid? (D=Done)"
  expect_at 3 1 " 1 PHONE    60.00    30.02 M DUE"
  answer "Number of the item paid? (D=Done)" 1
  answer "Amount paid to PHONE? (Enter =    60.00)" ""
  wait_for_text "Record    60.00 paid to PHONE? (Y/N)"
  keys Y
  answer "Number of the item paid? (D=Done)" D
  wait_for_highlight "\\* Deposit"
}
end_session() { end_budget_session "$work/status.$1" "week $1: budget"; }

# Week 1 from tallyset's menu: the hand-over brings the date and the week,
# and Back to Main Menu hands over to tallyset again.
downs 3
wait_for_highlight "\\* Load .BUDGET' Program"
keys Enter
wait_for_highlight "\\* Deposit"
screen_text | grep -qF "Please enter the date" && fail "the date was asked after the hand-over"
deposit
spend_on_groceries
downs 8
wait_for_highlight "\\* Back to Main Menu"
keys Enter
wait_for_highlight "\\* Create Budget"
screen_text | grep -qF "Please enter the date" && fail "tallyset asked the date after the hand-over"
downs 9
wait_for_highlight "\\* End Session"
keys Enter
wait_for_file "$work/status.tallyset"
[ "$(cat "$work/status.tallyset")" = 0 ] || fail "tallyset ended with $(cat "$work/status.tallyset")"

# Weeks 2 to 4 from the shell.
week=2
for date in 01-08-27 01-15-27 01-22-27; do
  start_session "$date" "$week"
  deposit
  [ "$week" = 2 ] && pay_phone
  spend_on_groceries
  [ "$week" = 4 ] || end_session "$week"
  week=$((week + 1))
done
# ---- the status screen of week 4 ----
downs 3
wait_for_highlight "\\* Budget Status"
keys Enter
wait_for_text "Print this page? (P)  Press any other key for the menu."
screen_text > "$work/status-screen"
[ -n "${BUDGET_STATUS_CAPTURE:-}" ] && cp "$work/status-screen" "$BUDGET_STATUS_CAPTURE"
expect_at 1 1 "BUDGET STATUS  Session 01-22-27"
expect_at 2 1 "No Code    Share Envelope  Arrears Due"
expect_at 3 1 " 1 PHONE   15.01    30.02   -30.02"
expect_at 3 36 "Wk2"
expect_at 4 1 " 2 GROC   100.00    18.00     0.00"
expect_at 5 1 " 3 MISC    20.00    80.00     0.00"
expect_at 22 1 "Checking   1158.00  All envelopes    128.02  Free in checking   1029.98"
phone_arrears=$(screen_text | sed -n 3p | cut -c 27-34 | tr -d ' ')
keys Space
end_session 4

# ---- the saved BUDGDATA agrees with the status screen ----
"$build/budgdata" check "$data/BUDGDATA" >"$work/check" 2>&1 || fail "budgdata check: $(cat "$work/check")"
"$build/budgdata" show "$data/BUDGDATA" >"$work/show" || fail "budgdata show failed"
grep -qE "^Checking balance +1158\.00$" "$work/show" || fail "budgdata show: $(grep Checking "$work/show")"
grep -qE "^  1  PHONE  M +60\.00 +15\.01 +${phone_arrears}$" "$work/show" ||
  fail "budgdata show: PHONE arrears are not the status screen's $phone_arrears: $(grep PHONE "$work/show")"
(cd "$data" && "$build/budgdata" export --csv) | tr -d '\r' >"$work/items.csv"
envelopes=$(sed -n '2,4p' "$work/items.csv" | cut -d, -f2,10 | paste -sd' ')
[ "$envelopes" = "PHONE,30.02 GROC,18 MISC,80" ] || fail "saved envelopes: $envelopes"

# ---- the journal agrees with both ----
# hledger checks the journal, and its checking accounts hold the balances given.
expect_journal_balances() {
  local expected
  (cd "$data" && hledger -f BUDGLOG.journal check --strict) >"$work/hledger-check" 2>&1 ||
    fail "hledger check --strict: $(cat "$work/hledger-check")"
  # One line an account, its balance first: "0.04  assets:checking:envelope:PHONE".
  (cd "$data" && hledger -f BUDGLOG.journal balance --flat --no-total assets:checking) |
    sed -E 's/^ *\$?(-?[0-9.,]+) +/\1 /' | tr -d ',' >"$work/balances"
  for expected in "$@"; do
    grep -qxF -- "$expected" "$work/balances" || fail "hledger balance lacks \"$expected\": $(cat "$work/balances")"
  done
}
have_hledger=false
command -v hledger >/dev/null && have_hledger=true
[ -f "$data/BUDGLOG.journal" ] || fail "no BUDGLOG.journal written"
if ! $have_hledger; then
  echo "$label: hledger not found; the journal check is skipped"
else
  expect_journal_balances "30.02 assets:checking:envelope:PHONE" "18.00 assets:checking:envelope:GROC" \
    "80.00 assets:checking:envelope:MISC" "1029.98 assets:checking:free"
  echo "$label: hledger balance on the journal agrees with the status screen"
fi

# ---- checking changed outside the budget session ----
# budgdata import saves BUDGDATA with 100.00 more in checking, as purserep
# does with a new checking balance; the next session's start brings the
# journal to it with one transaction and leaves BUDGDATA as it is.
(cd "$data" && "$build/budgdata" export --json) |
  sed -E 's/"checkingBalance": [0-9.]+/"checkingBalance": 1258/' >"$work/changed.json"
grep -qF '"checkingBalance": 1258,' "$work/changed.json" || fail "no checkingBalance in the export"
(cd "$data" && "$build/budgdata" import --json "$work/changed.json") >"$work/import" 2>&1 ||
  fail "budgdata import: $(cat "$work/import")"
cp "$data/BUDGDATA" "$work/BUDGDATA.changed"
start_session 01-29-27 5
end_session 5
cmp -s "$data/BUDGDATA" "$work/BUDGDATA.changed" || fail "a session without a step changed BUDGDATA"
[ "$(grep -c ') changes made outside the budget session$' "$data/BUDGLOG.journal")" = 1 ] ||
  fail "the journal lacks the one transaction for the change: $(tail -5 "$data/BUDGLOG.journal")"
if $have_hledger; then
  expect_journal_balances "18.00 assets:checking:envelope:GROC" "1129.98 assets:checking:free"
  echo "$label: after checking changed outside, hledger balance agrees with BUDGDATA"
fi

# ---- the household's own lines ----
# A comment, the household's declaration, and a bank fee whose second
# posting has no amount, with CRLF line ends; the next session keeps
# recording and the journal follows BUDGDATA again (the fee was not in
# BUDGDATA's checking, so free money is brought back to it).
printf '; paid at the counter\r\naccount expenses:bank\r\n2027-01-29 * bank fee\r\n    expenses:bank  $5.00\r\n    assets:checking:free\r\n' \
  >>"$data/BUDGLOG.journal"
start_session 01-29-27 5
spend_on_groceries
end_session 5
if $have_hledger; then
  # GROC held 18.00 of the 95.50: free money gave 77.50, and GROC is empty.
  expect_journal_balances "30.02 assets:checking:envelope:PHONE" "1052.48 assets:checking:free"
  echo "$label: the household's own transaction is read and the journal still agrees"
fi

# ---- a line budget cannot read ----
# An amount in euros: the start names the line, records nothing and offers
# a new journal; N goes back to tallyset's menu with both files as they
# were, Y keeps the journal aside and the session goes on with a new one.
printf '2027-01-30 exchange\n    expenses:travel  10.00 EUR\n    assets:checking:free\n' >>"$data/BUDGLOG.journal"
cp "$data/BUDGLOG.journal" "$work/journal.unreadable"
cp "$data/BUDGDATA" "$work/BUDGDATA.unreadable"
euro_line=$(($(wc -l <"$data/BUDGLOG.journal") - 1))
keys "clear; $build/budget; echo \$? > $work/status.6" Enter
wait_for_text "Please enter the date (MM-DD-YY)"
keys -l "01-30-27"
keys Enter
wait_for_text "Start a new journal, keeping this one as BUDGLOG-2027-01-30.journal? (Y/N)"
expect_at 22 1 "BUDGLOG.journal:$euro_line: expected an amount in dollars, as \$12.34"
expect_at 23 1 "Budget records nothing into a journal it cannot read."
keys N
wait_for_text "Nothing was recorded. Press any key to return to the menu."
keys Space
wait_for_highlight "\\* Create Budget"
downs 9
wait_for_highlight "\\* End Session"
keys Enter
wait_for_file "$work/status.6"
cmp -s "$data/BUDGLOG.journal" "$work/journal.unreadable" || fail "N changed the journal"
cmp -s "$data/BUDGDATA" "$work/BUDGDATA.unreadable" || fail "N changed BUDGDATA"
keys "clear; $build/budget; echo \$? > $work/status.7" Enter
wait_for_text "Please enter the date (MM-DD-YY)"
keys -l "01-30-27"
keys Enter
wait_for_text "Start a new journal, keeping this one as BUDGLOG-2027-01-30.journal? (Y/N)"
keys Y
wait_for_text "The next step starts a new journal. Press any key"
expect_at 23 1 "BUDGLOG.journal is kept as BUDGLOG-2027-01-30.journal."
keys Space
wait_for_text "Which Week of the month? (1-5) Enter = 5, from 01-30-27 (Z=Menu)"
keys Enter
wait_for_highlight "\\* Deposit"
spend_on_groceries
end_session 7
cmp -s "$data/BUDGLOG-2027-01-30.journal" "$work/journal.unreadable" || fail "the kept journal is not the old one"
grep -q ') opening balances$' "$data/BUDGLOG.journal" || fail "the new journal does not open with the balances"
if $have_hledger; then
  expect_journal_balances "30.02 assets:checking:envelope:PHONE" "956.98 assets:checking:free"
  echo "$label: the new journal opens with BUDGDATA's balances and passes hledger check --strict"
fi
echo "$label: seven sessions; the status screen, the saved BUDGDATA and the journal agree"
