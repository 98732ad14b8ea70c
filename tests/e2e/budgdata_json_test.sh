#!/usr/bin/env bash
# The JSON form of a data set as a user scripts it, with the real budgdata
# and jq, for every cycle: a budget of three items is written by an import
# from a jq-built document; then export | jq . | import --json - gives back
# BUDGDATA byte for byte; a jq edit of one payment reaches the file; a
# document with a double quote in a code is refused with one line naming
# the field, and BUDGDATA keeps its bytes with no temporary file beside it.
# Usage: tests/e2e/budgdata_json_test.sh BUILD_DIR
# Exits 77 (skipped) when jq is missing.
set -euo pipefail
label="budgdata json"
build=$(cd "${1:?usage: budgdata_json_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
command -v jq >/dev/null || { echo "$label: jq not found; skipped"; exit 77; }
need_programs keelstep budgdata

three_items='
  .itemCount = 3 | .timePaymentCount = 1
  | .unusedSlots[0] += {itemCode: "CAR", frequency: "M", payment: 210, interestRate: 0.08, balance: 4500}
  | .unusedSlots[1] += {itemCode: "RENT", frequency: "M", payment: 650.16, itemAuxText: ["a,b", "\u00e9", ""]}
  | .unusedSlots[2] += {itemCode: "MISC", frequency: "I", payment: 15000000, arrears: -0.0025}
  | .incomeSources[0] += {incomeCode: "PAY", incomeFigure: 2472.5}
  | .auxListA[51] = "last, with a comma" | .auxText = "\u2591"'

for cycle in W B S M; do
  data=$work/$cycle
  mkdir -p "$data"
  (cd "$data" && "$build/keelstep" --cycle "$cycle" >/dev/null) || fail "keelstep --cycle $cycle failed"
  cd "$data"
  "$build/budgdata" export --json | jq "$three_items" | "$build/budgdata" import --json - >/dev/null ||
    fail "$cycle: the jq-built budget was refused"
  [ "$("$build/budgdata" check)" = "BUDGDATA: cycle \"$cycle\", itemCount 3, $(wc -l <BUDGDATA | tr -d ' ') lines" ] ||
    fail "$cycle: check says $("$build/budgdata" check)"
  cp BUDGDATA before

  "$build/budgdata" export --json | jq . | "$build/budgdata" import --json - >/dev/null ||
    fail "$cycle: the unchanged export was refused"
  cmp -s before BUDGDATA || fail "$cycle: export | jq . | import changed BUDGDATA: $(cmp before BUDGDATA)"

  "$build/budgdata" export --json | jq '(.items[] | select(.itemCode == "RENT") | .payment) = 700' |
    "$build/budgdata" import --json - >/dev/null || fail "$cycle: the edit was refused"
  grep -q "^  2  RENT   M        700.00 " <("$build/budgdata" show) || fail "$cycle: RENT is not 700.00: $("$build/budgdata" show)"
  cp BUDGDATA before

  set +e
  "$build/budgdata" export --json | jq '.items[0].itemCode = "A\"B"' | "$build/budgdata" import --json - 2>"$work/err"
  status=$?
  set -e
  [ "$status" = 1 ] || fail "$cycle: a double quote in a code gave status $status"
  [ "$(cat "$work/err")" = "budgdata: standard input: .items[0].itemCode: holds a double quote, which the data file cannot store" ] ||
    fail "$cycle: $(cat "$work/err")"
  cmp -s before BUDGDATA || fail "$cycle: the refused import changed BUDGDATA"
  [ "$(ls)" = "$(printf 'BUDGDATA\nCLRVALUE\nbefore')" ] || fail "$cycle: left beside BUDGDATA: $(ls | tr '\n' ' ')"
  cd "$work"
done
echo "$label: ok"
