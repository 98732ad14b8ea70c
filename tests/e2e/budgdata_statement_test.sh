#!/usr/bin/env bash
# A month's bank statement as a household's scripts check it, with the real
# budgdata, jq and hledger: a monthly budget of five items and one job is
# written by an import; every fixture shape (OFX 1.02 SGML, OFX 2.x XML, QFX,
# three CSV shapes) reads whole to the same eight lines with the same items;
# the lines' bankid tags, written as the session writes them into a journal
# that hledger reads, make a second reading mark every line as already in;
# a damaged statement is refused with status 1, one line on standard error,
# and the data directory keeps its files as they were.
# Usage: tests/e2e/budgdata_statement_test.sh BUILD_DIR
# Exits 77 (skipped) when jq or hledger is missing.
set -euo pipefail
label="budgdata statement"
build=$(cd "${1:?usage: budgdata_statement_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
command -v jq >/dev/null || { echo "$label: jq not found; skipped"; exit 77; }
command -v hledger >/dev/null || { echo "$label: hledger not found; skipped"; exit 77; }
need_programs keelstep budgdata
fixtures=$(cd "$(dirname "$0")/../../bank_statement/fixtures" && pwd)

cd "$work"
# libofx's temporary copies go to a private directory under TMPDIR, removed after each reading.
export TMPDIR=$work/tmp
mkdir "$TMPDIR"
"$build/keelstep" --cycle M >/dev/null || fail "keelstep failed"
"$build/budgdata" export --json |
  jq '.itemCount = 5
    | .unusedSlots[0] += {itemCode: "CAR", frequency: "M", payment: 289}
    | .unusedSlots[1] += {itemCode: "ELEC", frequency: "M", payment: 84.2}
    | .unusedSlots[2] += {itemCode: "WATER", frequency: "M", payment: 45}
    | .unusedSlots[3] += {itemCode: "GROC", frequency: "M", payment: 400}
    | .unusedSlots[4] += {itemCode: "GAS", frequency: "M", payment: 150}
    | .incomeSources[0] += {incomeCode: "JOB", incomeFigure: 1500}' |
  "$build/budgdata" import --json - >/dev/null || fail "the import of the budget failed"
printf 'debit  | FRESHMART | GROC\ndebit  | SHELL OIL | GAS\n' >BANKRULES.txt

expected='[["2026-03-02",1500,"JOB"],["2026-03-04",-84.2,"ELEC"],["2026-03-06",-62.15,"GROC"],["2026-03-10",-45,"WATER"],["2026-03-15",-289,"CAR"],["2026-03-16",1500,"JOB"],["2026-03-20",-38.4,"GAS"],["2026-03-28",-4.95,null]]'
for file in march_sgml.ofx march_xml.ofx march.qfx march_one_amount.csv march_debit_credit.csv march_european.csv; do
  "$build/budgdata" statement --json "$fixtures/$file" >"$file.json" 2>"$file.err" ||
    fail "$file: status $? ($(cat "$file.err"))"
  [ ! -s "$file.err" ] || fail "$file said: $(cat "$file.err")"
  got=$(jq -c '[.lines | sort_by(.date)[] | [.date, .amount, .suggestion.code]]' "$file.json")
  [ "$got" = "$expected" ] || fail "$file read as $got"
done

# The journal as the session writes it: each line's id as a tag under its transaction.
jq -r '.lines[] | "2026-03-31 (e2e) line \(.line)\n    ; bankid: \(.bankId)\n    expenses:X  $1.00\n    assets:checking:free\n"' \
  march_sgml.ofx.json >BUDGLOG.journal
[ "$(hledger -f BUDGLOG.journal tags --values bankid | wc -l)" = 8 ] || fail "hledger reads $(hledger -f BUDGLOG.journal tags --values bankid)"
"$build/budgdata" statement --json "$fixtures/march.qfx" >again.json 2>/dev/null || fail "the second reading failed"
[ "$(jq '.alreadyIn' again.json)" = 8 ] || fail "a second reading found $(jq '.alreadyIn' again.json) lines already in"
[ "$(jq '[.lines[] | select(.suggestion.kind != "none")] | length' again.json)" = 0 ] ||
  fail "lines already in still have items"

before=$(ls -l --time-style=full-iso BUDGDATA BANKRULES.txt BUDGLOG.journal)
head -c 700 "$fixtures/march_sgml.ofx" >cut.ofx
status=0
"$build/budgdata" statement cut.ofx >cut.out 2>cut.err || status=$?
[ "$status" = 1 ] || fail "a cut statement: status $status"
[ "$(wc -l <cut.err)" = 1 ] && grep -q '^budgdata: cut.ofx: not a statement libofx can read (libofx: ' cut.err ||
  fail "a cut statement said: $(cat cut.err)"
[ ! -s cut.out ] || fail "a cut statement printed: $(cat cut.out)"
[ "$(ls -l --time-style=full-iso BUDGDATA BANKRULES.txt BUDGLOG.journal)" = "$before" ] || fail "files changed"
[ -z "$(ls -A "$TMPDIR")" ] || fail "left in TMPDIR: $(ls -A "$TMPDIR")"

echo "$label: six shapes read to the same lines and items; hledger reads the tags; read again, every line is already in; a cut file refused"
