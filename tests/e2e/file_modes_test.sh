#!/usr/bin/env bash
# Who can read the budget: a save keeps the permission bits of BUDGDATA and
# of its copy (BUDGDATA.BAK, B/BUDGDATA), whatever the umask; files made new
# follow the umask (027 -> 640); as root, a save keeps the replaced file's
# owner and group (a household's shared file stays theirs); the hand-over leaves no file anywhere: the
# program started by a switch inherits only the terminal, the hand-over, a
# sealed memfd of mode 600 with no name on disk, and the lock on the data
# directory (a descriptor of the directory itself), and nothing new appears
# in the data directory.
# Usage: tests/e2e/file_modes_test.sh BUILD_DIR
# Exits 77 (skipped) only when tmux is missing.
set -euo pipefail
label="file modes"
build=$(cd "${1:?usage: file_modes_test.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
. "$(dirname "$0")/tmux_pane.sh"
need_tmux
need_programs tallyset purserep keelstep

mode_of() { stat -c %a "$1"; }
inode_of() { stat -c %i "$1"; }

expect_mode() {
  local file=$1 expected=$2 why=$3 mode
  [ -f "$file" ] || fail "$why: ${file#"$work"/} is missing"
  mode=$(mode_of "$file")
  [ "$mode" = "$expected" ] || fail "$why: ${file#"$work"/} has mode $mode, expected $expected"
}

# Saves once in tallyset (Create Budget, Z, Y) under the umask given, answers
# the drive prompt when there is one, and ends the session.
save_once() {
  local name=$1 dir=$2 mask=$3 drive_prompt=${4:-}
  keys "clear; cd $dir && (umask $mask; exec $build/tallyset); echo \$? > $work/status.$name" Enter
  answer_date
  keys Enter
  wait_for_text "How many Time-Payment accounts? (Z=Menu)"
  keys Z Enter
  wait_for_text "Save data? (Y/N)"
  keys Y
  if [ -n "$drive_prompt" ]; then
    wait_for_text "$drive_prompt"
    keys D
  fi
  wait_for_text "* End Session"
  downs 12
  wait_for_highlight "\\* End Session"
  keys Enter
  wait_for_file "$work/status.$name"
  [ "$(cat "$work/status.$name")" = 0 ] || fail "$name: exit status $(cat "$work/status.$name"), expected 0"
}

start_pane

# 1. Existing files keep their bits, even the copy with bits the umask would not give.
keep=$work/keep
prepare_data "$keep" --cycle S --backup 4
cp "$keep/BUDGDATA" "$keep/BUDGDATA.BAK"
chmod 640 "$keep/BUDGDATA"
chmod 604 "$keep/BUDGDATA.BAK"
owners=""
if [ "$(id -u)" = 0 ]; then
  chown 65534:65534 "$keep/BUDGDATA" "$keep/BUDGDATA.BAK"
  owners="65534:65534"
fi
old_inode=$(inode_of "$keep/BUDGDATA")
save_once keep "$keep" 022
[ "$(inode_of "$keep/BUDGDATA")" != "$old_inode" ] || fail "keep: BUDGDATA was not rewritten"
expect_mode "$keep/BUDGDATA" 640 "a save under umask 022"
expect_mode "$keep/BUDGDATA.BAK" 604 "a save under umask 022"
if [ -n "$owners" ]; then
  for file in BUDGDATA BUDGDATA.BAK; do
    [ "$(stat -c %u:%g "$keep/$file")" = "$owners" ] ||
      fail "a save by root gave $file to $(stat -c %u:%g "$keep/$file"), it belonged to $owners"
  done
fi

# 2. New files follow the umask: keelstep's files, and the first BUDGDATA.BAK.
fresh=$work/fresh
mkdir "$fresh"
(cd "$fresh" && umask 027 && "$build/keelstep" --cycle W --backup 4 >/dev/null 2>&1 </dev/null) || fail "keelstep under umask 027 failed"
expect_mode "$fresh/BUDGDATA" 640 "keelstep under umask 027"
expect_mode "$fresh/CLRVALUE" 640 "keelstep under umask 027"
[ ! -e "$fresh/BUDGDATA.BAK" ] || fail "keelstep wrote a BUDGDATA.BAK"
save_once fresh "$fresh" 027
expect_mode "$fresh/BUDGDATA" 640 "a save under umask 027"
expect_mode "$fresh/BUDGDATA.BAK" 640 "the first copy under umask 027"

# 3. The copy on drive B keeps its bits under a stricter umask.
drive=$work/drive
prepare_data "$drive" --cycle M --backup 2
mkdir "$drive/B"
cp "$drive/BUDGDATA" "$drive/B/BUDGDATA"
chmod 644 "$drive/BUDGDATA"
chmod 604 "$drive/B/BUDGDATA"
old_inode=$(inode_of "$drive/B/BUDGDATA")
save_once drive "$drive" 077 "Place back-up disk in Drive B, then press SHIFT D."
[ "$(inode_of "$drive/B/BUDGDATA")" != "$old_inode" ] || fail "drive: B/BUDGDATA was not rewritten"
expect_mode "$drive/BUDGDATA" 644 "a save under umask 077"
expect_mode "$drive/B/BUDGDATA" 604 "a save under umask 077"

# 4. What a started program inherits: a copy of tallyset beside a stand-in
# purserep that records its descriptors, its arguments and the hand-over's mode.
bin=$work/bin
mkdir "$bin"
cp "$build/tallyset" "$bin/tallyset"
# The descriptors are first found with shell builtins alone, which open nothing.
cat >"$bin/purserep" <<EOF
#!/bin/sh
fds=""
n=0
while [ \$n -lt 1024 ]; do
  [ -e /proc/\$\$/fd/\$n ] && fds="\$fds \$n"
  n=\$((n + 1))
done
seen=""
for n in \$fds; do seen="\$seen\$n -> \$(readlink /proc/\$\$/fd/\$n)
"; done
printf '%s' "\$seen" > $work/seen.fds
echo "\$@" > $work/seen.args
stat -L -c '%a %h' /proc/\$\$/fd/\$2 > $work/seen.mode
EOF
chmod 755 "$bin/purserep"
(cd "$fresh" && ls -A) >"$work/files.before"
keys "clear; cd $fresh && $bin/tallyset; echo \$? > $work/status.seen" Enter
answer_date
downs 3
wait_for_highlight "\\* Initiate Income/Savings Data"
keys Enter
wait_for_file "$work/status.seen"
[ -s "$work/seen.mode" ] || fail "the stand-in purserep did not run: $(cat "$work/status.seen")"
read -r option fd lock_option lock_fd <"$work/seen.args"
[ "$option" = "--hand-over" ] && [ -n "$fd" ] || fail "purserep was started with \"$(cat "$work/seen.args")\""
[ "$lock_option" = "--data-lock" ] && [ -n "$lock_fd" ] || fail "purserep was started without the lock: \"$(cat "$work/seen.args")\""
[ "$(cat "$work/seen.mode")" = "600 0" ] || fail "the hand-over has mode and links \"$(cat "$work/seen.mode")\", expected 600 0"
# Every descriptor but the terminal's, the hand-over, the lock and the script the shell reads is a leak.
leaks=$(sed 's/ -> / /' "$work/seen.fds" | while read -r n target; do
  case "$n:$target" in
    [012]:/dev/pts/*) ;;
    "$fd:/memfd:budget-hand-over (deleted)") ;;
    "$lock_fd:$fresh") ;;
    *:"$bin/purserep") ;;
    *) echo "$n -> $target" ;;
  esac
done)
[ -z "$leaks" ] || fail "the started program inherited: $leaks"
grep -q "$fd -> /memfd:budget-hand-over (deleted)" "$work/seen.fds" || fail "no memfd hand-over among $(cat "$work/seen.fds")"

# 5. The real purserep after a real switch: no descriptor on a file of the
# data directory or /tmp (the directory itself is its lock), the hand-over
# closed, and no new file in the data directory.
keys "clear; cd $fresh && $build/tallyset; echo \$? > $work/status.real" Enter
answer_date
downs 3
wait_for_highlight "\\* Initiate Income/Savings Data"
keys Enter
wait_for_program purserep
keys Down
wait_for_highlight "\\* Display Income and Savings"
pid=$(pane_program_pid)
open=$(for f in /proc/"$pid"/fd/*; do readlink "$f" || true; done | grep -vxF "$fresh" || true)
if printf '%s\n' "$open" | grep -E "^($fresh|/tmp/|/memfd:)"; then
  fail "purserep holds: $(printf '%s\n' "$open" | grep -E "^($fresh|/tmp/|/memfd:)" | tr '\n' ' ')"
fi
(cd "$fresh" && ls -A) >"$work/files.after"
diff "$work/files.before" "$work/files.after" >/dev/null ||
  fail "the switch left files in the data directory: $(comm -13 "$work/files.before" "$work/files.after" | tr '\n' ' ')"
downs 12
wait_for_highlight "\\* End Session"
keys Enter
wait_for_file "$work/status.real"

echo "$label: saves keep 640/604 on BUDGDATA, BUDGDATA.BAK and B/BUDGDATA (umask 022 and 077)${owners:+ and their owner and group}; new files under umask 027 are 640; a switch hands over only the terminal and a sealed memfd of mode 600 with no name on disk, and leaves no file behind"
