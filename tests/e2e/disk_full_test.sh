#!/usr/bin/env bash
# A save on a full disk loses nothing: tallyset runs in tmux (80x25) under a
# file size limit (ulimit -f 2, 2 KiB) smaller than its data file, and saves
# (Create Budget, Z at the first question, Y to "Save data? (Y/N)"). The
# write fails; then BUDGDATA and BUDGDATA.BAK are byte-identical to what they
# were, no temporary file is left in the data directory, and the program has
# ended with status 1 and "BUDGDATA: Disk full" on the normal screen after
# the terminal was restored (`stty -a` unchanged, the shell answers).
# Usage: tests/e2e/disk_full_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="disk full"
build=$(cd "${1:?usage: disk_full_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs tallyset keelstep

limit_blocks=2
data=$work/data
prepare_data "$data" --cycle W --backup 4
cp "$data/BUDGDATA" "$data/BUDGDATA.BAK"
mkdir "$work/before"
cp -p "$data/BUDGDATA" "$data/BUDGDATA.BAK" "$work/before/"
size=$(stat -c %s "$data/BUDGDATA")
[ "$size" -gt $((limit_blocks * 1024)) ] || fail "BUDGDATA ($size bytes) fits under the limit"
(cd "$data" && ls -A) >"$work/files.before"

start_pane
keys "cd $data && stty -a > $work/stty.before; (ulimit -f $limit_blocks; exec $build/tallyset); echo \$? > $work/status; stty -a > $work/stty.after" Enter
answer_date
keys Enter
wait_for_text "How many Time-Payment accounts? (Z=Menu)"
keys Z Enter
wait_for_text "Save data? (Y/N)"
keys Y
wait_for_file "$work/stty.after"

status=$(cat "$work/status")
[ "$status" = 1 ] || fail "exit status $status, expected 1"
diff "$work/stty.before" "$work/stty.after" >/dev/null ||
  fail "stty -a differs afterwards: $(diff "$work/stty.before" "$work/stty.after" || true)"
cmp -s "$data/BUDGDATA" "$work/before/BUDGDATA" || fail "BUDGDATA changed by the failed save"
cmp -s "$data/BUDGDATA.BAK" "$work/before/BUDGDATA.BAK" || fail "BUDGDATA.BAK changed by the failed save"
(cd "$data" && ls -A) >"$work/files.after"
diff "$work/files.before" "$work/files.after" >/dev/null ||
  fail "files left behind in the data directory: $(comm -13 "$work/files.before" "$work/files.after" | tr '\n' ' ')"
# The message is on the normal screen, below the command line: printed after
# the terminal left the program's screen, so it stays visible.
wait_for_shell
screen_text | grep -qF "BUDGDATA: Disk full" || fail "no \"BUDGDATA: Disk full\" on the screen after the program ended"
screen_text | grep -qF "How many Time-Payment" && fail "the program's screen is still shown after it ended"

echo "$label: a save under a ${limit_blocks} KiB file size limit (BUDGDATA $size bytes) ends with status 1 and \"BUDGDATA: Disk full\"; BUDGDATA and BUDGDATA.BAK byte-identical, no temporary file left, terminal restored"
