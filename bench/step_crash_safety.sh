#!/usr/bin/env bash
# Crash safety of the budget steps: a recorder records deposits, payments and
# spending in a loop, now and then taking the last step back and now and then
# importing a statement's lines (2 to 8 steps with their bank ids, recorded as
# one unit; each import's ids logged in imports.log before it is recorded),
# each one to BUDGDATA and BUDGLOG.journal, while this
# script kills it with SIGKILL at random moments. After every kill the next
# start's recovery runs, and then BUDGDATA must parse whole (budgdata check)
# and the journal must agree with it: every envelope's balance is the item's
# reserveHeld, every loan what its time-payment item owes and checking as a
# whole is checkingBalance. hledger checks the journal (--strict: every
# account and the commodity declared) every HLEDGER_EVERY kills and after the
# last one, and its envelope and loan balances are held against BUDGDATA at
# the end (the journal's own reader does it after every kill). After every
# kill each import started must be in the journal whole (every one of its
# bank ids tagged) or not at all: a partly recorded import is a disagreement.
# Usage: bench/step_crash_safety.sh [KILLS] [BUILD_DIR]   (default 1000 kills, build/)
set -euo pipefail
kills=${1:-1000}
top=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$top/build}
hledger_every=${HLEDGER_EVERY:-50}
cmake --build "$build" --target step_loop budgdata >/dev/null

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/step_loop" "$dir" --init

have_hledger=0
command -v hledger >/dev/null && have_hledger=1

# hledger's envelope and loan balances, "account cents" per line, sorted (an
# empty envelope, which hledger shows as "0", as 0 cents).
hledger_envelopes() {
  hledger -f "$dir/BUDGLOG.journal" balance assets:checking:envelope liabilities:loan --flat --no-total --no-elide -E -O csv |
    sed 's/^\("\(assets:checking:envelope\|liabilities:loan\):[^"]*"\),"0"$/\1,"$0.00"/' |
    sed -n 's/^"\(assets:checking:envelope:[^"]*\|liabilities:loan:[^"]*\)","\$\(-\{0,1\}\)\([0-9]*\)\.\([0-9][0-9]\)"$/\1 \2\3\4/p' |
    sed 's/ \(-\{0,1\}\)0*\([0-9][0-9]*\)$/ \1\2/' | sort
}

# BUDGDATA's envelopes from its own show; the cents of each item's reserveHeld.
data_envelopes() {
  "$build/step_loop" "$dir" --envelopes | sort
}

# The journal begins with the first step, which opens it with the balances
# BUDGDATA starts from: the kills begin once it is there, so that a kill
# before any step (a sleep of 0 ms, or a slow build's start) is not taken
# for a journal that lost its opening.
"$build/step_loop" "$dir" &
pid=$!
for ((w = 0; w < 1000; w++)); do
  [ -s "$dir/BUDGLOG.journal" ] && break
  sleep 0.01
done
kill -9 "$pid" 2>/dev/null || true
wait "$pid" 2>/dev/null || true

fail=0
finished=0
saved=0
dropped=0
hledger_checks=0
imports_line="imports 0 whole 0 none 0 lines 0 undone 0 interrupted 0"
imports_interrupted=0
imports_finished=0
for ((n = 1; n <= kills; n++)); do
  "$build/step_loop" "$dir" &
  pid=$!
  # A random moment between 0 and about 30 ms into the recording.
  sleep "0.0$(printf '%02d' $((RANDOM % 30)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  if ! output=$("$build/step_loop" "$dir" --check 2>"$dir/check.err"); then
    if grep -q 'a statement import partly recorded' "$dir/check.err"; then
      echo "kill $n: a statement import is partly recorded after the next start: $(cat "$dir/check.err")"
    else
      echo "kill $n: the files disagree after the next start: $(cat "$dir/check.err")"
    fi
    fail=1
    break
  fi
  # The recovery's outcome first, then the imports checked.
  result=$(sed -n 1p <<<"$output")
  imports_line=$(sed -n '/^imports /p' <<<"$output")
  if [ -z "$imports_line" ]; then
    echo "kill $n: the check did not say what imports it checked"
    fail=1
    break
  fi
  if [ "${imports_line##* interrupted }" = 1 ]; then
    imports_interrupted=$((imports_interrupted + 1))
    case $result in finished | saved) imports_finished=$((imports_finished + 1)) ;; esac
  fi
  case $result in
    finished) finished=$((finished + 1)) ;;
    saved) saved=$((saved + 1)) ;;
    dropped) dropped=$((dropped + 1)) ;;
  esac
  if ! "$build/budgdata" check "$dir/BUDGDATA" >/dev/null 2>"$dir/check.err"; then
    echo "kill $n: BUDGDATA does not parse: $(cat "$dir/check.err")"
    fail=1
    break
  fi
  if [ $have_hledger -eq 1 ] && { [ $((n % hledger_every)) -eq 0 ] || [ $n -eq "$kills" ]; }; then
    if ! hledger -f "$dir/BUDGLOG.journal" check --strict >"$dir/check.err" 2>&1; then
      echo "kill $n: hledger check --strict fails: $(cat "$dir/check.err")"
      fail=1
      break
    fi
    hledger_checks=$((hledger_checks + 1))
  fi
done
steps=$(grep -c '^[0-9].* (' "$dir/BUDGLOG.journal" || true)
takebacks=$(grep -c '^[0-9].* (.*) taking back ' "$dir/BUDGLOG.journal" || true)
# "imports N whole W none Z lines L undone U interrupted I"
read -r _ imports _ imports_whole _ imports_none _ import_lines _ import_lines_undone _ _ <<<"$imports_line"
if [ $fail -eq 0 ] && [ $have_hledger -eq 1 ] && ! diff <(hledger_envelopes) <(data_envelopes) >"$dir/diff.out"; then
  echo "hledger's envelope or loan balances differ from BUDGDATA:"
  cat "$dir/diff.out"
  fail=1
fi
if [ $fail -eq 0 ]; then
  echo "step crash safety: $kills kills, $steps transactions recorded ($takebacks of them taking a step back); after every kill BUDGDATA read whole and agreed with BUDGLOG.journal (0 disagreements)"
  echo "  the next start finished $finished interrupted steps from their record, found $saved already in BUDGDATA (the journal completed)"
  echo "  and dropped $dropped records that were not whole"
  echo "  $imports statement imports checked after every kill, none partly recorded: $imports_whole whole in the journal ($import_lines lines, $import_lines_undone of them taken back since), $imports_none not in it at all"
  echo "  $imports_interrupted kills came while an import was recorded: the next start finished $imports_finished of them whole from their record, the others were in neither file"
  if [ $have_hledger -eq 1 ]; then
    echo "  hledger check --strict passed $hledger_checks times; hledger's envelope and loan balances equal BUDGDATA's after the last kill"
  else
    echo "  hledger is not installed: the journal was checked with its own reader only"
  fi
fi
exit $fail
