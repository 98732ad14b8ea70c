#!/usr/bin/env bash
# A save on a full disk loses nothing. tallyset runs in tmux (80x25) and
# saves (Create Budget, Z at the first question, Y to "Save data? (Y/N)")
# where the new file cannot be written whole:
#  1. under a file size limit (ulimit -f 2, 2 KiB) smaller than BUDGDATA;
#  2. when the test may mount (root): on a small tmpfs filled to the last byte.
# Each time BUDGDATA and BUDGDATA.BAK are byte-identical to what they were, no
# temporary file is left in the data directory, and the program has ended
# with status 1 and "BUDGDATA: Disk full" on the normal screen after the
# terminal was restored (`stty -a` unchanged, the shell answers).
# Usage: tests/e2e/disk_full_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="disk full"
build=$(cd "${1:?usage: disk_full_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs tallyset keelstep

mounted=""
before_removal() { [ -z "$mounted" ] || umount "$mounted" 2>/dev/null || umount -l "$mounted"; }

# Prepares a data set with its BUDGDATA.BAK copy in the directory and keeps
# the originals aside.
prepare_case() {
  local name=$1 data=$2
  prepare_data "$data" --cycle W --backup 4
  cp "$data/BUDGDATA" "$data/BUDGDATA.BAK"
  mkdir "$work/before.$name"
  cp -p "$data/BUDGDATA" "$data/BUDGDATA.BAK" "$work/before.$name/"
}

# Saves in tallyset started by the command given (in the data directory) and
# checks that the save failed without a trace.
failed_save() {
  local name=$1 data=$2 start=$3
  (cd "$data" && ls -A) >"$work/files.before.$name"
  keys "clear; cd $data && stty -a > $work/stty.before.$name; $start; echo \$? > $work/status.$name; stty -a > $work/stty.after.$name" Enter
  answer_date
  keys Enter
  wait_for_text "How many Time-Payment accounts? (Z=Menu)"
  keys Z Enter
  wait_for_text "Save data? (Y/N)"
  keys Y
  wait_for_file "$work/stty.after.$name"

  local status
  status=$(cat "$work/status.$name")
  [ "$status" = 1 ] || fail "$name: exit status $status, expected 1"
  diff "$work/stty.before.$name" "$work/stty.after.$name" >/dev/null ||
    fail "$name: stty -a differs afterwards: $(diff "$work/stty.before.$name" "$work/stty.after.$name" || true)"
  cmp -s "$data/BUDGDATA" "$work/before.$name/BUDGDATA" || fail "$name: BUDGDATA changed by the failed save"
  cmp -s "$data/BUDGDATA.BAK" "$work/before.$name/BUDGDATA.BAK" || fail "$name: BUDGDATA.BAK changed by the failed save"
  (cd "$data" && ls -A) >"$work/files.after.$name"
  diff "$work/files.before.$name" "$work/files.after.$name" >/dev/null ||
    fail "$name: files left behind: $(comm -13 "$work/files.before.$name" "$work/files.after.$name" | tr '\n' ' ')"
  # The message is on the normal screen, below the command line: printed
  # after the terminal left the program's screen, so it stays visible.
  wait_for_shell
  screen_text | grep -qF "BUDGDATA: Disk full" || fail "$name: no \"BUDGDATA: Disk full\" on the screen after the program ended"
  if screen_text | grep -qF "How many Time-Payment"; then fail "$name: the program's screen is still shown after it ended"; fi
}

start_pane

limit_blocks=2
prepare_case limit "$work/limit"
size=$(stat -c %s "$work/limit/BUDGDATA")
[ "$size" -gt $((limit_blocks * 1024)) ] || fail "BUDGDATA ($size bytes) fits under the limit"
failed_save limit "$work/limit" "(ulimit -f $limit_blocks; exec $build/tallyset)"
cases="a ${limit_blocks} KiB file size limit (BUDGDATA $size bytes)"

mkdir "$work/full"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=64k,mode=0755 tmpfs "$work/full" 2>/dev/null; then
  mounted=$work/full
  prepare_case full "$work/full"
  cat /dev/zero >"$work/full/filler" 2>/dev/null || true
  failed_save full "$work/full" "$build/tallyset"
  cases="$cases and a full 64 KiB tmpfs"
else
  cases="$cases (no full tmpfs: mounting one needs root)"
fi

echo "$label: saves under $cases end with status 1 and \"BUDGDATA: Disk full\"; BUDGDATA and BUDGDATA.BAK byte-identical, no temporary file left, terminal restored"
