#!/usr/bin/env bash
# The files of a budget step under a hostile neighbour, with the real
# programs in a real terminal (tmux, 80x25) and the real hledger. In a shared
# sticky directory (1777) uid 4243 keeps a weekly budget (GROC, MISC,
# checking 1000.00); uid 4242 plants a BUDGLOG.redo sealed with the right
# checksum (anyone can work it out) that would replace BUDGDATA with its own
# text. uid 4243 starts budget: the start says whose the record is and what
# to do, the session starts, and End Session leaves BUDGDATA byte for byte
# as it was (status 0). Then, the planted record gone, uid 4243 spends
# 45.55 on groceries (the journal opens); the journal is made read-only and
# a spending of 1.23 is refused before anything is written, with no record
# left (status 1); after chmod 644 the next start replays nothing: checking
# 954.45, one spending in the journal, hledger check passes.
# Usage: tests/e2e/step_files_test.sh BUILD_DIR
# Exits 77 (skipped) without tmux or python3, or when not run as root
# (another user's file needs chown, and a second user setpriv).
set -euo pipefail
label="step files"
build=$(cd "${1:?usage: step_files_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs budget keelstep budgdata
command -v python3 >/dev/null || { echo "$label: python3 not found; skipped"; exit 77; }
command -v jq >/dev/null || { echo "$label: jq not found; skipped"; exit 77; }
[ "$(id -u)" = 0 ] && command -v setpriv >/dev/null ||
  { echo "$label: needs root and setpriv to act as uids 4242 and 4243; skipped"; exit 77; }

as_victim() { setpriv --reuid=4243 --regid=4243 --clear-groups "$@"; }
chmod 755 "$work"
data=$work/shared
mkdir -m 1777 "$data"
(cd "$data" && as_victim "$build/keelstep" --cycle W >/dev/null) || fail "keelstep failed"
budget='.setupDone = 1 | .itemCount = 2 | .checkingBalance = 1000
  | .unusedSlots[0] += {itemCode: "GROC", frequency: "W", payment: 100, budgetFigure: 100, reserveHeld: 100}
  | .unusedSlots[1] += {itemCode: "MISC", frequency: "W", payment: 20, budgetFigure: 20}'
(cd "$data" && as_victim "$build/budgdata" export --json | jq "$budget" |
  as_victim "$build/budgdata" import --json - >/dev/null) || fail "the budget was refused"
cp "$data/BUDGDATA" "$work/before"

# uid 4242's record: its own BUDGDATA text, sealed as budget seals its records.
python3 - "$data" <<'EOF'
import os, sys
data = sys.argv[1]
def fnv(text, h=14695981039346656037):
    for b in text:
        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h
before = open(os.path.join(data, "BUDGDATA"), "rb").read()
owned = before.replace(b'"GROC"', b'"OWNED"', 1)
target = os.path.realpath(os.path.join(data, "BUDGDATA")).encode()
journal = b"; planted by uid 4242\n"
header = (b"BUDGLOG.redo 2\nstep 00000000000000ff\njournal-offset 0\n"
          b"target-bytes %d\njournal-bytes %d\nbefore-bytes %d\ndata-bytes %d\ndata-before %016x\n"
          % (len(target), len(journal), len(before), len(owned), fnv(before)))
payload = target + journal + before + owned
record = header + b"checksum %016x\n" % fnv(payload, fnv(header)) + payload
path = os.path.join(data, "BUDGLOG.redo")
open(path, "wb").write(record)
os.chown(path, 4242, 4242)
EOF

# Starts budget as uid 4243 on 01-08-27, week 2.
start_budget() {
  local status=$1
  keys "clear; cd $data && setpriv --reuid=4243 --regid=4243 --clear-groups $build/budget 2> $work/err.$status; echo \$? > $work/status.$status" Enter
  wait_for_text "Please enter the date (MM-DD-YY)"
  keys -l "01-08-27"
  keys Enter
}
answer_week() {
  wait_for_text "Which Week of the month? (1-5) Enter = 2, from 01-08-27 (Z=Menu)"
  keys Enter
  wait_for_highlight "\\* Deposit"
}
end_session() {
  downs 9
  wait_for_highlight "\\* End Session"
  keys Enter
  wait_for_file "$work/status.$1"
  [ "$(cat "$work/status.$1")" = 0 ] || fail "$1: budget ended with $(cat "$work/status.$1"): $(cat "$work/err.$1")"
}
spend() {
  downs 2
  wait_for_highlight "\\* Spending"
  keys Enter
  wait_for_text "Number of the envelope spent from? (D=Done)"
  keys -l 1
  keys Enter
  wait_for_text "Amount spent from GROC?"
  keys -l "$1"
  keys Enter
  wait_for_text "spent from GROC? (Y/N)"
  keys Y
}

start_pane
start_budget planted
wait_for_text "BUDGLOG.redo belongs to uid 4242, not to you or root: it was not acted on, and"
keys Space
answer_week
end_session planted
cmp -s "$work/before" "$data/BUDGDATA" || fail "the planted record changed BUDGDATA: $(as_victim "$build/budgdata" show "$data/BUDGDATA" | head -5)"
[ ! -e "$data/BUDGLOG.journal" ] || fail "a journal was written: $(cat "$data/BUDGLOG.journal")"
[ "$(stat -c %u "$data/BUDGLOG.redo")" = 4242 ] || fail "the planted record was touched"

# uid 4242 takes its record away; the victim's steps are recorded again.
rm "$data/BUDGLOG.redo"
start_budget spent
answer_week
spend 45.55
wait_for_text "Number of the envelope spent from? (D=Done)"
keys -l D
keys Enter
end_session spent

chmod 444 "$data/BUDGLOG.journal"
cp "$data/BUDGDATA" "$work/before"
cp "$data/BUDGLOG.journal" "$work/journal.before"
start_budget refused
wait_for_text "BUDGLOG.journal: Permission denied (BUDGLOG.journal cannot be written:"
keys Space
answer_week
spend 1.23
wait_for_file "$work/status.refused"
[ "$(cat "$work/status.refused")" = 1 ] || fail "the refused step ended with $(cat "$work/status.refused")"
grep -qF "; the step was not recorded" "$work/err.refused" || fail "budget said \"$(cat "$work/err.refused")\""
[ ! -e "$data/BUDGLOG.redo" ] || fail "the refused step left a record"
cmp -s "$work/before" "$data/BUDGDATA" || fail "the refused step changed BUDGDATA"
cmp -s "$work/journal.before" "$data/BUDGLOG.journal" || fail "the refused step changed the journal"

chmod 644 "$data/BUDGLOG.journal"
start_budget after
answer_week
end_session after
cmp -s "$work/before" "$data/BUDGDATA" || fail "the next start replayed the refused step"
[ "$(grep -c ') spending GROC$' "$data/BUDGLOG.journal")" = 1 ] || fail "the journal: $(cat "$data/BUDGLOG.journal")"
grep -q "Checking balance *954.45" <(as_victim "$build/budgdata" show "$data/BUDGDATA") ||
  fail "checking is not 954.45: $(as_victim "$build/budgdata" show "$data/BUDGDATA" | grep -i checking)"
if command -v hledger >/dev/null; then
  hledger -f "$data/BUDGLOG.journal" check >"$work/hledger.out" 2>&1 || fail "hledger check: $(cat "$work/hledger.out")"
fi
echo "$label: another user's record is not acted on, a journal that cannot be written refuses the step, and nothing is replayed"
