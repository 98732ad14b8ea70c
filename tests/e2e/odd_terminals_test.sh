#!/usr/bin/env bash
# tallyset on terminals other than a colour terminal of exactly 80x25:
# - TERM=dumb (no cursor positioning) is refused like an unknown TERM, with
#   status 1 and the terminal mode as it was.
# Usage: tests/e2e/odd_terminals_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="odd terminals"
build=$(cd "${1:?usage: odd_terminals_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs tallyset keelstep

data=$work/data
prepare_data "$data" --cycle M
start_pane

# A terminal that cannot position the cursor.
keys "cd $data && stty -a > $work/before; TERM=dumb $build/tallyset 2> $work/dumb.err; echo \$? > $work/dumb.status; stty -a > $work/after" Enter
wait_for_file "$work/after"
[ "$(cat "$work/dumb.status")" = 1 ] || fail "TERM=dumb: exit status $(cat "$work/dumb.status"), expected 1"
[ "$(cat "$work/dumb.err")" = "tallyset: the terminal cannot be used (check TERM)" ] ||
  fail "TERM=dumb: said \"$(cat "$work/dumb.err")\""
diff "$work/before" "$work/after" >/dev/null || fail "TERM=dumb: the terminal mode changed: $(diff "$work/before" "$work/after")"

echo "odd terminals: a dumb terminal is refused"
