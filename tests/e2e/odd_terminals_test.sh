#!/usr/bin/env bash
# tallyset on terminals other than a colour terminal of exactly 80x25:
# - TERM=dumb (no cursor positioning) is refused as an unset TERM is, with
#   status 1 and the terminal mode as it was.
# - LC_ALL=C (a locale without UTF-8): not one byte of UTF-8 reaches the
#   terminal; the arrows of the menu hint go out as the terminal's own
#   line-drawing arrows (SO "-" SI and SO "." SI on TERM=screen).
# - A terminal without colours (TERM=xterm-mono): the menu's highlight bar
#   is in reverse video and moves with Down; the ordinary text is plain.
# - NO_COLOR=1 on a colour terminal: as on xterm-mono, no colour sent; an
#   empty NO_COLOR changes nothing.
# - A terminal larger than 80x25 (100x30, then 110x32, then after the full
#   redraw of Ctrl-Z and fg): nothing is written right of column 80 or below
#   row 25, which keep the terminal's own colours, and the page is whole.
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

# A terminal that cannot position the cursor gets the refusal of an unset TERM.
refused() {
  local name=$1 run=$2
  keys "cd $data && stty -a > $work/before.$name; $run $build/tallyset 2> $work/$name.err; echo \$? > $work/$name.status; stty -a > $work/after.$name" Enter
  wait_for_file "$work/after.$name"
  [ "$(cat "$work/$name.status")" = 1 ] || fail "$name: exit status $(cat "$work/$name.status"), expected 1"
  [ "$(cat "$work/$name.err")" = "tallyset: the terminal cannot be used (check TERM)" ] ||
    fail "$name: said \"$(cat "$work/$name.err")\""
  diff "$work/before.$name" "$work/after.$name" >/dev/null ||
    fail "$name: the terminal mode changed: $(diff "$work/before.$name" "$work/after.$name")"
}
refused dumb "TERM=dumb"
refused unset "env -u TERM"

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

# A terminal without colours.
styled_row() { tmux -L "$sock" capture-pane -e -p -t "$pane" | sed -n "${1}p"; }
reversed_at() {
  local row=$1 text=$2 _
  for _ in $(seq 50); do
    case $(styled_row "$row") in *"7m$text"*) return 0 ;; esac
    sleep 0.1
  done
  fail "xterm-mono: row $row is not \"$text\" in reverse video: $(styled_row "$row" | cat -v)"
}
not_reversed() {
  local line
  line=$(styled_row "$1")
  case $line in *7m*) fail "xterm-mono: row $1 shows reverse video: $(echo "$line" | cat -v)" ;; esac
}
keys "clear; TERM=xterm-mono $build/tallyset" Enter
wait_for_text "Please enter the date (MM-DD-YY)"
keys -l "01-01-92"
keys Enter
wait_for_text "End Session"
reversed_at 7 "* Create Budget"
not_reversed 8
case $(styled_row 5) in *1m*|*7m*) fail "xterm-mono: the menu title is not plain: $(styled_row 5 | cat -v)" ;; esac
keys Down
reversed_at 8 "* Display Budget"
not_reversed 7
downs 8
keys Enter
wait_for_shell

# NO_COLOR set and not empty: a colour terminal gets the page of one without
# colours; set but empty, the colours.
keys "clear; NO_COLOR=1 $build/tallyset" Enter
wait_for_text "Please enter the date (MM-DD-YY)"
keys -l "01-01-92"
keys Enter
wait_for_text "End Session"
reversed_at 7 "* Create Budget"
not_reversed 8
tmux -L "$sock" capture-pane -e -p -t "$pane" | grep -qE $'\x1b\\[([0-9;]*;)?(3[0-8]|4[0-8]|9[0-7]|10[0-7])(;[0-9;]*)?m' &&
  fail "NO_COLOR=1: colours reached the terminal: $(tmux -L "$sock" capture-pane -e -p -t "$pane" | sed -n 7p | cat -v)"
downs 9
keys Enter
wait_for_shell
keys "clear; NO_COLOR= $build/tallyset" Enter
answer_date
downs 9
keys Enter
wait_for_shell

# A larger terminal: the rows of the capture hold no cell beyond column 80
# (tmux leaves out cells nothing was written to) and rows 26 on are empty.
page_only() {
  local row=0 line width
  while IFS= read -r line; do
    row=$((row + 1))
    width=$(printf '%s' "$line" | LC_ALL=C.UTF-8 wc -m)
    if [ "$row" -le 25 ] && [ "$width" -gt 80 ]; then fail "$1: row $row is written to column $width"; fi
    if [ "$row" -gt 25 ] && [ "$width" -gt 0 ]; then fail "$1: row $row is written"; fi
  done < <(tmux -L "$sock" capture-pane -e -N -p -t "$pane" | sed 's/\x1b\[[0-9;]*m//g')
  [ "$(screen_text | sed -n 5p | cut -c38-41)" = "MENU" ] || fail "$1: row 5 reads \"$(screen_text | sed -n 5p)\""
}
tmux -L "$sock" resize-window -t "$pane" -x 100 -y 30
keys "clear; $build/tallyset" Enter
answer_date
page_only "100x30"
tmux -L "$sock" resize-window -t "$pane" -x 110 -y 32
sleep 0.5
wait_for_highlight "\\* Create Budget"
page_only "110x32"
keys C-z
wait_for_text "Stopped"
keys "clear; fg" Enter
wait_for_highlight "\\* Create Budget"
page_only "after fg"
downs 9
keys Enter
wait_for_shell

echo "odd terminals: a dumb terminal is refused; LC_ALL=C gets no UTF-8; xterm-mono and NO_COLOR=1 show the highlight reversed; a larger terminal keeps its own colours outside the page"
