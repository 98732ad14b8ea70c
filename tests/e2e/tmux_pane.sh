# Shared by the end-to-end scripts (sourced, not run): one tmux server on a
# socket of its own, one 80x25 pane with a plain shell, and polling helpers
# that give up after a timeout and show the screen.
# The sourcing script sets `label` (the name in its messages) and `work`
# (its temporary directory) before calling start_pane.

sock="${label:-e2e}-$$-$RANDOM"
pane=main

cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null || true
  # A script's own last words (e.g. unmounting what it mounted).
  if declare -F before_removal >/dev/null; then before_removal || true; fi
  # E2E_KEEP=DIR keeps a copy of what the walk-through left, to compare builds.
  if [ -n "${E2E_KEEP:-}" ] && [ -n "${work:-}" ]; then
    mkdir -p "$E2E_KEEP/$label" && cp -a "$work"/. "$E2E_KEEP/$label/" 2>/dev/null || true
  fi
  [ -n "${work:-}" ] && { chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work" 2>/dev/null || { sleep 0.5; rm -rf "$work"; }; }
  return 0
}
trap cleanup EXIT

fail() {
  echo "$label: $*"
  if tmux -L "$sock" has-session -t "$pane" 2>/dev/null; then
    echo "--- screen ---"
    tmux -L "$sock" capture-pane -p -t "$pane" 2>/dev/null || true
  fi
  exit 1
}

need_tmux() {
  command -v tmux >/dev/null || { echo "$label: tmux not found; skipped"; exit 77; }
}

need_programs() {
  local program
  for program in "$@"; do
    [ -x "$build/$program" ] || fail "$build/$program is not built"
  done
}

# Starts the pane's shell with a clean environment; HOME is the work directory.
# Extra words are put before the shell (e.g. "PATH=..." to change the PATH).
start_pane() {
  local path=${1:-/usr/bin:/bin}
  tmux -L "$sock" -f /dev/null new-session -d -x 80 -y 25 -s "$pane" \
    "exec env -i HOME=$work TERM=screen PATH=$path PS1='$ ' bash --norc --noprofile"
}

screen_text() { tmux -L "$sock" capture-pane -p -t "$pane"; }
keys() { tmux -L "$sock" send-keys -t "$pane" "$@"; }
pane_pid() { tmux -L "$sock" display -p -t "$pane" '#{pane_pid}'; }

# Waits up to 15 s until the screen shows the text.
wait_for_text() {
  local _
  for _ in $(seq 150); do
    if screen_text | grep -qF -- "$1"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for \"$1\""
}

# Waits up to 15 s until the file exists and is not empty.
wait_for_file() {
  local _
  for _ in $(seq 150); do
    [ -s "$1" ] && return 0
    sleep 0.1
  done
  fail "timed out waiting for $(basename "$1")"
}

# Waits up to 15 s until the highlighted menu line (red background) is the one given.
wait_for_highlight() {
  local _
  for _ in $(seq 150); do
    if tmux -L "$sock" capture-pane -e -p -t "$pane" | grep -q "41m$1"; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for \"$1\" to be highlighted"
}

# The process the pane's shell is running (a switch replaces the process,
# keeping its id), or nothing.
pane_program_pid() { ps -o pid= --ppid "$(pane_pid)" | head -1 | tr -d ' '; }

# Waits up to 15 s until the program running in the pane is the one given.
wait_for_program() {
  local _ shell_pid
  shell_pid=$(pane_pid)
  for _ in $(seq 150); do
    if [ "$(ps -o comm= --ppid "$shell_pid" | head -1)" = "$1" ]; then return 0; fi
    sleep 0.1
  done
  fail "timed out waiting for $1 to run"
}

# Waits up to 15 s until the pane's shell answers again (nothing runs in it).
wait_for_shell() {
  local marker="shell-answers-$RANDOM"
  keys "echo $marker" Enter
  wait_for_text "$marker"
}

# Prepares a data directory with keelstep (cycle and further options given).
prepare_data() {
  local dir=$1
  shift
  mkdir -p "$dir"
  (cd "$dir" && "$build/keelstep" "$@" >/dev/null 2>&1 </dev/null) || fail "keelstep $* failed"
  [ -f "$dir/BUDGDATA" ] && [ -f "$dir/CLRVALUE" ] || fail "keelstep left no BUDGDATA and CLRVALUE"
}

# Answers tallyset's date question of a cold start.
answer_date() {
  wait_for_text "Please enter the date (MM-DD-YY)"
  keys -l "01-01-92"
  keys Enter
  wait_for_highlight "\\* Create Budget"
}

downs() { local _; for _ in $(seq "$1"); do keys Down; done; }

# Ends a budget session from its menu, the highlight on Deposit (End Session
# is nine rows down), and waits for the exit status that the pane's shell
# writes to STATUS_FILE: it must be 0. WHAT names the session in a failure.
end_budget_session() {
  local status_file=$1 what=${2:-budget}
  downs 9
  wait_for_highlight "\\* End Session"
  keys Enter
  wait_for_file "$status_file"
  [ "$(cat "$status_file")" = 0 ] || fail "$what ended with $(cat "$status_file")"
}
ups() { local _; for _ in $(seq "$1"); do keys Up; done; }
