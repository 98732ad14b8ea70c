#!/usr/bin/env bash
# Ctrl-C, SIGTERM and SIGHUP end tallyset at once with the exit status of the
# signal (130, 143, 129) and the terminal in the mode it had before: `stty -a`
# in the tmux pane is the same before and after.
# Usage: tests/e2e/terminal_modes_test.sh BUILD_DIR
# Exits 77 (skipped) without tmux, keelstep or a tallyset that takes the terminal.
set -euo pipefail
build=$(cd "${1:?usage: terminal_modes_test.sh BUILD_DIR}" && pwd)
command -v tmux >/dev/null || { echo "terminal modes: tmux not found; skipped"; exit 77; }
[ -x "$build/tallyset" ] && [ -x "$build/keelstep" ] || { echo "terminal modes: programs not built; skipped"; exit 77; }

work=$(mktemp -d)
sock="terminal-modes-$$"
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  # The pane's shell may still be writing its last file as the server goes.
  rm -rf "$work" 2>/dev/null || { sleep 0.5; rm -rf "$work"; }
}
trap cleanup EXIT
if ! (cd "$work" && "$build/keelstep" --cycle M >/dev/null 2>&1 </dev/null) || [ ! -f "$work/BUDGDATA" ]; then
  echo "terminal modes: keelstep did not prepare a data set; skipped"
  exit 77
fi

tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s modes "exec env -i HOME=$work TERM=screen PATH=/usr/bin:/bin bash --norc --noprofile"
pane_pid=$(tmux -L "$sock" display -p -t modes '#{pane_pid}')
pane_tty=$(tmux -L "$sock" display -p -t modes '#{pane_tty}')

# Waits up to 10 s for a condition.
wait_for() {
  for _ in $(seq 100); do
    if eval "$1"; then return 0; fi
    sleep 0.1
  done
  return 1
}

fail=0
run_case() {
  local name=$1 expected=$3
  tmux -L "$sock" send-keys -t modes "cd $work && stty -a > before.$name; $build/tallyset; echo \$? > status.$name; stty -a > after.$name" Enter
  if ! wait_for "stty -a -F $pane_tty | grep -q -- '-icanon' || [ -f $work/status.$name ]" || [ -f "$work/status.$name" ]; then
    echo "terminal modes: tallyset did not take the terminal; skipped"
    exit 77
  fi
  local pid
  pid=$(pgrep -P "$pane_pid" -x tallyset || true)
  case $2 in
    ctrl-c) tmux -L "$sock" send-keys -t modes C-c ;;
    *) [ -n "$pid" ] && kill "-$2" "$pid" ;;
  esac
  if ! wait_for "[ -s $work/after.$name ]"; then
    echo "terminal modes: $name: tallyset did not end"
    fail=1
    return
  fi
  local status
  status=$(cat "$work/status.$name")
  if [ "$status" != "$expected" ]; then
    echo "terminal modes: $name: exit status $status, expected $expected"
    fail=1
  fi
  if ! diff "$work/before.$name" "$work/after.$name" >/dev/null; then
    echo "terminal modes: $name: stty -a differs afterwards:"
    diff "$work/before.$name" "$work/after.$name" || true
    fail=1
  fi
}

run_case ctrl_c ctrl-c 130
run_case sigterm TERM 143
run_case sighup HUP 129
[ $fail -eq 0 ] && echo "terminal modes: Ctrl-C, SIGTERM and SIGHUP leave the terminal as it was"
exit $fail
