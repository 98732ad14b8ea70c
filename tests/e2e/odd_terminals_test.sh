#!/usr/bin/env bash
# tallyset on terminals other than a colour terminal of exactly 80x25:
# - TERM=dumb (no cursor positioning) is refused like an unknown TERM, with
#   status 1 and the terminal mode as it was.
# - LC_ALL=C (a locale without UTF-8): not one byte of UTF-8 reaches the
#   terminal; the arrows of the menu hint go out as the terminal's own
#   line-drawing arrows (SO "-" SI and SO "." SI on TERM=screen).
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

# A locale without UTF-8: every byte the program sends is recorded.
keys "clear" Enter
tmux -L "$sock" pipe-pane -t "$pane" -o "cat > $work/c-locale.bytes"
keys "LC_ALL=C $build/tallyset" Enter
answer_date
hint=$(tmux -L "$sock" capture-pane -e -p -t "$pane" | sed -n 23p)
case $hint in
  *$'Use \x0e-\x0f and \x0e.\x0f arrows to choose option and press ENTER.'*) ;;
  *) fail "LC_ALL=C: row 23 is \"$(echo "$hint" | cat -v)\", expected the hint with line-drawing arrows" ;;
esac
tmux -L "$sock" pipe-pane -t "$pane"
LC_ALL=C grep -q -P '[\x80-\xff]' "$work/c-locale.bytes" && fail "LC_ALL=C: bytes of UTF-8 reached the terminal"
downs 9
keys Enter
wait_for_shell

echo "odd terminals: a dumb terminal is refused; LC_ALL=C gets no UTF-8"
