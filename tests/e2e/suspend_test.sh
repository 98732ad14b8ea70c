#!/usr/bin/env bash
# Ctrl-Z at tallyset's main menu stops it as it would stop any program of
# the shell: the shell reports the job stopped and answers with the terminal
# mode it had before; `fg` brings back the same screen (every row, the
# colours, the hidden cursor) and the keys work again.
# Usage: tests/e2e/suspend_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="suspend"
build=$(cd "${1:?usage: suspend_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs tallyset keelstep

data=$work/data
prepare_data "$data" --cycle M
start_pane

keys "cd $data && stty -a > $work/before; clear; $build/tallyset" Enter
answer_date
menu=$(tmux -L "$sock" capture-pane -e -p -t "$pane")

keys C-z
wait_for_text "Stopped"
screen_text | grep -q "^\[1\]+  Stopped " || fail "Ctrl-Z: the shell reports no stopped job"
keys "stty -a > $work/stopped" Enter
wait_for_file "$work/stopped"
diff "$work/before" "$work/stopped" >/dev/null ||
  fail "Ctrl-Z: the shell got a different terminal mode: $(diff "$work/before" "$work/stopped")"

keys "fg" Enter
wait_for_highlight "\\* Create Budget"
for _ in $(seq 50); do
  [ "$(tmux -L "$sock" capture-pane -e -p -t "$pane")" = "$menu" ] && break
  sleep 0.1
done
[ "$(tmux -L "$sock" capture-pane -e -p -t "$pane")" = "$menu" ] || {
  diff <(echo "$menu") <(tmux -L "$sock" capture-pane -e -p -t "$pane") | cat -v
  fail "fg: the menu screen is not the one that was stopped"
}
[ "$(tmux -L "$sock" display -p -t "$pane" '#{cursor_flag}')" = 0 ] || fail "fg: the cursor shows"

keys Down
wait_for_highlight "\\* Display Budget"
[ "$(screen_text | sed -n 8p | cut -c25-40)" = "* Display Budget" ] || fail "Down after fg: row 8 reads \"$(screen_text | sed -n 8p)\""
echo "suspend: Ctrl-Z stops tallyset with the terminal restored; fg brings the same screen back"
