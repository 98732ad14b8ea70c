#!/usr/bin/env bash
# The History page of the budget session and `budgdata history` on two
# months of a household's weekly sessions (bench/two_month_run.cc records
# them as budget does: eight Tuesday paydays from 2027-01-05, RENT and the
# car loan paid in their week, groceries, gas and MISC spent), with the real
# budget in a real terminal (tmux, 80x25):
# - UTF-8: the page opens on four-week periods (a weekly budget), M shows
#   the months; rows 1..7 and the household's rows as the README shows
#   them (and the README's copy of the months page), what went over a share
#   in the marker colour (HISTORY_CAPTURE=FILE keeps the months page);
# - LC_ALL=C: not one byte of UTF-8 reaches the terminal; the bars go out as
#   the terminal's line-drawing characters (SO 000a SI: three blocks and a
#   checkerboard over the share);
# - TERM=xterm-mono: what went over a share is bold, in a glyph of its own;
# - budgdata history --csv: for every item and month with data, paid +
#   spent is hledger's `balance -M` of the item's expense and loan accounts,
#   paid its payments, the share its envelope's set-asides; each month's
#   income and checking are hledger's (skipped with a message when hledger
#   is missing).
# Usage: tests/e2e/history_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="history"
build=$(cd "${1:?usage: history_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs budget keelstep budgdata two_month_run

data=$work/data
prepare_data "$data" --cycle W
"$build/two_month_run" "$data" || fail "two_month_run failed"

row() { screen_text | sed -n "${1}p"; }
styled_row() { tmux -L "$sock" capture-pane -e -p -t "$pane" | sed -n "${1}p"; }
expect_row() {
  local number=$1 expected=$2 got
  got=$(row "$number" | sed 's/ *$//')
  [ "$got" = "$expected" ] || fail "row $number: \"$got\", expected \"$expected\""
}

# The highlighted menu line: red, or reversed on a terminal without colours.
highlighted=wait_for_highlight
wait_for_reversed() {
  local _
  for _ in $(seq 150); do
    if tmux -L "$sock" capture-pane -e -p -t "$pane" | grep -q "7m$1"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for \"$1\" to be reversed"
}

# Starts budget on 02-24-27 (week 4) with the words before it, opens History.
open_history() {
  keys "clear; $1 $build/budget; echo \$? > $work/status.$2" Enter
  wait_for_text "Please enter the date (MM-DD-YY)"
  keys -l "02-24-27"
  keys Enter
  wait_for_text "Which Week of the month? (1-5) Enter = 4, from 02-24-27 (Z=Menu)"
  keys Enter
  $highlighted "\\* Deposit"
  downs 4
  $highlighted "\\* History"
  keys Enter
  wait_for_text "Any other key = back to the menu"
}
leave_history() {
  keys x
  $highlighted "\\* Deposit"
  downs 9
  $highlighted "\\* End Session"
  keys Enter
  wait_for_file "$work/status.$1"
  [ "$(cat "$work/status.$1")" = 0 ] || fail "$1: budget ended with $(cat "$work/status.$1")"
}

start_pane
keys "cd $data" Enter

# ---- UTF-8 ----
open_history "LANG=C.UTF-8" utf8
expect_row 1 "HISTORY  Session 02-24-27  13 four-week periods from 03-03-26"
expect_row 2 "No Code  03-03     04-28     06-23     08-18     10-13     12-08     02-02 Total"
expect_row 3 " 1 CAR 1                                                        ███▓ ███▓    600"
keys M
wait_for_text "12 months from 03-01-26"
screen_text >"$work/history-months"
[ -n "${HISTORY_CAPTURE:-}" ] && cp "$work/history-months" "$HISTORY_CAPTURE"
# The README shows this page: its copy is rows 1..24 as captured.
readme=$(dirname "$0")/../../README.md
awk '/^HISTORY  Session 02-24-27  12 months from 03-01-26$/ { on = 1 } on && /^```/ { exit } on' \
  "$readme" >"$work/readme-history"
head -24 "$work/history-months" | diff - "$work/readme-history" >"$work/readme.diff" ||
  fail "the README's capture of the page differs from the page: $(cat "$work/readme.diff")"
expect_row 2 "No Code  Mar  Apr  May  Jun  Jul  Aug  Sep  Oct  Nov  Dec  Jan  Feb        Total"
expect_row 3 " 1 CAR 1                                                   ███▓ ███▓         600"
expect_row 4 " 2 RENT                                                    ███▓ ███▓        1600"
expect_row 5 " 3 GROC                                                    ███─ ███▓         942"
expect_row 6 " 4 GAS                                                     ███─ ███─         253"
expect_row 7 " 5 MISC                                                    █─── █───         125"
expect_row 8 ""
expect_row 22 "Out/In                                                     ██── ██──        3519"
expect_row 23 "Checking                                                   ██── ████        2881"
# The over part alone in the marker colour (yellow on the default colours).
case $(styled_row 5) in
  *"███─ ███"$'\e'"["*"33m▓"*) ;;
  *) fail "row 5: the part over GROC's February share is not in the marker colour: $(styled_row 5 | cat -v)" ;;
esac
leave_history utf8

# ---- a locale without UTF-8 ----
keys "clear" Enter
tmux -L "$sock" pipe-pane -t "$pane" -o "cat > $work/c-locale.bytes"
open_history "LC_ALL=C" c
keys M
wait_for_text "12 months from 03-01-26"
case $(styled_row 3) in
  *$'\x0e''000'*'a'*$'\x0f'*) ;;
  *) fail "LC_ALL=C: row 3 is \"$(styled_row 3 | cat -v)\", expected the bars in line drawing" ;;
esac
case $(styled_row 7) in
  *$'\x0e''0qqq'$'\x0f'*) ;;
  *) fail "LC_ALL=C: row 7 is \"$(styled_row 7 | cat -v)\", expected a block and three lines" ;;
esac
leave_history c
tmux -L "$sock" pipe-pane -t "$pane"
LC_ALL=C grep -q -P '[\x80-\xff]' "$work/c-locale.bytes" && fail "LC_ALL=C: bytes of UTF-8 reached the terminal"

# ---- a terminal without colours ----
highlighted=wait_for_reversed
open_history "TERM=xterm-mono LANG=C.UTF-8" mono
keys M
wait_for_text "12 months from 03-01-26"
case $(styled_row 3) in
  *"███"$'\e''[1m▓'*) ;;
  *) fail "xterm-mono: row 3 is \"$(styled_row 3 | cat -v)\", expected the part over the share bold" ;;
esac
leave_history mono

# ---- budgdata history beside hledger ----
"$build/budgdata" history --csv "$data/BUDGDATA" | tr -d '\r' >"$work/history.csv" ||
  fail "budgdata history failed"
[ "$(head -1 "$work/history.csv")" = "item,month,share,paid,spent" ] || fail "the CSV header is $(head -1 "$work/history.csv")"
[ "$(grep -c ',2027-0[12],' "$work/history.csv")" = 10 ] || fail "five items, two months: $(cat "$work/history.csv")"
if ! command -v hledger >/dev/null; then
  echo "history: hledger not found; the comparison with hledger's balances is skipped"
else
  journal=$data/BUDGLOG.journal
  # hledger's monthly balances as ACCOUNT|MONTH|CENTS.
  monthly() {
    hledger -f "$journal" balance -M --flat --no-total -O csv "$@" | tr -d '\r' | awk -F'","' '
      function cents(v) { gsub(/[$"]/, "", v); if (v !~ /\./) v = v ".00"; sub(/\./, "", v); return v + 0 }
      NR == 1 { for (i = 2; i <= NF; i++) { m = $i; gsub(/"/, "", m); month[i] = m }; next }
      { a = $1; gsub(/"/, "", a); for (i = 2; i <= NF; i++) print a "|" month[i] "|" cents($i) }'
  }
  monthly expenses liabilities not:desc:^opening >"$work/out.hledger"
  monthly expenses liabilities not:desc:^opening desc:^payment >"$work/paid.hledger"
  monthly assets:checking:envelope desc:^set-asides >"$work/share.hledger"
  monthly income >"$work/income.hledger"
  hledger -f "$journal" balance -M -H --no-total -O csv assets:checking --depth 2 | tr -d '\r' |
    awk -F'","' 'NR == 1 { for (i = 2; i <= NF; i++) { m = $i; gsub(/"/, "", m); month[i] = m }; next }
      { for (i = 2; i <= NF; i++) { v = $i; gsub(/[$"]/, "", v); if (v !~ /\./) v = v ".00"; sub(/\./, "", v); print month[i] "|" v + 0 } }' \
      >"$work/checking.hledger"
  # Each item's months with data beside hledger's sums of the same accounts.
  awk -F'|' -v csv="$work/history.csv" '
    function cents(v) { if (v !~ /\./) v = v ".00"; sub(/\./, "", v); return v + 0 }
    FILENAME ~ /out.hledger$/ { sub(/^(expenses|liabilities:loan):/, "", $1); out[$1 "|" $2] += $3; next }
    FILENAME ~ /paid.hledger$/ { sub(/^(expenses|liabilities:loan):/, "", $1); paid[$1 "|" $2] += $3; next }
    FILENAME ~ /share.hledger$/ { sub(/^assets:checking:envelope:/, "", $1); share[$1 "|" $2] += $3; next }
    END {
      FS = ","
      while ((getline line < csv) > 0) {
        split(line, f, ",")
        if (f[1] == "item" || f[3] == "") continue
        key = f[1] "|" f[2]
        compared++
        if (cents(f[4]) + cents(f[5]) != out[key] + 0) { print key ": paid+spent " f[4] "+" f[5] ", hledger " out[key]; bad++ }
        if (cents(f[4]) != paid[key] + 0) { print key ": paid " f[4] ", hledger " paid[key]; bad++ }
        if (cents(f[3]) != share[key] + 0) { print key ": share " f[3] ", hledger " share[key]; bad++ }
      }
      if (compared != 10) { print "compared " compared " item months, expected 10"; bad++ }
      exit bad > 0
    }' "$work/out.hledger" "$work/paid.hledger" "$work/share.hledger" >"$work/items.diff" ||
    fail "budgdata history and hledger balance -M differ: $(cat "$work/items.diff")"
  # The household's months: income and checking at the month's end.
  "$build/budgdata" history --months 2 "$data/BUDGDATA" >"$work/history.txt"
  for month in 2027-01 2027-02; do
    income=$(awk -F'|' -v m="$month" '$2 == m { s -= $3 } END { printf "%.2f", s / 100 }' "$work/income.hledger")
    checking=$(awk -F'|' -v m="$month" '$1 == m { printf "%.2f", $2 / 100 }' "$work/checking.hledger")
    read -r _ got_income _ got_checking < <(grep "^$month " "$work/history.txt")
    [ "$got_income" = "$income" ] || fail "$month: income $got_income, hledger $income"
    [ "$got_checking" = "$checking" ] || fail "$month: checking $got_checking, hledger $checking"
  done
fi

echo "history: the page in UTF-8, the C locale and monochrome, and budgdata history equal to hledger's monthly balances"
